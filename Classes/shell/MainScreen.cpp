/*
 * Runs the title screen: init places everything hidden or shifted away, ViewEntry brings it in on
 * one timeline, and touches act as soon as the finger lands. Running actions double as locks:
 * those on background_ hold back the three small buttons, while the title cloud and the character
 * each carry their own, and a play button opacity of 254 shuts out every later touch. In parallel,
 * randomAnimation keeps the character's animation queue filled and matches a voice to whatever is
 * playing. The globals music and effects hold the two switches' state, and sharing renders the
 * scene to a picture file first.
 */
#include "shell/MainScreen.h"

#include <array>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "shell/demoClass.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;

namespace {

constexpr int kTrack = 1;
constexpr const char* kClick = "Other button.mp3";
constexpr const char* kTitleSong = "sorrelwind.mp3";
constexpr const char* kTitleMusic = "main screen.mp3";

constexpr const char* kMusicOn = "Setting_2_1.png";
constexpr const char* kMusicOff = "Setting_2_2.png";
constexpr const char* kSoundOn = "Setting_3_1.png";
constexpr const char* kSoundOff = "Setting_3_2.png";

// The cloud's final place; the entry starts it in the middle of the window and moves it here at
// the end.
constexpr Vec2 kCloudPlace{268, 597};
// Title words 1 to 5 and the heart, in the cloud's own coordinates.
constexpr std::array<Vec2, 6> kTitleChildPlaces = {
    Vec2{298, 294}, Vec2{166, 212}, Vec2{437, 242}, Vec2{175, 130}, Vec2{400, 155}, Vec2{395, 302}};
constexpr const char* kTitleWordFormat = "MS_Tittle_Word_%d.png";
// Index into titleParts_, where 0 is the cloud, so it is one more than the heart's slot in
// kTitleChildPlaces.
constexpr std::size_t kHeart = 6;

// The character waits 850 to the right of its final place and slides in during the entry.
constexpr Vec2 kCharacterStart{530 + 850, -510};
constexpr Vec2 kCharacterPlace{530, -510};
// The girl's playlist behind one tap animation, queued whenever the track runs dry.
constexpr std::array<const char*, 7> kIdlePlaylist = {"Idle", "Idle_Eb", "Idle", "Idle", "Idle", "Idle_Eb", "Idle"};

// The entry, counted from ViewEntry.
constexpr float kWordOneWait = 0.6f, kHeartWait = 0.7f, kWordsTwoThreeWait = 0.9f, kWordsFourFiveWait = 1.0f;
// ViewEntry itself runs 0.2 s after init, so on the screen's clock the slide lasts from 1.95 to
// 2.45 s.
constexpr float kSlideWait = 1.75f, kGrowWait = 1.77f, kSlideTime = 0.5f;
// Shared by two moves: the play button is created this far below its place and raised by the same
// amount, and the background shifts left by it. Changing only one use would leave the button
// misplaced.
constexpr float kSlide = 300;

// Every button pulse: wait d, then twice up to 1.1 and back.
eng::FiniteTimeAction* buttonPulse(float wait) {
    // One bounce takes 0.2 s and runs twice, so a wait of 2 s gives a cycle of 2.4 s.
    auto* bounce = eng::Sequence::create(eng::ScaleTo::create(0.1, 1.1f), eng::ScaleTo::create(0.1, 1.0f));
    return eng::RepeatForever::create(eng::Sequence::create(eng::DelayTime::create(wait), eng::Repeat::create(bounce, 2)));
}

// Up to 1.1, down, up, down, 0.2 s each, after a wait.
eng::FiniteTimeAction* wordWobble(float wait) {
    // The words start at scale 0, so the first step is also what makes them appear; the last one
    // leaves them at normal size.
    return eng::Sequence::create(eng::DelayTime::create(wait), eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f),
                                 eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f));
}

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
// Plays once, without looping, and returns the id that stopEffect needs to cut the sound short.
unsigned playEffect(const std::string& file) { return audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }

// The box is in the parent's coordinates, so this works only for direct children of the layer; the
// title words and the heart, children of the cloud, would need a converted point.
bool hits(eng::Node* node, Vec2 point) { return node->getBoundingBox().containsPoint(point); }

}  // namespace

eng::Scene* MainScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainScreen* layer = create()) scene->addChild(layer);
    return scene;
}

eng::Scene* makeMainScreenScene() { return MainScreen::createScene(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    // Tells the next level map to glide in from below instead of restoring its stored scroll
    // position, whatever the name suggests.
    FromLevelScreen = true;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = createSprite(this, "MS_Bg.png", Vec2(win.width / 2 - 180, win.height / 2), 0);
    // The whole layer is narrowed to 0.8 and the background widened to 1.25, which cancels out to
    // 1. Other children keep the narrower look unless they are scaled too.
    setScaleX(0.8f);
    background_->setScaleX(1.25f);

    heartParticles_ = eng::ParticleSystem::create("MS_HeartParticle.plist");
    addChild(heartParticles_, 1);
    heartParticles_->setPosition(692, 231);
    // Kept silent until the character has arrived; ViewEntry restarts it then.
    heartParticles_->stopSystem();

    character_ = createSkeletonAnimation(this, "CC1.json", "CC1.atlas", 1.0f, kCharacterStart, 1);
    character_->setAnimation(kTrack, "Idle", true);
    tapList_.push_back("Tap_2");
    // No interval is given, so this runs every frame, which lets the voice follow an animation
    // change at once.
    schedule(&MainScreen::randomAnimation);

    buildTitle();

    // Starts at y -123, below the screen, and rises to 177 in ViewEntry.
    playButton_ = createSprite(this, "MS_Play-button.png", Vec2(127, 177 - kSlide), 3);
    playButton_->runAction(buttonPulse(2.0f));
    soundButton_ = createSprite(this, kSoundOn, Vec2(303, 72), 3);
    musicButton_ = createSprite(this, kMusicOn, Vec2(433, 72), 3);
    shareButton_ = createSprite(this, "Setting_4_1.png", Vec2(563, 72), 3);
    // Scale 0 hides the three buttons until ViewEntry grows them.
    for (eng::Sprite* button : {soundButton_, musicButton_, shareButton_}) button->setScale(0);

    musicButton_->setTexture(music == 1 ? kMusicOn : kMusicOff);
    // Switching off only sets the volume to 0. The track keeps running, so switching on again
    // needs no restart.
    audio()->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    soundButton_->setTexture(effects == 1 ? kSoundOn : kSoundOff);
    audio()->setEffectsVolume(effects == 1 ? 1.0f : 0.0f);

    touchEndCount_ = 0;
    // The screen's opening order by time: the entry at 0.2 s, title music at 0.8 s, the sung title
    // at 1 s.
    scheduleOnce(&MainScreen::Start_Vocal, 1.0f);
    scheduleOnce(&MainScreen::ViewEntry, 0.2f);
    scheduleOnce(&MainScreen::ShowPopup, 0.8f);
    setupBackKey();
    attachTouchListener();
    return true;
}

void MainScreen::buildTitle() {
    eng::Sprite* cloud = createSprite(this, "MS_Tittle_Cloud.png", kCloudPlace, 2);
    // The cloud must go in first: slot 0 is read as the cloud everywhere, and slots 1 to 5 as the
    // words.
    titleParts_.emplace_back(cloud);
    for (std::size_t i = 0; i < kTitleChildPlaces.size(); ++i) {
        // The last place gets the heart and the others number their words from 1, so i = 0 loads
        // MS_Tittle_Word_1.png.
        const std::string file =
            i == kHeart - 1 ? std::string("MS_Tittle_Heart.png") : getFormatedString(kTitleWordFormat, static_cast<int>(i) + 1);
        // As children of the cloud, the words and the heart move and grow with it and need no
        // moves of their own.
        titleParts_.emplace_back(createSprite(cloud, file, kTitleChildPlaces[i], 2));
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    cloud->setPosition(win.width / 2, win.height / 2);
    // No width but 1.8 height, so the cloud opens sideways out of a thin line.
    cloud->setScale(0, 1.8f);
    for (std::size_t i = 1; i < titleParts_.size(); ++i) titleParts_[i]->setScale(0);
}

void MainScreen::ViewEntry(float) {
    // Opens in 0.2 s after the first wait, trembles between 1.8 and 1.76, and starts shrinking
    // towards its final place at 1.8 s, when all the words are already showing.
    titleParts_[0]->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5), eng::ScaleTo::create(0.2, 1.8f, 1.8f), eng::ScaleTo::create(0.2, 1.76f, 1.8f),
        eng::ScaleTo::create(0.2, 1.8f, 1.8f), eng::ScaleTo::create(0.2, 1.76f, 1.8f), eng::DelayTime::create(0.5),
        eng::Spawn::create(eng::ScaleTo::create(0.5, 1.0f), eng::MoveTo::create(0.5, kCloudPlace))));
    titleParts_[1]->runAction(eng::Sequence::create(eng::DelayTime::create(kWordOneWait), eng::ScaleTo::create(0.2, 1.0f)));
    eng::Sprite* heart = titleParts_[kHeart].get();
    heart->runAction(eng::Sequence::create(
        eng::DelayTime::create(kHeartWait), eng::ScaleTo::create(0.2, 1.0f), eng::CallFunc::create([heart] {
            // The endless pulse starts from the callback, once the heart has its full size;
            // started together with the growth, both would set the scale at the same time.
            heart->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::DelayTime::create(2.0), eng::ScaleTo::create(0.1, 1.1f), eng::ScaleTo::create(0.1, 1.0f))));
        })));
    for (std::size_t i : {2, 3}) titleParts_[i]->runAction(wordWobble(kWordsTwoThreeWait));
    for (std::size_t i : {4, 5}) titleParts_[i]->runAction(wordWobble(kWordsFourFiveWait));

    // Besides moving the picture, this action keeps the music, sound and share buttons locked
    // until the slide ends.
    background_->runAction(
        eng::Sequence::create(eng::DelayTime::create(kSlideWait), eng::MoveBy::create(kSlideTime, Vec2(-kSlide, 0))));
    eng::ParticleSystem* hearts = heartParticles_;
    // Uses the same wait and time as the background, so both arrive together. The character cannot
    // be tapped before that, because its tap needs it to have no running actions.
    character_->runAction(eng::Sequence::create(eng::DelayTime::create(kSlideWait),
                                                eng::MoveTo::create(kSlideTime, kCharacterPlace),
                                                eng::CallFunc::create([hearts] { hearts->resetSystem(); })));
    playButton_->runAction(
        eng::Sequence::create(eng::DelayTime::create(kSlideWait), eng::MoveBy::create(kSlideTime, Vec2(0, kSlide))));
    for (eng::Sprite* button : {musicButton_, soundButton_})
        button->runAction(eng::Sequence::create(eng::DelayTime::create(kGrowWait), eng::ScaleTo::create(0.5, 1.0f)));
    // The share button carries the callback for all the buttons: the three grow in step, so its
    // end, at 2.27 s, is the moment their pulses can start without disturbing the growth.
    shareButton_->runAction(eng::Sequence::create(eng::DelayTime::create(kGrowWait), eng::ScaleTo::create(0.5, 1.0f),
                                                  eng::CallFunc::create([this] { startButtonPulses(); })));
}

void MainScreen::startButtonPulses() {
    const std::array<std::pair<eng::Sprite*, float>, 4> pulses = {
        std::pair{playButton_, 2.0f}, std::pair{musicButton_, 1.5f}, std::pair{shareButton_, 3.0f},
        std::pair{soundButton_, 5.0f}};
    for (const auto& [button, wait] : pulses) button->runAction(buttonPulse(wait));
}

void MainScreen::ShowPopup(float) {
    // Replaces whatever music the previous screen left running. The volume was set in init, so the
    // new track stays silent when music is off.
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(kTitleMusic, true);
    demoClass::ZelPromotion_ShowMoreButton();
    demoClass::ZelPromotion_ShowHomeScreenPopup(true);
}

// Played as an effect, not as music, so it obeys the sound switch and pressPlay can cut it off.
void MainScreen::Start_Vocal(float) { playEffect(kTitleSong); }

void MainScreen::randomAnimation(float) {
    if (tapList_.empty()) return;
    eng::TrackEntry* current = character_->getCurrent(kTrack);
    // Tops up only when nothing is waiting behind the current animation, adding one tap animation
    // and the seven idle ones. Without this test the queue would grow with every call.
    if (!current || !current->next()) {
        character_->addAnimation(kTrack, tapList_[arc4random() % tapList_.size()], false, 0);
        for (const char* name : kIdlePlaylist) character_->addAnimation(kTrack, name, false, 0);
    }
    // Read again because the additions above may have started an empty track.
    current = character_->getCurrent(kTrack);
    if (!current) return;
    const std::string& name = current->getAnimationName();
    // Acts only when the name changes, so the three Idle entries in a row in the playlist count as
    // one and do not restart the voice.
    if (name == currentAnimation_) return;
    currentAnimation_ = name;
    // Stopped even when the new animation has no sound file, so a voice does not run on into the
    // next animation.
    audio()->stopEffect(voiceId_);
    const std::string voice = name + ".mp3";
    if (eng::FileUtils::getInstance()->isFileExist(voice)) voiceId_ = playEffect(voice);
}

// The conversion also undoes the layer's 0.8 width, so the point can be compared directly with its
// children's boxes.
Vec2 MainScreen::touchPointOf(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool MainScreen::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint_ = touchPointOf(touch);
    // Once play has been pressed the screen is about to close, and no further touch is taken.
    if (playButton_->getOpacity() != 255) return false;

    // Only the three small buttons wait for this; play answers even during the entry.
    const bool idle = background_->getNumberOfRunningActions() == 0;
    if (hits(playButton_, touchPoint_) && playButton_->isVisible()) pressPlay();
    else if (hits(musicButton_, touchPoint_) && idle) toggleMusic();
    else if (hits(soundButton_, touchPoint_) && idle) toggleSound();
    else if (hits(shareButton_, touchPoint_) && idle) share();

    eng::Sprite* cloud = titleParts_[0].get();
    // Tested whatever the button chain above did. The cloud goes first, and each of the two rests
    // until its own actions have finished.
    if (hits(cloud, touchPoint_) && cloud->getNumberOfRunningActions() == 0) tapCloud();
    else if (hits(character_, touchPoint_) && character_->getNumberOfRunningActions() == 0) tapCharacter();
    return true;
}

void MainScreen::pressPlay() {
    // Has to come before TapSound, or the tap itself would be silenced.
    audio()->stopAllEffects();
    TapSound();
    playButton_->setOpacity(254);
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 100);
    burst->ResetParticle(false, playButton_->getPosition(), 0.1f);
    // The screen is left only after the 0.6 s bounce, which gives the burst time to show.
    playButton_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 0.95f), eng::ScaleTo::create(0.3, 1.0f),
                                                 eng::CallFunc::create([this] { UINevigate(1); })));
}

// The background's 0.3 s wait locks the three switches; the button gives a small bounce.
namespace {
void switchPressed(eng::Sprite* background, eng::Sprite* button) {
    TapSound();
    background->runAction(eng::DelayTime::create(0.3));
    button->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2, 1.05f), eng::ScaleTo::create(0.2, 1.0f)));
}
}  // namespace

void MainScreen::toggleMusic() {
    switchPressed(background_, musicButton_);
    // Any value other than 1 counts as off and turns into 1.
    music = music == 1 ? 0 : 1;
    musicButton_->setTexture(music == 1 ? kMusicOn : kMusicOff);
    audio()->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    playEffect(kClick);
}

void MainScreen::toggleSound() {
    switchPressed(background_, soundButton_);
    // The click is heard either way: before the volume goes down, after it comes back.
    if (effects == 1) {
        effects = 0;
        playEffect(kClick);
        soundButton_->setTexture(kSoundOff);
        audio()->setEffectsVolume(0.0f);
    } else {
        effects = 1;
        soundButton_->setTexture(kSoundOn);
        audio()->setEffectsVolume(1.0f);
        playEffect(kClick);
    }
}

void MainScreen::share() {
    background_->runAction(eng::DelayTime::create(0.3));
    TapSound();
    TapEffect(shareButton_);
    playEffect(kClick);

    // The share sheet opens only when savePicture reports a written file, so the picture has to be
    // finished first.
    if (savePicture()) demoClass::Open_Share_Sheet();
    else eng::log("share: %s was not written, nothing to share", kSharedPicture);

    demoClass::ZelPromotion_HideMoreButton();
    Touch_Method(2.0f);
    // The 2 s wait also keeps the three small buttons locked, and the more button returns when it
    // ends.
    background_->runAction(eng::Sequence::create(eng::DelayTime::create(2.0),
                                                 eng::CallFunc::create([] { demoClass::ZelPromotion_ShowMoreButton(); })));
}

bool MainScreen::savePicture() {
    eng::Director* director = eng::Director::getInstance();
    eng::TextureCache::getInstance()->removeAllTextures();

    // The banner room may have squeezed the scene; the picture shows the whole screen.
    eng::Scene* running = director->getRunningScene();
    // Remembered so that both ways out below can put it back; a new early return has to do the
    // same, or the scene stays stretched.
    const float scaleY = running ? running->getScaleY() : 1.0f;
    if (running) running->setScaleY(1.0f);

    const eng::Size win = director->getWinSize();
    eng::RenderTexture* target = eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) {
        if (running) running->setScaleY(scaleY);
        return false;
    }
    target->setPosition(win.width / 2, win.height / 2);

    const std::array<eng::Sprite*, 4> buttons = {playButton_, musicButton_, soundButton_, shareButton_};
    // The buttons are hidden just for the picture and must be shown again before the method
    // returns.
    for (eng::Sprite* button : buttons) button->setVisible(false);
    // What is visited between begin and end goes into the picture instead of onto the screen.
    target->begin();
    if (eng::Scene* scene = getScene()) target->visitNode(scene);
    target->end();
    director->getRenderer()->render();
    for (eng::Sprite* button : buttons) button->setVisible(true);
    if (running) running->setScaleY(scaleY);

    // The file name is fixed, so each new picture takes the place of the one before.
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + kSharedPicture;
    director->getRenderer()->render();
    return target->saveToFile(path, eng::RenderTexture::ImageFormat::PNG, true);
}

void MainScreen::tapCloud() {
    eng::Sprite* cloud = titleParts_[0].get();
    playEffect(kTitleSong);
    // The empty 3 s action is the lock. The bounces take only 1.2 s, so it is this delay that
    // keeps quick taps from stacking the song on itself.
    cloud->runAction(eng::DelayTime::create(3.0));
    auto* bounce = eng::Sequence::create(eng::ScaleTo::create(0.2, 1.05f), eng::ScaleTo::create(0.2, 1.0f));
    cloud->runAction(eng::Repeat::create(bounce, 3));
}

void MainScreen::tapCharacter() {
    character_->runAction(eng::DelayTime::create(3.0));
    // Drops the current animation and everything queued, so Tap_1 starts at once instead of after
    // up to eight entries. The next randomAnimation call finds nothing behind it and queues the
    // usual playlist.
    character_->clearTracks();
    character_->addAnimation(kTrack, "Tap_1", false, 0);
}

void MainScreen::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint_ = touchPointOf(touch); }

// A release triggers nothing here, since every button has already acted when the finger landed;
// the counter only numbers the log lines.
void MainScreen::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint_ = touchPointOf(touch);
    eng::log("[%d] Vec2(POSX*%3.0f,POSY*%3.0f)", touchEndCount_, touchPoint_.x, touchPoint_.y);
    ++touchEndCount_;
}

void MainScreen::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code == eng::KeyCode::KEY_BACK) demoClass::getInstance();
}
