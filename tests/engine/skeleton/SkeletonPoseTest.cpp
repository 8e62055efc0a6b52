// World transforms per inherit mode, world vertices, and curve and timeline evaluation.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "eng/Skeleton.h"

namespace eng {
namespace {

using test::load;
using test::parsedAtlas;
using test::readFixture;

// Checks the pose arithmetic of a bare Skeleton, with no node, director or renderer involved.
// Tests load a skeleton from inline JSON or the min38 fixture, then either call
// updateWorldTransform and read world values, or call SkeletonAnimation::apply and read the local
// values it wrote. Each test builds its own skeleton, so nothing carries over between them. The
// curve test stands apart and evaluates Curve directly. The inherit modes run from a table, where
// inheritName supplies the spelling that the JSON transform field expects.
const char* inheritName(Inherit m) {
    switch (m) {
        case Inherit::Normal: return "normal";
        case Inherit::OnlyTranslation: return "onlyTranslation";
        case Inherit::NoRotationOrReflection: return "noRotationOrReflection";
        case Inherit::NoScale: return "noScale";
        case Inherit::NoScaleOrReflection: return "noScaleOrReflection";
    }
    // Reached only by a value outside the five cases. Having no default lets a compiler warn when
    // a new mode has no name here.
    return "";
}

// One row of the table: two JSON fragments without braces, the mode, and the child's expected
// world values. The mode changes the axes but not the position. With the parent at x 10, turned 90
// and stretched 2, a child at x 5 lands at (10, 0 + 5 * 2) = (10, 10) in all five modes.
struct TransformCase {
    const char* parent;  // the parent bone's pose fields
    const char* child;   // the child's, without its transform mode
    Inherit mode;
    float a, b, c, d, worldX, worldY;
};

// The sine of 30 degrees is exactly one half, so only the cosine needs computing.
const float kC30 = std::cos(30 * 3.14159265f / 180), kS30 = 0.5f;

// Parent P1 turned 90 and stretched 2 along its own x; parent P2 mirrored in x.
const TransformCase kTransformCases[] = {
    {R"("x": 10, "rotation": 90, "scaleX": 2)", R"("x": 5)", Inherit::Normal, 0, -1, 2, 0, 10, 10},
    {R"("x": 10, "rotation": 90, "scaleX": 2)", R"("x": 5)", Inherit::OnlyTranslation, 1, 0, 0, 1, 10, 10},
    // Keeps the stretch (now along world y), drops the turn.
    {R"("x": 10, "rotation": 90, "scaleX": 2)", R"("x": 5)", Inherit::NoRotationOrReflection, 1, 0, 0, 2, 10, 10},
    // Keeps the turn, drops the stretch.
    {R"("x": 10, "rotation": 90, "scaleX": 2)", R"("x": 5)", Inherit::NoScale, 0, -1, 1, 0, 10, 10},
    {R"("x": 10, "rotation": 90, "scaleX": 2)", R"("x": 5)", Inherit::NoScaleOrReflection, 0, -1, 1, 0, 10, 10},
    {R"("scaleX": -1)", R"("rotation": 30, "y": 3)", Inherit::Normal, -kC30, kS30, kS30, kC30, 0, 3},
    {R"("scaleX": -1)", R"("rotation": 30, "y": 3)", Inherit::OnlyTranslation, kC30, -kS30, kS30, kC30, 0, 3},
    {R"("scaleX": -1)", R"("rotation": 30, "y": 3)", Inherit::NoRotationOrReflection, kC30, -kS30, kS30, kC30, 0, 3},
    // A unit mirror is kept by noScale and dropped (as a half turn) by noScaleOrReflection.
    {R"("scaleX": -1)", R"("rotation": 30, "y": 3)", Inherit::NoScale, -kC30, kS30, kS30, kC30, 0, 3},
    {R"("scaleX": -1)", R"("rotation": 30, "y": 3)", Inherit::NoScaleOrReflection, -kC30, -kS30, kS30, -kC30, 0, 3},
    // Uniform parent scale 2 with a turn of 30: noScale keeps only the turn.
    {R"("rotation": 30, "scaleX": 2, "scaleY": 2)", R"("x": 1, "scaleX": 3)", Inherit::NoScale, 3 * kC30, -kS30, 3 * kS30, kC30,
     2 * kC30, 2 * kS30},
    {R"("rotation": 30, "scaleX": 2, "scaleY": 2)", R"("x": 1, "scaleX": 3)", Inherit::NoRotationOrReflection, 6, 0, 0, 2,
     2 * kC30, 2 * kS30},
};

TEST(SkeletonPose, WorldTransformPerInheritMode) {
    for (const TransformCase& tc : kTransformCases) {
        // Splices the fragments into a two-bone skeleton. The mode is written before the child's
        // own fields, so the child fragment must not be empty, or a trailing comma would spoil the
        // JSON.
        const std::string json = std::string(R"({"bones": [{"name": "root", )") + tc.parent +
                                 R"(}, {"name": "child", "parent": "root", "transform": ")" + inheritName(tc.mode) + "\", " + tc.child + "}]}";
        SCOPED_TRACE(json);
        const auto d = load(json);
        ASSERT_TRUE(d);
        Skeleton sk(d);
        sk.updateWorldTransform();
        // Bones keep the file order, with the root at 0, so index 1 is the child.
        const Bone& b = sk.bones()[1];
        EXPECT_NEAR(b.a, tc.a, 1e-5);
        EXPECT_NEAR(b.b, tc.b, 1e-5);
        EXPECT_NEAR(b.c, tc.c, 1e-5);
        EXPECT_NEAR(b.d, tc.d, 1e-5);
        EXPECT_NEAR(b.worldX, tc.worldX, 1e-5);
        EXPECT_NEAR(b.worldY, tc.worldY, 1e-5);
    }
}

TEST(SkeletonPose, ShearAndSkeletonPlacement) {
    const auto d = load(R"({"bones": [{"name": "root", "x": 10, "y": 5, "shearY": 30},
                                      {"name": "c", "parent": "root", "x": 1, "transform": "onlyTranslation"}]})");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    sk.updateWorldTransform();
    // Refers to the live bone, so after the second updateWorldTransform below it shows the new
    // values without another lookup.
    const Bone& root = sk.bones()[0];
    EXPECT_NEAR(root.a, 1, 1e-6);
    // The y axis normally points at 90 degrees, and a shearY of 30 turns it to 120 while the x
    // axis stays where it was.
    EXPECT_NEAR(root.b, -0.5f, 1e-6);  // cos(120)
    EXPECT_NEAR(root.d, kC30, 1e-6);   // sin(120)
    // Negative skeleton scale mirrors everything, and placement moves it.
    sk.scaleX = -1;
    sk.x = 100;
    sk.y = 50;
    sk.updateWorldTransform();
    // The mirror comes before the placement: 100 - 10 = 90 across and 50 + 5 = 55 up.
    EXPECT_NEAR(root.worldX, 90, 1e-5);
    EXPECT_NEAR(root.worldY, 55, 1e-5);
    EXPECT_NEAR(root.a, -1, 1e-6);
    const Bone& c = sk.bones()[1];
    // The child sits at 10 + 1 = 11 before the skeleton's own transform, then 100 - 11 = 89.
    EXPECT_NEAR(c.worldX, 89, 1e-5);
    EXPECT_NEAR(c.a, -1, 1e-6);  // only translation inherited, but the skeleton's mirror applies
    EXPECT_NEAR(c.d, 1, 1e-6);
}

// The fixture's pose: the hand (20 x 30 on the arm at (30, 100), turned back upright) spans
// x 20..40, y 125..155; the trimmed body spans x -38..38, y 4..118.
TEST(SkeletonPose, RegionWorldVerticesFollowThePose) {
    const auto d = load(readFixture("min38.json"), parsedAtlas(readFixture("old.atlas")));
    ASSERT_TRUE(d);
    Skeleton sk(d);
    sk.updateWorldTransform();
    std::vector<float> w;
    sk.computeWorldVertices(*sk.findSlot("hand"), w);
    // Four corners as x, y pairs. Entries 0 and 1 against 4 and 5 are opposite corners, which is
    // enough to pin down an upright box.
    ASSERT_EQ(w.size(), 8u);
    EXPECT_NEAR(w[0], 20, 1e-4);  // bottom-left
    EXPECT_NEAR(w[1], 125, 1e-4);
    EXPECT_NEAR(w[4], 40, 1e-4);  // top-right
    EXPECT_NEAR(w[5], 155, 1e-4);
    // Reuses the vector: the call overwrites what the hand left there instead of appending, so
    // index 0 is the body's first corner.
    sk.computeWorldVertices(*sk.findSlot("body"), w);
    EXPECT_NEAR(w[0], -38, 1e-4);
    EXPECT_NEAR(w[1], 4, 1e-4);
    EXPECT_NEAR(w[4], 38, 1e-4);
    EXPECT_NEAR(w[5], 118, 1e-4);
}

TEST(Curve, KnownValues) {
    struct Case {
        Curve curve;
        float at, expected;
    };
    // A bezier has fixed ends at (0, 0) and (1, 1), and the input is x, not the curve parameter.
    // For handles (0.42, 0) and (1, 1), x = 0.5 is reached at a parameter of about 0.374, where y
    // is about 0.315. Handles lying on the diagonal must give the input back, and a stepped curve
    // stays at 0 until the input reaches 1.
    const Case cases[] = {
        {Curve::linear(), 0.3f, 0.3f},
        {Curve::stepped(), 0.99f, 0},
        {Curve::stepped(), 1, 1},
        {Curve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        {Curve::bezier(1 / 3.f, 1 / 3.f, 2 / 3.f, 2 / 3.f), 0.7f, 0.7f},
        {Curve::bezier(0.42f, 0, 1, 1), 0.5f, 0.31536f},
        {Curve::bezier(0.42f, 0, 0.58f, 1), 0.25f, 0.12916f},
        {Curve::bezier(0, 0, 0.58f, 1), 0.3f, 0.44518f},
        {Curve::bezier(0.25f, 0.1f, 0.25f, 1), 0.5f, 0.8024f},
        // Handles at the extremes: x flattens in the middle or at the ends.
        {Curve::bezier(1, 0, 0, 1), 0.3f, 0.0474f},
        {Curve::bezier(1, 0, 0, 1), 0.5f, 0.5f},
        {Curve::bezier(0, 0, 1, 1), 0.1f, 0.1f},
        {Curve::bezier(0.9f, 0.2f, 0.1f, 0.8f), 0.45f, 0.28146f},
        {Curve::bezier(0.42f, 0, 1, 1), 0, 0},
        {Curve::bezier(0.42f, 0, 1, 1), 1, 1},
    };
    // The tolerance leaves room for solving x numerically, while still being tight enough to tell
    // the curves apart from linear ones.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.apply(c.at), c.expected, 2e-4) << c.at;
}

TEST(AnimationApply, FixtureWaveBetweenKeys) {
    const auto d = load(readFixture("min38.json"));
    ASSERT_TRUE(d);
    Skeleton sk(d);
    // The reference points into the shared data, so d has to outlive it.
    const SkeletonAnimation& wave = *d->findAnimation("wave");
    // Halfway through the eased first segment: half the change.
    wave.apply(sk, -1, 0.25f, false, nullptr);
    // The arm goes from 90 to 120 over the first half second, so half the change gives 105.
    EXPECT_NEAR(sk.findBone("arm")->rotation, 105, 1e-3);
    EXPECT_EQ(sk.findSlot("hand")->color, (Color4F{1, 1, 1, 1}));  // stepped
    wave.apply(sk, 0.25f, 0.5f, false, nullptr);
    EXPECT_NEAR(sk.findBone("arm")->rotation, 120, 1e-3);
    // Time 0.5 falls exactly on a key, and a stepped colour takes the new key's value there and
    // not a moment later.
    EXPECT_NEAR(sk.findSlot("hand")->color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(sk.findSlot("hand")->color.g, 0);
    // Second segment is linear; past the end a one-shot holds its last key.
    wave.apply(sk, 0.5f, 0.75f, false, nullptr);
    // Between 0.5 and 1 the arm returns from 120 to 90, so the middle is 105 again.
    EXPECT_NEAR(sk.findBone("arm")->rotation, 105, 1e-3);
    wave.apply(sk, 0.75f, 3, false, nullptr);
    EXPECT_NEAR(sk.findBone("arm")->rotation, 90, 1e-3);
    // Looping wraps the time.
    wave.apply(sk, -1, 2.25f, true, nullptr);
    // Wave lasts 1, so 2.25 wraps to 0.25 and gives the same 105 as the first check.
    EXPECT_NEAR(sk.findBone("arm")->rotation, 105, 1e-3);
}

TEST(AnimationApply, RotationTurnsTheShortWay) {
    const auto d = load(R"({"bones": [{"name": "root"}], "animations": {"spin": {"bones": {"root": {"rotate": [
        {"time": 0, "angle": 0}, {"time": 1, "angle": 180}, {"time": 2, "angle": 0},
        {"time": 3, "angle": 350}, {"time": 4, "angle": 10}]}}}}})");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    const SkeletonAnimation& spin = *d->animations[0];
    // Passing -1 as the last time makes each sample a fresh start, so the samples do not depend on
    // one another.
    const auto rotationAt = [&](float t) {
        spin.apply(sk, -1, t, false, nullptr);
        // Rotations that differ by full turns are equal, so the result is brought into 0 to 360.
        // Adding 720 first keeps fmod from returning a negative: -5 becomes 715, then 355.
        return std::fmod(sk.bones()[0].rotation + 720, 360.0f);
    };
    EXPECT_NEAR(rotationAt(0.5f), 90, 1e-3);
    // Exactly half a turn is equally short both ways, and the rule is to go on upwards: 180 + 90 =
    // 270, not back to 90.
    EXPECT_NEAR(rotationAt(1.5f), 270, 1e-3);  // 180 to 0 goes on through 270
    // The raw difference of 350 is taken as -10, and half of that from 0 is -5, which reads as
    // 355.
    EXPECT_NEAR(rotationAt(2.5f), 355, 1e-3);  // 0 to 350 goes back 10
    // The raw difference of -340 is taken as +20, so halfway is 350 + 10 = 360, which reads as 0.
    EXPECT_NEAR(rotationAt(3.5f), 0, 1e-3);    // 350 to 10 goes forward 20
}

TEST(AnimationApply, BoneAndSlotTimelines) {
    const auto d = load(R"({"bones": [{"name": "root", "x": 1, "scaleX": 2, "shearX": 5}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": {"default": {"s": {"a": {"width": 1, "height": 1}, "b": {"width": 2, "height": 2}}}},
        "animations": {"x": {
            "bones": {"root": {"translate": [{"time": 0, "x": 10, "y": 20}],
                               "scale": [{"time": 0, "x": 3, "y": 0.5}],
                               "shear": [{"time": 0, "x": 10}]}},
            "slots": {"s": {"attachment": [{"time": 0, "name": "b"}, {"time": 1, "name": null}, {"time": 2, "name": "a"}],
                            "twoColor": [{"time": 0, "light": "00ff00ff", "dark": "000000"}]}}}}})");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    const SkeletonAnimation& x = *d->animations[0];
    x.apply(sk, -1, 0.5f, false, nullptr);
    const Bone& b = sk.bones()[0];
    // Keys are relative to the setup pose. Translation and shear add to it, 1 + 10 = 11 and 5 + 10
    // = 15, while scale multiplies it, 2 * 3 = 6.
    EXPECT_EQ(b.x, 11);
    EXPECT_EQ(b.y, 20);
    EXPECT_EQ(b.scaleX, 6);
    EXPECT_EQ(b.scaleY, 0.5f);
    EXPECT_EQ(b.shearX, 15);
    EXPECT_EQ(sk.slots()[0].attachment->name, "b");
    EXPECT_EQ(sk.slots()[0].color, (Color4F{0, 1, 0, 1}));
    x.apply(sk, 0.5f, 1.5f, false, nullptr);
    // A key with a null name empties the slot, and it stays empty until the key at 2.
    EXPECT_EQ(sk.slots()[0].attachment, nullptr);
    x.apply(sk, 1.5f, 2, false, nullptr);
    EXPECT_EQ(sk.slots()[0].attachment->name, "a");
    // Brings back the setup values from the JSON, not zeros, so x returns to 1 and scaleX to 2.
    x.setToSetup(sk);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.scaleX, 2);
    EXPECT_EQ(b.shearX, 5);
}

TEST(AnimationApply, EventsAtStartEndAndAcrossALoopWrap) {
    const auto d = load(R"({"bones": [{"name": "root"}], "events": {"e": {}},
        "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1, "angle": 0}]}},
                             "events": [{"time": 0, "name": "e", "int": 0}, {"time": 0.5, "name": "e", "int": 1},
                                        {"time": 1, "name": "e", "int": 2}]}}})");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    const SkeletonAnimation& a = *d->animations[0];
    // Returns the int values of the events fired when time moves from last to now. Each call
    // collects into a new list, so earlier results cannot leak in.
    const auto fired = [&](float last, float now, bool loop) {
        std::vector<SkeletonEvent> events;
        a.apply(sk, last, now, loop, &events);
        std::vector<int> ids;
        for (const SkeletonEvent& e : events) ids.push_back(e.intValue);
        return ids;
    };
    // An event fires when its time is after last and no later than now. Starting from -1 is
    // therefore what lets the event at 0 fire, and the next call, starting from 0, does not repeat
    // it.
    EXPECT_EQ(fired(-1, 0, false), (std::vector<int>{0}));
    EXPECT_EQ(fired(0, 0.5f, false), (std::vector<int>{1}));
    EXPECT_EQ(fired(0.5f, 1, false), (std::vector<int>{2}));
    // A one-shot that has passed its end fires nothing more, as its last event at 1 is not after
    // 1.
    EXPECT_EQ(fired(1, 1.2f, false), (std::vector<int>{}));
    // The rest of the old cycle, then from 0.
    EXPECT_EQ(fired(0.75f, 1.6f, true), (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace eng
