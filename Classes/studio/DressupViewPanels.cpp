// The dress-up's panels and play: tool and thumbnail paging, the tool change with its zoom and
// voice, the thumbnail tap, the stars, the praise and the completion.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Layer.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "studio/DressupView.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace dressup;

namespace {

// A button's or an arrow's press: up to 1.1 and back to `rest` in 0.1 s each way.
void pressPulse(eng::Node* node, float rest = 1.0f) {
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 1.1f), eng::ScaleTo::create(0.1, rest)));
}

// Shrinks away in 0.1 s; `comesBack` nodes then grow back in 0.1 s.
void swapOut(eng::Node* node, bool comesBack) {
    if (comesBack)
        node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.0f), eng::ScaleTo::create(0.1, 1.0f)));
    else
        node->runAction(eng::ScaleTo::create(0.1, 0.0f));
}

bool onItemPage(int item, int page) { return item > 0 && (item - 1) / kPerPage == page; }

}  // namespace

bool DressupView::onPage(int item) const { return onItemPage(item, thumbPage); }

void DressupView::pulseChoice(int item) {
    thumbs[static_cast<std::size_t>(item)]->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f))));
}

// The tool page shows in which buttons stand at scale 1 and which arrow is dimmed. The buttons
// stop first, as the thumbnails do: a page turned back before the last turn has ended would
// otherwise leave both pages standing over each other.
bool DressupView::pageTools(eng::Sprite* arrow, int firstShown, eng::Sprite* other) {
    if (!arrow->getBoundingBox().containsPoint(touchPoint) || !isUsable(arrow)) return false;
    TapButtonSound();
    pressPulse(arrow);
    for (int t = 1; t <= kToolCount; ++t) {
        eng::Sprite* button = toolButtons[static_cast<std::size_t>(t)];
        button->stopAllActions();
        swapOut(button, t >= firstShown && t < firstShown + kPerPage);
    }
    setState(arrow, ToolState::NotYet);
    setState(other, ToolState::Usable);
    return true;
}

bool DressupView::nextThumbPage() {
    if (!thumbNext->getBoundingBox().containsPoint(touchPoint) || !isUsable(thumbNext)) return false;
    TapButtonSound();
    pressPulse(thumbNext);
    showThumbPage(thumbPage + 1);
    setState(thumbPrev, ToolState::Usable);
    if (thumbPage == 2) setState(thumbNext, ToolState::NotYet);
    scheduleOnce(&DressupView::thumb_Selected_Effect, kRefreshAfterPaging);
    return true;
}

bool DressupView::prevThumbPage() {
    if (!thumbPrev->getBoundingBox().containsPoint(touchPoint) || !isUsable(thumbPrev)) return false;
    TapButtonSound();
    pressPulse(thumbPrev);
    showThumbPage(thumbPage - 1);
    setState(thumbNext, ToolState::Usable);
    if (thumbPage == 0) setState(thumbPrev, ToolState::NotYet);
    scheduleOnce(&DressupView::thumb_Selected_Effect, kRefreshAfterPaging);
    return true;
}

void DressupView::showThumbPage(int page) {
    thumbPage = page;
    for (int k = 1; k <= kItemCount; ++k) {
        eng::Sprite* thumb = thumbs[static_cast<std::size_t>(k)];
        thumb->stopAllActions();
        swapOut(thumb, onPage(k));
    }
}

// The tool page in view: the second once its arrow has been used up.
bool DressupView::onToolPage(int t) const { return (t > kPerPage) == !isUsable(toolNext); }

// A button tapped while its page goes away still takes the tap; its press then ends hidden
// with the page instead of standing over the button that came in its place.
void DressupView::chooseTool(int t) {
    pressPulse(toolButtons[static_cast<std::size_t>(t)], onToolPage(t) ? 1.0f : 0.0f);
    currentTool = t;
    TapButtonSound();
    change_Thumb();
}

void DressupView::tapThumb(int item) {
    used[static_cast<std::size_t>(currentTool)] = true;
    int& choice = itemChoice[static_cast<std::size_t>(currentTool)];
    choice = choice == item ? 0 : item;
    TapButtonSound();
    changeCharDress();
}

// The zoom is the input lock of a tool change (every tool, the current one too).
void DressupView::change_Thumb() {
    zoomContainer->runAction(eng::ScaleTo::create(kZoomTime, tool(currentTool).zooms ? kZoomIn : 1.0f));
    thumbPage = 0;
    for (int k = 1; k <= kItemCount; ++k) {
        stars[static_cast<std::size_t>(kFirstThumbStar + k - 1)]->setVisible(false);
        eng::Sprite* thumb = thumbs[static_cast<std::size_t>(k)];
        thumb->stopAllActions();
        thumb->setTexture("DV_Panel_Tool" + std::to_string(currentTool) + "_Thumb" + std::to_string(k) + ".png");
        thumb->setScale(0);
        if (onPage(k)) thumb->runAction(eng::ScaleTo::create(0.1, 1.0f));
    }
    setState(thumbNext, ToolState::Usable);
    setState(thumbPrev, ToolState::NotYet);
    scheduleOnce(&DressupView::thumb_Selected_Effect, kRefreshAfterToolChange);
    eng::AudioEngine::getInstance()->stopEffect(toolVoice);
    for (const ThumbStarRow& row : kThumbStars) {
        if (row.tool != currentTool) continue;
        for (int k = 1; k <= kItemCount; ++k) {
            if (!holds(row.thumbs, k)) continue;
            eng::Sprite* star = stars[static_cast<std::size_t>(kFirstThumbStar + k - 1)];
            const eng::Size size = thumbs[static_cast<std::size_t>(k)]->getContentSize();
            star->setPosition(eng::Vec2(size.width / 2, size.height / 2) + row.offset);
            star->setVisible(true);
        }
    }
    toolVoice = playOnce(tool(currentTool).voice);
}

void DressupView::thumb_Selected_Effect(float) {
    for (int k = 1; k <= kItemCount; ++k) {
        eng::Sprite* thumb = thumbs[static_cast<std::size_t>(k)];
        thumb->stopAllActions();
        thumb->setScale(onPage(k) ? 1.0f : 0.0f);
    }
    const int s = itemChoice[static_cast<std::size_t>(currentTool)];
    if (onPage(s)) pulseChoice(s);
}

// Once a visit, at the first tap of the last tool not yet used (a tap that clears counts).
void DressupView::checkCompletion() {
    for (int t = 1; t <= kToolCount; ++t)
        if (!used[static_cast<std::size_t>(t)]) return;
    if (completed) return;
    completed = true;
    background->runAction(eng::Sequence::create(eng::DelayTime::create(kCompletionDelay),
                                                eng::CallFunc::create([this] { complete(); })));
}

// Play goes on; the done button leaves as before.
void DressupView::complete() {
    burstLayer->ResetParticle(true, kBigBurstAt, 0);
    ScaleInOutEffectNarrow(doneButton);
}

// Nothing is queued after the praise: the girl keeps its last pose until the next choice.
void DressupView::char_Happy_Anim() {
    character->stopAllActions();
    character->clearTracks();
    const char* fixed = tool(currentTool).praiseAnimation;
    const std::string name =
        fixed ? std::string(fixed)
              : getFormatedString(kRandomAnimation, static_cast<int>(arc4random() % kRandomAnimations) + 1);
    character->setAnimation(1, name, false);
    character->runAction(eng::DelayTime::create(GetAnimationDuration(character, name)));
}

void DressupView::appreciation_Vocal() {
    ++praiseCounter;
    if (praiseCounter % kPraiseEvery == 0) playPraise(kPraise);
}

void DressupView::show_Gliter_Particle() {
    for (int t : kGlitterTools) {
        const int s = itemChoice[static_cast<std::size_t>(t)];
        for (const GlitterRow& row : kGlitter)
            if (row.tool == t) stars[static_cast<std::size_t>(row.star)]->setVisible(false);
        for (const GlitterRow& row : kGlitter) {
            if (row.tool != t || !holds(row.choices, s)) continue;
            eng::Sprite* star = stars[static_cast<std::size_t>(row.star)];
            star->setPosition(row.at);
            star->setVisible(true);
        }
    }
}
