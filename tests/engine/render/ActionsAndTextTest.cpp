// Frame animations, progress actions, labels and draw nodes without GL.
#include "RenderTestFixture.h"

#include <fstream>

#include "eng/Animate.h"
#include "eng/DrawNode.h"
#include "eng/Label.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"

namespace {

// Checks animations, progress actions, labels and draw nodes through the state they leave behind,
// such as a content size, a percentage, a visible rectangle or a vertex count. The tests drive an
// action without a running scheduler: startWithTarget comes first, then update with the fraction
// of the duration that has passed, from 0 to 1. Pictures come from writePng, in sizes chosen so
// that the size alone tells which picture or which part is shown. The bar tests add a parameter to
// the same fixture and run one body over a table of cases.
class RenderActions : public test::RenderLogicTest {
protected:
    // Steps an action on a target by hand: start, then fixed 1/60 s frames.
    void run(eng::ActionInterval* action, eng::Node* target, int frames) {
        action->startWithTarget(target);
        for (int i = 0; i < frames && !action->isDone(); ++i) action->step(i == 0 ? 0 : 1.0 / 60);
    }
};

TEST_F(RenderActions, AnimateShowsFrameIFromTEqualsIOverN) {
    const char* files[] = {"f1.png", "f2.png", "f3.png"};
    // The widths 10, 11 and 12 identify the frames, since the sprite takes on the size of the
    // frame it shows.
    for (int i = 0; i < 3; ++i) writePng(files[i], 10 + i, 10);
    eng::Animation* animation = eng::Animation::create();
    for (const char* f : files) animation->addSpriteFrameWithFile(f);
    animation->setDelayPerUnit(0.2);
    EXPECT_NEAR(animation->getDuration(), 0.6, 1e-12);
    writePng("start.png", 50, 50);
    eng::Sprite* s = eng::Sprite::create("start.png");
    eng::Animate* animate = eng::Animate::create(animation);
    // The test holds its own reference while it drives the action by hand; the release at the end
    // balances it.
    animate->retain();
    animate->startWithTarget(s);
    // With three frames the changes fall at 1/3 and 2/3: t = 0.32 gives 0.96 and so frame 0, t =
    // 0.66 gives 1.98 and so frame 1. The 1e-6 keeps rounding at the exact boundary out of the
    // test. At t = 1 the product is 3, one past the last index, and the last frame must stay.
    const struct {
        double t;
        float width;
    } table[] = {{0, 10}, {0.32, 10}, {1.0 / 3 + 1e-6, 11}, {0.66, 11}, {2.0 / 3 + 1e-6, 12}, {1, 12}};
    for (const auto& row : table) {
        animate->update(row.t);
        EXPECT_EQ(s->getContentSize().width, row.width) << "t = " << row.t;
    }
    animate->stop();
    EXPECT_EQ(s->getContentSize().width, 12);  // no restore of "start.png"
    animate->release();
}

TEST_F(RenderActions, ProgressToStartsFromTheCurrentPercentage) {
    writePng("bar.png", 100, 10);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    timer->setPercentage(40);
    eng::ProgressTo* to = eng::ProgressTo::create(0.5, 65);
    to->retain();
    to->startWithTarget(timer);
    // The argument is a fraction of the duration, not seconds: half way from 40 to 65 is 40 + 25 *
    // 0.5 = 52.5. Taken as seconds, 0.5 would already be the end and give 65.
    to->update(0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 52.5f);
    to->update(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 65);
    to->release();

    eng::ProgressFromTo* fromTo = eng::ProgressFromTo::create(3, 0, 100);
    fromTo->retain();
    // The timer still stands at 65 here, so the 0 after update(0) shows that the start value comes
    // from the action and not from the target.
    fromTo->startWithTarget(timer);
    fromTo->update(0);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    fromTo->update(0.25);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25);
    fromTo->release();
}

TEST_F(RenderActions, ProgressPercentageIsClamped) {
    writePng("bar.png", 100, 10);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    timer->setPercentage(125);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
    // The content size is that of the whole picture even at 0 percent; only the visible part
    // shrinks.
    EXPECT_EQ(timer->getContentSize(), eng::Size(100, 10));
}

// A rate of 1 lets that axis scale with the percentage and 0 keeps it at full length. The midpoint
// places the visible part: its origin is midpoint * (full side - visible side) on each axis.
struct BarCase {
    const char* what;
    eng::Vec2 midpoint, rate;
    float percentage;
    eng::Rect visible;  // of a 100 x 50 picture
};

// GoogleTest prints a failing parameter through this operator; without it the case would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const BarCase& c) { return out << c.what; }

class BarTimer : public RenderActions, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTimer, VisiblePartGrowsFromTheMidpoint) {
    writePng("pic.png", 100, 50);
    const BarCase& c = GetParam();
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("pic.png"));
    timer->setType(eng::ProgressTimer::Type::Bar);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    const eng::Rect r = timer->getVisibleRect();
    EXPECT_NEAR(r.getMinX(), c.visible.getMinX(), 1e-3);
    EXPECT_NEAR(r.getMinY(), c.visible.getMinY(), 1e-3);
    EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-3);
    EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-3);
}

// Worked through: 30 percent of 50 is 15 high, and a midpoint at y = 1 moves it up to 50 - 15 =
// 35. From the centre, 50 percent on both axes leaves 50 x 25 at 0.5 * (100 - 50) = 25 and 0.5 *
// (50 - 25) = 12.5. At full length on both axes the midpoint has no effect, as the fourth case
// shows.
INSTANTIATE_TEST_SUITE_P(
    Parts, BarTimer,
    ::testing::Values(BarCase{"fills from the bottom", {0.5f, 0}, {0, 1}, 30, {0, 0, 100, 15}},
                      BarCase{"uncovers from the top", {0.5f, 1}, {0, 1}, 30, {0, 35, 100, 15}},
                      BarCase{"fills from the left", {0, 0.5f}, {1, 0}, 25, {0, 0, 25, 50}},
                      BarCase{"left edge, top midpoint", {0, 1}, {1, 0}, 100, {0, 0, 100, 50}},
                      BarCase{"from the centre both ways", {0.5f, 0.5f}, {1, 1}, 50, {25, 12.5f, 50, 25}}));

TEST_F(RenderActions, LabelTextAndSize) {
    eng::Label* label = eng::Label::createWithSystemFont("30", "Arial Rounded MT Bold", 60);
    EXPECT_EQ(label->getString(), "30");
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);
    // A font not on the machine is served by DejaVu Sans.
    EXPECT_NE(label->getFontPath().find("DejaVuSans"), std::string::npos);
    const float twoDigits = label->getContentSize().width;
    label->setString("5");
    EXPECT_EQ(label->getString(), "5");
    EXPECT_LT(label->getContentSize().width, twoDigits);
    // An empty string leaves no line height behind either: both sides go to exactly 0.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), eng::Size(0, 0));
}

TEST_F(RenderActions, LabelWithAWidthWrapsAtSpaces) {
    eng::Label* label = eng::Label::createWithSystemFont("", "arial", 30, eng::Size(200, 0), eng::TextHAlignment::CENTER);
    // The given width holds even with no text, while a height of 0 means that the height follows
    // the lines.
    EXPECT_EQ(label->getContentSize(), eng::Size(200, 0));
    label->setString("Hello, would you like to share some popcorn with me today?");
    EXPECT_EQ(label->getContentSize().width, 200);
    EXPECT_GT(label->getLineCount(), 2);
    const float oneLine = eng::Label::createWithSystemFont("Hi", "arial", 30)->getContentSize().height;
    // The height is a whole number of lines of the same font and size, with no extra space between
    // or around them.
    EXPECT_FLOAT_EQ(label->getContentSize().height, oneLine * static_cast<float>(label->getLineCount()));
}

// A font file that is there but is no font says so (in FreeType's words), and the label
// falls back to no glyphs.
TEST_F(RenderActions, AFontFileThatIsNoFontCannotBeDecoded) {
    std::ofstream(folder_ / "Broken.ttf") << "not a font at all";
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::Label* label = eng::Label::createWithSystemFont("Hi", "Broken.ttf", 20);
    // The sink refers to the local vector, so the old one goes back before the ASSERT below, which
    // may leave the test early.
    eng::setLogSink(old);
    ASSERT_NE(label, nullptr);
    const std::string path = (folder_ / "Broken.ttf").string();
    EXPECT_EQ(lines, std::vector<std::string>{"cannot decode " + path + ": not a font (invalid stream operation)"});
    EXPECT_EQ(eng::missingResources(), std::vector<std::string>{path});
}

TEST_F(RenderActions, DrawNodeDefaultsAndSegments) {
    eng::DrawNode* node = eng::DrawNode::create();
    EXPECT_EQ(node->getLineWidth(), 2);
    // A new node has no geometry; vertices appear with the first draw call.
    EXPECT_EQ(node->getVertexCount(), 0u);
    node->drawSegment({0, 0}, {100, 0}, 5, {1, 1, 100 / 255.f, 1});
    EXPECT_GT(node->getVertexCount(), 0u);
    node->setTag(1003);
    eng::Node* board = eng::Node::create();
    board->addChild(node);
    board->removeChildByTag(1003);
    EXPECT_EQ(board->getChildrenCount(), 0u);
}

}  // namespace
