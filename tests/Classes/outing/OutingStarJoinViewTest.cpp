// The star popup inside the outing, on the virtual clock: opening and the hint, zooming a
// resting board, the finger's rules for joining stars, a finished board, the close button,
// the automatic close after both boards, reopening finished boards, and its back key.
#include "OutingPlay.h"

#include "eng/DrawNode.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "toolkit/BusyLock.h"

namespace outingtest {
namespace {

using levelentry::audioMark;
using levelentry::count;
using levelentry::effectsSince;
using namespace starjoin;

// The fixture keeps touch points in the layer's space, because that is where the drive works. A
// star's point goes through its parent and shifts while the board zooms, so it has to be taken
// after the zoom has ended.
class StarPopupTest : public OutingTest {
protected:
    // A failed ASSERT in the base SetUp returns from that function alone, so the check stops here
    // before a missing level is used.
    void SetUp() override {
        OutingTest::SetUp();
        if (HasFatalFailure()) return;
        popup = level->starPopup();
        closeStory();
        h.advance(1.0);
    }
    void open() {
        popup->OpenPopup();
        h.advance(0.6);
    }
    Vec2 layerPoint(Vec2 popupPoint) const {
        return level->convertToNodeSpace(popup->convertToWorldSpace(popupPoint));
    }
    Vec2 starAt(int b, int j) const {
        eng::Node* star = popup->star(b, j);
        return level->convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition()));
    }
    static int stars(int b) { return static_cast<int>(kStars[b].size()); }
    // The tap lands on the board's position at the moment of the call, and 0.6 s lets the growth
    // end before star points are computed.
    void zoom(int b) {
        drive->tap(layerPoint(popup->board(b)->getPosition()));
        h.advance(0.6);
    }
    // One stroke from star `from` through the listed stars, lifted at the end.
    void trace(int b, int from, std::initializer_list<int> through) {
        drive->pick(starAt(b, from));
        for (int j : through) drive->stroke(starAt(b, j), 4);
        drive->release();
    }
    // Counts DrawNodes under the board, which works while a drawn segment is one such node and the
    // board has no others.
    int lines(int b) const { return static_cast<int>(h.findAll<eng::DrawNode>(popup->board(b)).size()); }
    void traceWhole(int b) {
        std::vector<int> loop;
        drive->pick(starAt(b, 0));
        // The index runs up to stars(b) itself, where the remainder is 0: with 10 stars the finger
        // visits 1 to 9 and then 0 again, which draws the closing segment 9.
        for (int j = 1; j <= stars(b); ++j) drive->stroke(starAt(b, j % stars(b)), 4);
        drive->release();
    }

    OutingStarJoinView* popup = nullptr;
};

// Segment j joins stars j and j + 1 in either direction. The closing pair is the exception: 0 and
// 9 of 10 give 9, since the lower index 0 already belongs to the pair 0-1.
TEST(StarSegments, NeighboursShareTheLowerIndexAndTheLoopClosesOnTheLast) {
    struct Case {
        int a, b, n, segment;
    };
    const Case cases[] = {{0, 1, 10, 0}, {1, 0, 10, 0}, {4, 5, 10, 4}, {9, 0, 10, 9}, {0, 9, 10, 9}, {8, 0, 9, 8}};
    for (const Case& c : cases) EXPECT_EQ(segmentBetween(c.a, c.b, c.n), c.segment) << c.a << "-" << c.b;
}

// If neighbouring boxes met, one touch could lie on both, and the greatest index would win over
// the star aimed at. The remainder brings in the pair of the last star and the first.
TEST_F(StarPopupTest, TheStarsAreSmallerThanTheGapsBetweenNeighbours) {
    for (int b : {1, 2}) {
        for (int j = 0; j < stars(b); ++j) {
            const eng::Rect box = popup->star(b, j)->getBoundingBox();
            const eng::Rect next = popup->star(b, (j + 1) % stars(b))->getBoundingBox();
            EXPECT_FALSE(box.intersectsRect(next)) << "board " << b << " star " << j;
        }
    }
}

// Calls OpenPopup directly instead of open(), so that the sounds and the hint are checked before
// any time passes and the scales once the growth has ended.
TEST_F(StarPopupTest, OpeningShowsThePopupAndPointsAtTheFirstBoardNotDone) {
    const auto mark = audioMark(h);
    popup->OpenPopup();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(effectsSince(h, mark),
              (std::vector<std::string>{"pop up Window open.mp3", "conect the dots to check your sign.mp3"}));
    EXPECT_EQ(popup->hintHandSprite()->getPosition(), popup->board(1)->getPosition());
    h.advance(0.6);
    EXPECT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->board(0)->getScale(), 0.0f);
    EXPECT_EQ(popup->board(1)->getScale(), 0.5f);
}

TEST_F(StarPopupTest, TheClosedPopupTakesNoTouch) {
    drive->tap(layerPoint(popup->board(1)->getPosition()));
    EXPECT_EQ(popup->zoomedBoard(), 0) << "untouched before the first opening";
    EXPECT_EQ(popup->closeButtonSprite()->getTag(), -1);
}

// Zooming also changes what the close button does: with kZoomedTag on it, a tap brings the board
// back to rest and leaves the popup open.
TEST_F(StarPopupTest, ATapZoomsARestingBoard) {
    open();
    const auto mark = audioMark(h);
    zoom(2);
    EXPECT_EQ(popup->zoomedBoard(), 2);
    EXPECT_EQ(count(effectsSince(h, mark), "Tap button.mp3"), 1u);
    EXPECT_EQ(popup->board(2)->getScale(), 1.0f);
    EXPECT_EQ(popup->board(2)->getPosition(), Vec2(512, 384));
    EXPECT_EQ(popup->board(1)->getScale(), 0.0f);
    EXPECT_EQ(popup->closeButtonSprite()->getTag(), kZoomedTag);
    EXPECT_EQ(popup->hintHandSprite()->getPositionX(), 100000.0f);
}

// From star 0 through 9 and 8 the finger draws segments 9 and 8. The line's node carries kLineTag
// plus the segment's index, which is how the closing line is found.
TEST_F(StarPopupTest, TheFingerJoinsNeighboursForwardAndBackward) {
    open();
    zoom(1);
    auto mark = audioMark(h);
    trace(1, 0, {1, 2});
    EXPECT_TRUE(popup->segmentDrawn(1, 0));
    EXPECT_TRUE(popup->segmentDrawn(1, 1));
    EXPECT_EQ(lines(1), 2);
    EXPECT_EQ(count(effectsSince(h, mark), "box entry.mp3"), 2u);
    // Backward across the loop's closing pair.
    trace(1, 0, {9, 8});
    EXPECT_TRUE(popup->segmentDrawn(1, 9));
    EXPECT_TRUE(popup->segmentDrawn(1, 8));
    EXPECT_NE(popup->board(1)->getChildByTag(kLineTag + 9), nullptr);
}

TEST_F(StarPopupTest, TakingUpAStarDrawsNothing) {
    open();
    zoom(1);
    trace(1, 0, {1});
    // Marked after segment 0 is drawn, so its sound is not counted. In the next stroke 1-0 is
    // already there, 0-5 are no neighbours but make 5 the current star, and 5-6 draws segment 5.
    const auto mark = audioMark(h);
    // Back along a drawn segment, then onto a star that is not a neighbour.
    trace(1, 1, {0, 5, 6});
    EXPECT_EQ(count(effectsSince(h, mark), "box entry.mp3"), 1u) << "only 5-6 is new";
    EXPECT_FALSE(popup->segmentDrawn(1, 4));
    EXPECT_TRUE(popup->segmentDrawn(1, 5));
    // A touch that begins off every star draws nothing.
    drive->pick(starAt(1, 2) + Vec2(0, 60));
    drive->stroke(starAt(1, 3), 4);
    drive->release();
    EXPECT_FALSE(popup->segmentDrawn(1, 2));
}

TEST_F(StarPopupTest, WhereStarsOverlapTheGreatestIndexIsTaken) {
    open();
    zoom(1);
    popup->star(1, 7)->setPosition(popup->star(1, 3)->getPosition());
    drive->pick(starAt(1, 3));
    EXPECT_EQ(popup->currentStarIndex(), 7);
    drive->release();
    EXPECT_EQ(popup->currentStarIndex(), kNone);
}

TEST_F(StarPopupTest, AFinishedBoardShowsItsPicturePraisesAndZoomsOut) {
    open();
    zoom(1);
    // Set before the trace because the praise is drawn as the board is finished; it makes the clip
    // a known one.
    eng::setRandomSequence({1});
    const auto mark = audioMark(h);
    traceWhole(1);
    EXPECT_TRUE(popup->boardDone(1));
    EXPECT_EQ(count(effectsSince(h, mark), "Girl_awesome.mp3"), 1u);
    h.advance(0.6);
    EXPECT_EQ(popup->finishedPicture(1)->getOpacity(), 255);
    // At 0.6 s no board counts as zoomed, although the picture may still be shrinking; size and
    // place are checked 0.5 s later.
    EXPECT_EQ(popup->zoomedBoard(), kNone);
    EXPECT_TRUE(popup->isOpen()) << "one board: the popup stays";
    EXPECT_EQ(lines(1), stars(1)) << "a finished board keeps all its lines";
    h.advance(0.5);
    EXPECT_EQ(popup->board(1)->getScale(), 0.5f);
    // Boards are numbered from 1 and kResting from 0, so board 1 rests at entry 0.
    EXPECT_EQ(popup->board(1)->getPosition(), kResting[0].place);
    EXPECT_FALSE(popup->isViewDone());
}

TEST_F(StarPopupTest, BothBoardsCloseThePopupOnceAndReopeningLetsABoardBeTracedAgain) {
    open();
    zoom(1);
    traceWhole(1);
    h.advance(1.6);  // zoomed out; the close button back to 255
    zoom(2);
    traceWhole(2);
    EXPECT_TRUE(popup->isViewDone());
    h.advance(0.6);
    EXPECT_TRUE(popup->isOpen());
    // Taken 0.6 s after the second finish and read at 1.1 s, so the closing sound must fall
    // between the two, around the close at 1.0 s.
    const auto mark = audioMark(h);
    h.advance(0.5);
    EXPECT_FALSE(popup->isOpen()) << "1.0 s after the second finish";
    EXPECT_EQ(count(effectsSince(h, mark), "pop up Window close.mp3"), 1u);

    open();
    EXPECT_EQ(popup->hintHandSprite()->getPositionX(), 100000.0f) << "both done: no hint";
    zoom(1);
    EXPECT_EQ(lines(1), 0) << "a tap erases a finished board's lines";
    EXPECT_EQ(popup->finishedPicture(1)->getOpacity(), 0);
    // Erasing the lines leaves the board's done mark, so a second trace cannot undo the popup's
    // completion.
    EXPECT_TRUE(popup->boardDone(1));
    traceWhole(1);
    h.advance(3.0);
    EXPECT_TRUE(popup->isOpen()) << "no second automatic close";
}

TEST_F(StarPopupTest, TheCloseButtonZoomsOutErasingAnUnfinishedBoardThenCloses) {
    open();
    zoom(2);
    trace(2, 0, {1, 2});
    // Computed once, with the popup at full size, and used for three taps: the first zooms out,
    // the second comes too early, the third closes.
    const Vec2 close = layerPoint(popup->closeButtonSprite()->getPosition());
    drive->tap(close);
    EXPECT_TRUE(isState(popup->closeButtonSprite(), ToolState::Pressed));
    h.advance(0.25);
    EXPECT_EQ(popup->zoomedBoard(), kNone);
    EXPECT_EQ(lines(2), 0);
    EXPECT_FALSE(popup->segmentDrawn(2, 0));
    drive->tap(close);
    EXPECT_TRUE(popup->isOpen()) << "refused while the button fades back";
    h.advance(1.0);
    drive->tap(close);
    h.advance(0.25);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(level->getChildByTag(2373), nullptr);
}

TEST_F(StarPopupTest, AStarOfOneBoardIsNeverUsedOnAnother) {
    open();
    // A plain tap instead of zoom(), which would wait 0.6 s and let board 1 shrink away.
    drive->tap(layerPoint(popup->board(2)->getPosition()));
    // While board 2 grows, one of its stars is moved over board 1, which still shrinks (and
    // is tested first): a touch there zooms board 1, and no star is current on it.
    eng::Sprite* board1 = popup->board(1);
    eng::Node* star = popup->star(2, 0);
    star->setPosition(popup->board(2)->convertToNodeSpace(popup->convertToWorldSpace(board1->getPosition())));
    drive->pick(layerPoint(board1->getPosition()));
    EXPECT_EQ(popup->zoomedBoard(), 1);
    EXPECT_EQ(popup->currentStarIndex(), kNone);
    drive->release();
}

// A cancelled touch gets no lift, so the cancel itself has to drop the current star and stop the
// particle.
TEST_F(StarPopupTest, AStarDragCancelledClearsTheStarAndStopsTheParticle) {
    open();
    zoom(1);
    drive->pick(starAt(1, 0));
    EXPECT_EQ(popup->currentStarIndex(), 0);
    EXPECT_TRUE(popup->starParticleNode()->isActive());
    drive->cancel();
    EXPECT_EQ(popup->currentStarIndex(), kNone);
    EXPECT_FALSE(popup->starParticleNode()->isActive());
}

TEST_F(StarPopupTest, TheBackKeyOnlyActsWhileOpen) {
    // A press that only closed the story left the popup playable (the story was closed by
    // hand here; the key while closed does nothing to the popup).
    h.keyBack();
    h.step();
    EXPECT_TRUE(popup->touchInputOn());
    EXPECT_FALSE(level->touchInputOn()) << "the outing left";
}

}  // namespace
}  // namespace outingtest
