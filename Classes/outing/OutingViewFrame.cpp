// The frame around the outing's play: the opening, the voice channel, the per-frame idle loops
// and completion, the home, done and camera buttons, and the photo.
#include <algorithm>
#include <array>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "outing/OutingStarJoinView.h"
#include "outing/OutingView.h"
#include "shell/Navigation.h"
#include "shell/Random.h"
#include "shell/demoClass.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace outing;

namespace {

// Runs the time-driven side of the outing: sounds and animations are queued as actions on the
// layer's nodes, while a per-frame update polls for completion. Two voice slots keep sounds apart,
// one shared by prompts and praise, the other for the girl's own cheer. Once all items are placed,
// control passes along a chain of buttons: done slides the main panel away and brings up the
// camera, and the camera takes the picture and leaves. The photo frame's tag doubles as a state
// flag that touches and the cheer both check.
constexpr const char* kPhotoFile = "Image_Save.png";

// Endless: to `first` in 0.5 s, then to `second` in 0.5 s.
eng::Action* pulse(float first, float second) {
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5, first), eng::ScaleTo::create(0.5, second)));
}

// Queues the whole playlist on track 1 when nothing waits after the current entry.
template <std::size_t N>
void keepPlaying(eng::SkeletonNode* who, const std::array<const char*, N>& playlist) {
    // Called each frame, so the test for a waiting entry is what stops the queue from growing
    // without end. A refill comes when the last queued clip is playing or the track is empty.
    // Clips queued elsewhere on track 1, such as the heart's kiss, therefore play through before
    // the idles resume.
    const eng::TrackEntry* current = who->getCurrent(1);
    if (current && current->next()) return;
    for (const char* name : playlist) who->addAnimation(1, name, false, 0);
}

}  // namespace

void OutingView::StartView() { scheduleOnce(&OutingView::Start_Vocal, 0.0f); }

void OutingView::Start_Vocal(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    playVocal(kOpeningVoice, 0);
    playVocal(kBroomVoice, kBroomVoiceDelay);
    // The broom starts sliding in as its voice prompt begins, at 2.7 s, and the hint hand follows
    // one second later, at about 3.7 s.
    broom->runAction(eng::Sequence::create(eng::DelayTime::create(kBroomVoiceDelay),
                                           eng::MoveTo::create(1, eng::Vec2(200, win.height / 2)),
                                           eng::CallFunc::create([this] { startBroomHint(); })));
}

void OutingView::startBroomHint() {
    // Once the sweep is over there is nothing left to point at.
    if (!isUsable(broom)) return;
    // Each lap first puts the hand back on the broom's current position, so the hint still starts
    // from the right place if the broom has moved.
    hintHand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFunc::create([this] { hintHand->setPosition(broom->getPosition()); }),
                              eng::MoveTo::create(1, kHintHandTarget))));
}

void OutingView::blockPraise() {
    isPlayVocal = true;
    // Dropping the pending reset restarts the full wait. With voices at 0 s and 2.7 s, praise is
    // released at 7.7 s; the first timer would otherwise release it at 5 s, in the middle of the
    // second prompt's block.
    unschedule(&OutingView::resetIsPlayVocal);
    scheduleOnce(&OutingView::resetIsPlayVocal, kVoiceBlock);
}

void OutingView::playVocal(const char* file, float delay) {
    // The block and the cut of the previous voice happen when the delay has run out, not at the
    // call, so a prompt queued for later leaves the current voice alone until its turn. The
    // pointer is kept until then, so the text must outlive the delay, as the table's literals do.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, file] {
        blockPraise();
        eng::AudioEngine::getInstance()->stopEffect(voiceId);
        voiceId = playOnce(file);
    })));
}

void OutingView::Appreciation() {
    // Praise that comes during the block is dropped, not queued. Praise that does play sets the
    // block itself, so quick successes don't talk over each other.
    if (isPlayVocal) return;
    blockPraise();
    eng::AudioEngine::getInstance()->stopEffect(voiceId);
    const std::uint32_t list = arc4random();
    const std::uint32_t row = arc4random();
    // Both lists must have the same length, since the two arrays have to be one type here. Draws
    // of 6 and 23, for example, give an even first draw and row 3, "Girl_beautiful.mp3".
    const auto& clips = (list & 1) == 0 ? kGirlPraise : kGeneralPraise;
    voiceId = playOnce(clips[row % clips.size()]);
}

void OutingView::resetIsPlayVocal(float) { isPlayVocal = false; }

void OutingView::setParticle(eng::Vec2 point, float delay, bool big) {
    ParticleSetup* burst = ParticleSetup::create();
    if (!burst) return;
    addChild(burst, kBurstZOrder);
    burst->ResetParticle(big, point, delay);
}

void OutingView::update(float) {
    keepPlaying(girl, kGirlPlaylist);
    keepPlaying(boy, kBoyPlaylist);
    if (!isOutingComplete) {
        // The telescope counts as placed only when its popup reports itself done, which is polled
        // here; the other items set their own flags. Once true, the flag is not asked for again.
        if (!itemPlaced[kTelescope] && starJoinView) itemPlaced[kTelescope] = starJoinView->isViewDone();
        // No flag that is still false means every item is placed. The completion flag set inside
        // keeps the burst, the button's move and the pulse from repeating on later frames.
        if (std::none_of(itemPlaced.begin(), itemPlaced.end(), [](bool done) { return !done; })) completeOuting();
    }
    girlHappyVoice();
}

void OutingView::completeOuting() {
    isOutingComplete = true;
    setParticle(eng::Vec2(512, 384), 1.0f, true);
    homeButton->setPositionX(homeButton->getPositionX() - 120);
    doneButton->runAction(pulse(1.0f, 0.9f));
}

void OutingView::girlHappyVoice() {
    // The girl waits at a negative x until the sweep brings her in, so this keeps her silent
    // off-screen. An open star popup or photo frame silences her too.
    if (girl->getPositionX() <= 0 || hasChild(kStarPopupTag) || hasChild(kPhotoFrameTag)) return;
    const eng::TrackEntry* current = girl->getCurrent(1);
    if (!current || current->getAnimationName() != "Happy" || isBusy(girl)) return;
    // Holding her busy for the clip's length gives one cheer per "Happy" run, where the per-frame
    // call would otherwise restart the sound on each frame.
    holdBusy(girl, GetAnimationDuration(girl, "Happy"));
    eng::AudioEngine::getInstance()->stopEffect(girlVoiceId);
    girlVoiceId = playOnce("Girl_1_happy.mp3");
}

void OutingView::testButtons() {
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) {
        // A second tap while the exit is under way stops here, before the music is started again.
        if (isLeaving()) return;
        eng::AudioEngine::getInstance()->playBackgroundMusic("level screen.mp3", true);
        pressHome(homeButton, {.leaveAtTap = true});
        return;
    }
    if (doneButton->getBoundingBox().containsPoint(touchPoint) && isUsable(homeButton)) {
        TapSound();
        setState(homeButton, ToolState::Pressed);
        homeButton->runAction(eng::FadeTo::create(0.5, 255));
        doneButton->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.5f), eng::Place::create(kParked)));
        // The panel leaves by moving, not by closing, so it keeps its full width. Play is shut off
        // instead by the camera button, whose width is no longer zero once its pulse starts.
        mainPanel->runAction(eng::MoveBy::create(0.5, eng::Vec2(-kWalkIn, 0)));
        cameraButton->runAction(pulse(0.9f, 1.0f));
        return;
    }
    if (cameraButton->getBoundingBox().containsPoint(touchPoint) && isUsable(cameraButton)) {
        // The photo's exit is on its way from here on; the back key leaves it alone.
        if (!startLeaving()) return;
        TapSound();
        // The endless pulse has to end first, or it would go on setting the scale against the
        // press animation.
        cameraButton->stopAllActions();
        setState(cameraButton, ToolState::Pressed);
        cameraButton->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.5f), eng::ScaleTo::create(0.1, 1.0f),
                                                      eng::FadeTo::create(2, 255)));
        CameraClick();
        if (!isBusy(homeButton)) homeButton->runAction(pulse(0.9f, 1.0f));
    }
}

void OutingView::CameraClick() {
    eng::Director* director = eng::Director::getInstance();
    playOnce("camera click.mp3");
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::TextureCache::getInstance()->removeUnusedTextures();

    const eng::Size win = director->getWinSize();
    eng::RenderTexture* target = eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    eng::Scene* running = director->getRunningScene();
    const float scaleY = running ? running->getScaleY() : 1.0f;
    // The scene's vertical scale is taken off while the picture is drawn, so it doesn't stretch
    // the photo, and is put back straight afterwards.
    if (running) running->setScaleY(1.0f);
    if (target) {
        target->begin();
        target->visitNode(background);
        target->end();
        // Drawing is only queued up to this point; rendering now carries it out while the scale is
        // still 1.
        director->getRenderer()->render();
    }
    if (running) running->setScaleY(scaleY);
    if (target) target->saveToFile(eng::FileUtils::getInstance()->getWritablePath() + kPhotoFile);
    demoClass::saveToGallry(kPhotoFile);

    const eng::Vec2 centre(win.width / 2, win.height / 2);
    eng::Sprite* frame = createSprite(this, "OV_Frame.png", centre);
    // From here the tag makes new touches return early, so nothing else can be pressed while the
    // frame is shown.
    frame->setTag(kPhotoFrameTag);
    frame->setScale(0);
    const eng::Size frameSize = frame->getContentSize();
    const eng::Vec2 inside(frameSize.width / 2, frameSize.height / 2);
    createSprite(frame, "Complete_PopupBg.png", inside, -5)->setScale(20);
    if (target) {
        eng::Sprite* picture = eng::Sprite::createWithTexture(target->getTexture());
        // The render texture's rows run bottom to top compared with a loaded picture, so without
        // the flip the photo would stand on its head.
        picture->setFlippedY(true);
        picture->setPosition(inside);
        // Negative orders draw behind the frame itself: the backing at -5, the photo at -1, then
        // the frame's border over both.
        frame->addChild(picture, -1);
    }
    // Growing for 0.5 s, holding for 0.5 s and sliding out for 1 s puts the scene change about 2 s
    // after the tap.
    frame->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.5, 0.9f), eng::DelayTime::create(0.5), eng::MoveBy::create(1, eng::Vec2(1500, 0)),
        eng::CallFunc::create([] {
            // The effects and the radio's music go on into the level map.
            eng::Director::getInstance()->replaceScene(makeRoundFade(0.5f, makeLevelScreenScene()));
        }),
        eng::RemoveSelf::create()));
}
