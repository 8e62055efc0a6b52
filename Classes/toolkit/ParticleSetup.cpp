/*
 * Plays a burst, a sound plus a particle system, some time after it is requested. ResetParticle
 * stores the request and arms the timer; ResetTimer reads the stored fields when it fires, not
 * when it was armed.
 */
#include "toolkit/ParticleSetup.h"

#include <string>

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/ParticleSystem.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"

ParticleSetup* ParticleSetup::create() { return eng::create<ParticleSetup>(); }

bool ParticleSetup::init() { return Layer::init(); }

void ParticleSetup::ResetParticle(bool big, eng::Vec2 position, float delay) {
    big_ = big ? 1 : 0;
    position_ = position;
    // A timer still pending keeps its first time; only kind and point change.
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    std::string sound;
    const char* particle = kBigParticle;
    eng::Vec2 at;
    int z = kBigZOrder;
    if (big_ == 0) {
        // The low two bits give 0 to 3, so a random value of 6 leaves 2 and picks "Sparkle 3.mp3".
        sound = getFormatedString(kSmallSound, static_cast<int>((arc4random() & 3) + 1));
        particle = kSmallParticle;
        at = position_;
        z = kSmallZOrder;
    } else {
        sound = kBigSound;
        // The big burst ignores the stored point and takes its place from the window size.
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        at = eng::Vec2(win.width / 2, win.height);
    }
    eng::AudioEngine::getInstance()->playEffect(sound, false, 1.0f, 0.0f, 1.0f);
    eng::ParticleSystem* system = eng::ParticleSystem::create(particle);
    system->setScaleX(POSX());
    system->setScaleY(POSY());
    system->setPosition(at);
    addChild(system, z);
}
