#include "care/Hair_view.h"

#include "care/HairViewTables.h"
#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/StepEnd.h"

using namespace hair;

namespace {


// "Hair_Care_View_%s.mp3" with the animation's name.
std::string animationVoice(const std::string& animation) {
    const std::string_view format = kAnimationVoice;
    const std::size_t at = format.find("%s");
    return std::string(format.substr(0, at)).append(animation).append(format.substr(at + 2));
}

}  // namespace

bool Hair_view::init() {
    if (!initLevel()) return false;
    scrubSoundFlag = true;

    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kBurstZOrder);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background = createSprite(this, "Hair_view_Bg.png", eng::Vec2(win.width / 2, win.height / 2), 0);
    background->setScale(win.width / 1024, win.height / 768);

    girl = createSkeletonAnimation(this, "1_.json", "1_.atlas", 1.0f, eng::Vec2(483, 61), 0);
    girl->setAnimation(kGirlTrack, "Idle_EB", true);
    for (int k = 1; k <= kStyleCount; ++k)
        for (const char* format : kStyleSlots) HideSlot(girl, getFormatedString(format, k));
    for (int k = 1; k <= static_cast<int>(kBubblePoints.size()); ++k) HideSlot(girl, getFormatedString(kBubbleSlot, k));
    for (int k = 1; k <= static_cast<int>(kDropPoints.size()); ++k) HideSlot(girl, getFormatedString(kDropSlot, k));

    trayPanel = createSprite(this, "Hair_view_panel.png", eng::Vec2(510, 65), 0);
    for (std::size_t k = 0; k < kTools.size(); ++k) {
        eng::Sprite* tool = createSprite(this, kTools[k].trayImage, kTools[k].home, 0);
        const eng::Size size = tool->getContentSize();
        shadowSprites[k] = createSprite(tool, kTools[k].shadowImage, eng::Vec2(size.width / 2, size.height / 2), -1);
        tool->setScale(0);
        traySprites[k] = tool;
        tray.add({.tool = tool, .shadow = shadowSprites[k], .home = {kTools[k].home, 0}, .pickByBoxAlone = true});
    }
    CreateGermLayer();
    homeButton = createSprite(this, "Setting_2_11.png", eng::Vec2(60 - I5_Width, win.height - 60), kHomeZOrder);
    // The layer itself is squeezed by the entry; its background is widened to fill it.
    if (isIphone5) background->setScaleX(1.25f);
    scheduleUpdate();
    return true;
}

void Hair_view::StartView() {
    Start_Vocal();
    step = 0;
    runAction(eng::Sequence::create(eng::DelayTime::create(3.0), eng::CallFunc::create([this] { Choise_tool_Work(step); })));
}

// Kept as the voice id, so the first praise cuts it short.
void Hair_view::Start_Vocal() { voiceId = playOnce(kOpeningVoice); }

void Hair_view::Create_PlayArea() {
    for (std::size_t k = 0; k < kTools.size(); ++k) traySprites[k]->setScale(0);
}

void Hair_view::Choise_tool_Work(int s) {
    Create_PlayArea();
    eng::AudioEngine::getInstance()->stopEffect(voiceId);
    if (s < 0 || s >= kStepCount) return;
    const StepStart& start = kStepStarts[static_cast<std::size_t>(s)];
    if (start.voiceDelay > 0) {
        runAction(eng::Sequence::create(eng::DelayTime::create(start.voiceDelay),
                                        eng::CallFunc::create([this, voice = start.voice] { voiceId = playOnce(voice); })));
    } else {
        voiceId = playOnce(start.voice);
    }
    for (std::size_t k = 0; k < kTools.size(); ++k)
        if (kTools[k].step == s) popIn(traySprites[k]);
}

// A short wait, a jump to 1.1 times the design scale, and a back-out ease down to it.
void Hair_view::popIn(eng::Sprite* tool) {
    tool->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.3), eng::CallFunc::create([tool] { tool->setScale(1.1f * POSX(), 1.1f * POSY()); }),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.3, POSX(), POSY()))));
}

void Hair_view::work_done_method() {
    // What the step end shares with the other levels: the praise and 2.0 s without input.
    static constexpr StepEndRow kStepEnd{.praise = true, .inputLock = 2.0f};
    endStep({.praise = [this] { apprication(); }, .lockInput = [this](float seconds) { Touch_Method(seconds); }},
            kStepEnd, eng::Vec2());
    Show_UI();
    holdingFlag = false;  // moves stop counting; the copy still goes home below
    girl->setAnimation(kGirlTrack, "Laugh", false);
    girl->addAnimation(kGirlTrack, "Happy", false, 0);
    copyHome([this] {
        for (std::size_t k = 0; k < kTools.size(); ++k) {
            const bool slides = step == kShampoo ? kTools[k].step == kShampoo : static_cast<int>(k) == heldTool;
            if (slides)
                traySprites[k]->runAction(eng::Sequence::create(eng::DelayTime::create(0.1),
                                                                eng::MoveBy::create(0.2, eng::Vec2(0, -300))));
        }
        ++step;
        runAction(eng::Sequence::create(eng::DelayTime::create(1.6),
                                        eng::CallFunc::create([this] { Choise_tool_Work(step); })));
    });
}

void Hair_view::apprication() { playPraise(kPraise); }

void Hair_view::hide_UI() { homeButton->setVisible(false); }
void Hair_view::Show_UI() { homeButton->setVisible(true); }

void Hair_view::copyHome(std::function<void()> atHome) {
    // A step always ends with a copy in hand; without one the step still goes on. The hand
    // answers whether the copy is still to go home.
    if (!hand.holding()) {
        if (atHome) atHome();
        return;
    }
    hand.putBack(0.1f, std::move(atHome));
}

// The girl's playlist: a random clip, "Idle", "Idle_EB", then "Idle" looping until the next
// round; and the voice of each new animation name, where the pack has one.
void Hair_view::update(float) {
    eng::TrackEntry* current = girl->getCurrent(kGirlTrack);
    if (!current || !current->next()) {
        girl->addAnimation(kGirlTrack, kIdleClips[arc4random() % kIdleClips.size()], false, 0);
        girl->addAnimation(kGirlTrack, "Idle", false, 0);
        girl->addAnimation(kGirlTrack, "Idle_EB", false, 0);
        girl->addAnimation(kGirlTrack, "Idle", true, 0);
        current = girl->getCurrent(kGirlTrack);
    }
    if (!current || current->getAnimationName() == lastTrackName) return;
    lastTrackName = current->getAnimationName();
    const std::string voice = animationVoice(lastTrackName);
    if (eng::FileUtils::getInstance()->isFileExist(voice)) playOnce(voice);
}
