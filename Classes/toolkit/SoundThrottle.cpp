/*
 * Uses the gate node's running actions as the timer between sounds; with no gate set, nothing
 * plays and the id is 0.
 */
#include "toolkit/SoundThrottle.h"

#include "eng/AudioEngine.h"
#include "eng/Node.h"
#include "toolkit/BusyLock.h"

unsigned SoundThrottle::play(const ThrottledSound& sound) {
    if (!gate_ || isBusy(gate_)) return 0;
    const unsigned id = eng::AudioEngine::getInstance()->playEffect(sound.file, false, 1.0f, 0.0f, 1.0f);
    holdBusy(gate_, sound.length);
    return id;
}

void SoundThrottle::reset() {
    if (gate_) gate_->stopAllActions();
}
