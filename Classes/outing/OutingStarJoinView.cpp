/*
 * Runs a popup in which a finger joins numbered stars around a closed loop, one board at a time.
 * OpenPopup scales the layer up and sets the tag that isOpen reads; a touch on a resting board
 * zooms it, and finger moves then go through drawLine, which calls finishBoard once the loop is
 * whole. currentBoard, currentStar and boardFlags carry the state between touches, with kNone for
 * no board or no star. ClosePopup has two steps: while the close button carries the zoomed tag it
 * zooms the board back out, otherwise it closes the popup.
 */
#include "outing/OutingStarJoinView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/DrawNode.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace starjoin;

namespace {

eng::Vec2 windowCentre() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

constexpr int kParticleZOrder = 10;
constexpr int kHintZOrder = 50;
constexpr int kBurstZOrder = 1000;
// Far outside the window, so a node moved here is out of sight but stays in the tree, ready to be
// placed again.
constexpr eng::Vec2 kParked{100000, 100000};

}  // namespace

bool OutingStarJoinView::init() {
    if (!initLevel()) return false;
    Touch_Enable();
    scheduleOnce(&OutingStarJoinView::Start_Vocal, 1.0f);
    setScale(0);
    currentStar = kNone;
    return true;
}

// The content comes before the listeners, as the popup is built.
void OutingStarJoinView::prepareEntry() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    dimBackground = eng::Sprite::create("Complete_PopupBg.png");
    dimBackground->setPosition(windowCentre());
    addChild(dimBackground, 0);
    boardFrame = createSprite(this, "OV_Board.png", windowCentre(), 0);
    closeButton = createSprite(this, "Setting_close.png", eng::Vec2(win.width - 180, win.height - 80), 0);

    starParticle = eng::ParticleSystem::create("StarConnectParticle.plist");
    addChild(starParticle, kParticleZOrder);
    starParticle->stopSystem();

    hintHand = createSprite(this, "Common_Indication_Hand.png", kParked, kHintZOrder);
    hintHand->setAnchorPoint(eng::Vec2(0.1f, 0.9f));
    hintHand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5, 0.9f), eng::ScaleTo::create(0.5, 1.0f))));
    createAllPatterns();
}

void OutingStarJoinView::createAllPatterns() {
    for (int i = 0; i < kBoardCount; ++i) {
        eng::Sprite* board = createSprite(this, getFormatedString("OV_Board_%d_Line.png", i + 1), windowCentre(), 0);
        boards.push_back(board);
        const eng::Size size = board->getContentSize();
        // A child of its board, so it moves and scales with it; half the content size centres it
        // in the board's own space.
        eng::Sprite* finished = createSprite(board, getFormatedString("OV_Board_%d_Complete.png", i + 1),
                                             eng::Vec2(size.width / 2, size.height / 2), 10);
        completeOverlays.push_back(finished);
        finished->setOpacity(0);
        // Boards 1 and 2 start at half size. Boards 0, 3 and 4 start at 0, which the scale test in
        // onTouchesBegan rejects, so they are never picked.
        board->setScale(i == 1 || i == 2 ? kRestingScale : 0.0f);
        for (std::size_t j = 0; j < kStars[i].size(); ++j) {
            eng::Sprite* star = createSprite(board, "OV_Board_Star.png", kStars[i][j], 5);
            boardStars[i].push_back(star);
            auto* number = eng::Label::createWithSystemFont(getFormatedString("%d", static_cast<int>(j) + 1), "Arial",
                                                            30, eng::Size(0, 0), eng::TextHAlignment::CENTER);
            number->setColor(eng::Color3B::black());
            const eng::Size starSize = star->getContentSize();
            number->setPosition(starSize.width / 2, starSize.height / 2);
            star->addChild(number);
        }
    }
    for (const RestingBoard& rest : kResting) boards[rest.board]->setPosition(rest.place);
}

void OutingStarJoinView::Start_Vocal(float) { eng::AudioEngine::getInstance()->playEffect("", false, 1.0f, 0.0f, 1.0f); }

void OutingStarJoinView::OpenPopup() {
    playOnce("pop up Window open.mp3");
    setState(closeButton, ToolState::Usable);
    currentBoard = kNone;
    setTag(kOpenTag);
    runAction(eng::ScaleTo::create(0.5, 1.0f));
    playOnce("conect the dots to check your sign.mp3");
    // The hand points at the first unfinished board in kResting order: board 1, or board 2 once 1
    // is done. With both done it is not moved.
    for (const RestingBoard& rest : kResting) {
        if (boardDone(rest.board)) continue;
        hintHand->setPosition(boards[rest.board]->getPosition());
        break;
    }
}

// The done entry outlives the segment flags that ClosePopup clears, so a finished board still
// counts while it is being joined again.
bool OutingStarJoinView::isViewDone() const { return boardDone(1) && boardDone(2); }

// The point comes in popup space, while star boxes are in board space. Going through world space
// accounts for the board's current place and scale.
bool OutingStarJoinView::onStar(int b, int j, eng::Vec2 point) const {
    const eng::Vec2 inBoard = boards[b]->convertToNodeSpace(convertToWorldSpace(point));
    return boardStars[b][j]->getBoundingBox().containsPoint(inBoard);
}

// The loop runs on after a hit, so where boxes overlap the highest index wins; -1 means no star
// was hit.
int OutingStarJoinView::starAt(int b, eng::Vec2 point) const {
    int found = -1;
    for (int j = 0; j < starCount(b); ++j)
        if (onStar(b, j, point)) found = j;
    return found;
}

// The closed popup takes no touch.
bool OutingStarJoinView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    if (!isOpen()) return false;
    touchPoint = convertToNodeSpace(touch->getLocation());
    currentStar = kNone;
    if (!isUsable(closeButton)) return false;
    if (closeButton->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        setState(closeButton, ToolState::Pressed);
        closeButton->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.9f), eng::ScaleTo::create(0.1, 1.0f),
                                                     eng::CallFunc::create([this] { ClosePopup(); })));
    }
    // A line can start only on a zoomed board. A touch that misses the stars leaves currentStar at
    // kNone, and onTouchesMoved then draws nothing.
    if (currentBoard != kNone) {
        const int j = starAt(currentBoard, touchPoint);
        if (j >= 0) {
            starParticle->setPosition(touchPoint);
            starParticle->resetSystem();
            currentStar = j;
        }
    }
    for (int b = 0; b < kBoardCount; ++b) {
        // Only a board strictly between scale 0 and 1 can be zoomed: a resting one at 0.5 passes,
        // a hidden one at 0 or a fully zoomed one at 1 does not.
        const float scale = boards[b]->getScaleX();
        if (!boards[b]->getBoundingBox().containsPoint(touchPoint) || scale <= 0 || scale >= 1) continue;
        zoomBoard(b);
        return true;
    }
    return true;
}

void OutingStarJoinView::zoomBoard(int b) {
    hintHand->setPosition(kParked);
    closeButton->setTag(kZoomedTag);
    TapButtonSound();
    // A star taken up on one board means nothing on another.
    if (currentBoard != b) currentStar = kNone;
    currentBoard = b;
    // Every board is told to shrink, then the chosen one drops that action and grows instead.
    // Stopping its actions after its own zoom had started would cancel the zoom too.
    for (eng::Sprite* board : boards) board->runAction(eng::ScaleTo::create(0.5, 0.0f));
    boards[b]->stopAllActions();
    boards[b]->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5, 1.0f), eng::MoveTo::create(0.5, windowCentre())));
    // The board is cleared for a new round, even one already finished; ClosePopup puts the picture
    // and lines back if it was done.
    completeOverlays[b]->setOpacity(0);
    for (int k = 0; k < starCount(b); ++k) boards[b]->removeChildByTag(kLineTag + k);
}

void OutingStarJoinView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    if (!isOpen()) return;
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (currentStar == kNone || currentBoard == kNone) return;
    starParticle->setPosition(touchPoint);
    const int n = starCount(currentBoard);
    // Neighbours wrap around the loop. With 10 stars, star 0 has 9 before it and 1 after it, and
    // the pair 0 and 9 is segment 9.
    const int prev = currentStar - 1 < 0 ? n - 1 : currentStar - 1;
    const int next = currentStar + 1 > n - 1 ? 0 : currentStar + 1;
    const auto& flags = boardFlags[currentBoard];
    const int from = currentStar;
    // A line needs a neighbour whose segment is not yet joined, in either direction. Any other
    // star under the finger just becomes the current one, without a line.
    if (onStar(currentBoard, prev, touchPoint) && !flags[segmentBetween(from, prev, n)]) {
        currentStar = prev;
        drawLine(from, prev);
    } else if (onStar(currentBoard, next, touchPoint) && !flags[segmentBetween(from, next, n)]) {
        currentStar = next;
        drawLine(from, next);
    } else if (const int j = starAt(currentBoard, touchPoint); j >= 0) {
        currentStar = j;
    }
}

void OutingStarJoinView::drawLine(int from, int to) {
    playOnce("box entry.mp3");
    const int n = starCount(currentBoard);
    const int k = segmentBetween(from, to, n);
    // The flag is set before the node check, so a segment whose line is already there is still
    // recorded as joined.
    boardFlags[currentBoard][k] = true;
    if (boards[currentBoard]->getChildByTag(kLineTag + k)) return;
    eng::log("TAg : %d", kLineTag + k);
    drawSegment(currentBoard, k, from, to);

    // One missing segment ends the check; finishBoard runs only when all n flags are set.
    for (int s = 0; s < n; ++s)
        if (!boardFlags[currentBoard][s]) return;
    finishBoard();
}

void OutingStarJoinView::drawSegment(int b, int k, int from, int to) {
    eng::DrawNode* line = eng::DrawNode::create();
    boards[b]->addChild(line);
    line->drawSegment(boardStars[b][from]->getPosition(), boardStars[b][to]->getPosition(), kLineRadius, kLineColour);
    line->setTag(kLineTag + k);
}

void OutingStarJoinView::finishBoard() {
    playOnce((arc4random() & 1) == 1 ? "Girl_awesome.mp3" : "Good job.mp3");
    // Index 50 lies beyond the segment flags, since the largest board has 15 stars, so clearing
    // segments never touches it.
    boardFlags[currentBoard][kDoneEntry] = true;
    completeOverlays[currentBoard]->runAction(eng::FadeTo::create(0.5, 255));
    ParticleSetup* burst = ParticleSetup::create();
    if (burst) {
        addChild(burst, kBurstZOrder);
        burst->ResetParticle(false, eng::Vec2(512, 384), 0);
    }
    // This call takes the zoomed branch of ClosePopup, after the half second in which the picture
    // fades in.
    scheduleOnce(&OutingStarJoinView::closeLater, 0.5f);
    currentStar = kNone;
    // The delayed close comes at 1.0 s, after the zoom out at 0.5 s has reset the button's tag, so
    // it closes the popup itself. The flag lets this start only once.
    if (isViewDone() && !autoCloseStarted) {
        autoCloseStarted = true;
        dimBackground->runAction(
            eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([this] { ClosePopup(); })));
    }
}

void OutingStarJoinView::closeLater(float) { ClosePopup(); }

void OutingStarJoinView::ClosePopup() {
    // The range test keeps kNone, which is 100, from being used as a board index.
    if (closeButton->getTag() == kZoomedTag && currentBoard >= 0 && currentBoard < kBoardCount) {
        const int b = currentBoard;
        const int n = starCount(b);
        // Joined segments are dropped whether or not the loop was completed, so an unfinished
        // board starts empty next time.
        for (int k = 0; k < n; ++k) {
            boardFlags[b][k] = false;
            boards[b]->removeChildByTag(kLineTag + k);
        }
        if (boardDone(b)) {
            completeOverlays[b]->setOpacity(255);
            // The last segment runs back to star 0: with 9 stars, k = 8 joins 8 to 0, the same
            // number segmentBetween gives that pair.
            for (int k = 0; k < n; ++k) drawSegment(b, k, k, k + 1 < n ? k + 1 : 0);
        }
        currentBoard = kNone;
        closeButton->setTag(kClosedTag);
        closeButton->runAction(eng::FadeTo::create(1.0, 255));
        for (const RestingBoard& rest : kResting)
            boards[rest.board]->runAction(
                eng::Spawn::create(eng::ScaleTo::create(0.5, kRestingScale), eng::MoveTo::create(0.5, rest.place)));
        return;
    }
    playOnce("pop up Window close.mp3");
    runAction(eng::ScaleTo::create(0.5, 0.0f));
    setTag(kClosedTag);
}

void OutingStarJoinView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    currentStar = kNone;
    starParticle->stopSystem();
}

void OutingStarJoinView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK || !isOpen()) return;
    DisableTouch();
    DisableKeyBack();
    eng::AudioEngine::getInstance()->stopAllEffects();
}
