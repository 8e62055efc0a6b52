/*
 * Runs the overlay as a chain of timed actions: init builds the pictures and waits, Story_create
 * adds the text and narration and waits again, and CloseStory starts the level below. The skip
 * button cancels whatever part of the chain is pending and leads to the same CloseStory, as does
 * closeStoryOverlay. The closed_ flag lets only the first of these calls take effect.
 */
#include "shell/Story_view.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/LevelEntries.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"

using eng::Vec2;

const std::array<StoryRow, 14> kStories = {{
    {"spa view.mp3", 5.55f},
    {"bath view.mp3", 3.83f},
    {"hair care view.mp3", 6.23f},
    {"nail care view.mp3", 5.63f},
    {"makeup view.mp3", 5.47f},
    {"dressup.mp3", 6.65f},
    {"canteen view.mp3", 4.72f},
    {"card view.mp3", 5.06f},
    {"car wash.mp3", 6.18f},
    {"ice cream.mp3", 4.85f},
    {"pop corn view.mp3", 7.51f},
    {"day outing.mp3", 6.12f},
    {"night outing.mp3", 5.63f},
    {"photo shoot.mp3", 6.46f},
}};

StoryRow storyFor(int story) {
    if (story < 1 || story > static_cast<int>(kStories.size())) return {nullptr, 0.0f};
    return kStories[static_cast<std::size_t>(story - 1)];
}

namespace {

constexpr int kNailStory = 4;  // the nail level keeps its layer unsqueezed; its overlay squeezes itself
constexpr Vec2 kCharacterPlace{226.47f, 202.3f};
constexpr Vec2 kPanelPlace{695.7f, 103.46f};
constexpr Vec2 kTextPlace{688.71f, 65};

}  // namespace

Story_view* Story_view::create(int story) { return eng::create<Story_view>(story); }

bool Story_view::init(int story) {
    if (!Layer::init()) return false;
    sendScreenName();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = createSprite(this, "Complete_PopupBg.png", Vec2(win.width / 2, win.height / 2), 0);

    characterNumber_ = 3;
    const std::string still = getFormatedString("Char_%d.png", characterNumber_);
    characterSprite_ = createSprite(this, still, kCharacterPlace, 0);
    // The mask gives 0 to 3, so the pause is 2 to 5 whole seconds. It is drawn once per overlay,
    // and each later blink repeats the same pause.
    const float wait = static_cast<float>((arc4random() & 3) + 2);
    // With character 3 the still picture is "Char_3.png" and the blink picture "Char_3_3.png".
    const std::string blink = "Char_" + std::to_string(characterNumber_) + "_" + std::to_string(characterNumber_) + ".png";
    characterSprite_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(wait), ImageChange::create(blink, 0.2f), ImageChange::create(still, 0.1f))));

    storyPanel_ = createSprite(this, "Story_panel.png", kPanelPlace, 0);
    skipButton_ = createSprite(this, "skip.png", Vec2(win.width - 60 + 130, win.height - 60), 100);
    touchCount_ = 0;
    attachTouchListener();

    if (story == kNailStory) setScaleX(0.8f);
    // Runs from when the overlay starts running, with its level's scene.
    runAction(eng::Sequence::create(eng::DelayTime::create(kStartDelay),
                                    eng::CallFunc::create([this, story] { Story_create(story); })));
    return true;
}

void Story_view::Story_create(int story) {
    storyText_ = createSprite(this, getFormatedString("Story_text_%d.png", story), kTextPlace, 0);
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // Ends a narration from an earlier call, so that two never play over each other.
    audio->stopEffect(narrationId_);
    const StoryRow row = storyFor(story);
    if (row.narration) narrationId_ = audio->playEffect(row.narration, false, 1.0f, 0.0f, 1.0f);
    // Story 1 closes 5.55 + 0.2 = 5.75 s after its text appears, which is 7.25 s after the overlay
    // starts running. A number outside the table has no narration and length 0, so it closes after
    // 0.2 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(row.length + kCloseAfterNarration),
                                    eng::CallFunc::create([this] { CloseStory(); })));
}

void Story_view::CloseStory() {
    // Every way out ends here once; a second call (the back key during the skip press) is
    // ignored.
    if (closed_) return;
    closed_ = true;
    // Removal from the parent may drop the last reference to this object, so one is held until the
    // function returns.
    eng::RefPtr<Story_view> keep(this);
    eng::AudioEngine::getInstance()->stopEffect(narrationId_);
    // This must come before the removal, since afterwards there is no parent to ask for.
    startLevelUnder(getParent());
    removeFromParentAndCleanup(true);
}

bool closeStoryOverlay(eng::Node* node) {
    // The cast gives null both for a null node and for a node of another type, so either one
    // returns false.
    auto* story = dynamic_cast<Story_view*>(node);
    if (!story) return false;
    story->CloseStory();
    return true;
}

bool Story_view::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    // Full opacity doubles as the mark of a button not yet pressed. The press sets it to 254,
    // which looks the same but makes further taps fail this test.
    if (skipButton_->getBoundingBox().containsPoint(touchPoint_) && skipButton_->isVisible() &&
        skipButton_->getOpacity() == 255) {
        TapSound();
        // Cancels the pending Story_create or the timed close. Otherwise the text and narration
        // could still start during the 0.6 s press animation.
        stopAllActions();
        skipButton_->setOpacity(254);
        skipButton_->stopAllActions();
        skipButton_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 0.95f, 0.95f),
                                                     eng::ScaleTo::create(0.3, 1.0f, 1.0f),
                                                     eng::CallFunc::create([this] { CloseStory(); })));
        // Silences the voice at the tap; CloseStory would do so only when the button animation has
        // ended.
        eng::AudioEngine::getInstance()->stopEffect(narrationId_);
    }
    return true;
}

void Story_view::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint_ = convertToNodeSpace(touch->getLocation()); }

void Story_view::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    eng::log("[%d] Vec2(POSX*%.2f,POSY*%.2f)", touchCount_, touchPoint_.x, touchPoint_.y);
    ++touchCount_;
}
