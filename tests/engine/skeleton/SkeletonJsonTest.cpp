// Skeleton JSON reading: both skin forms and curve encodings, defaults, numbers, colours,
// weighted and linked meshes, timelines and structure errors.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "eng/Log.h"
#include "eng/Skeleton.h"

namespace eng {
namespace {

using test::load;
using test::loadError;
using test::parsedAtlas;
using test::readFixture;

// Wraps bones, slots, skins and animations into a 3.8 file.
std::string file38(const std::string& bones, const std::string& slots = "[]", const std::string& skins = "[]",
                   const std::string& rest = "") {
    // The last argument is pasted in right after the skins value, so a non-empty one must bring
    // its own leading comma. The closing brace is added here and must not be part of it.
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": )" + bones + R"(, "slots": )" + slots + R"(, "skins": )" + skins +
           rest + "}";
}

// Gives null when there is no default skin, when nothing is found under the key, or when the
// attachment is of another type, so one null check in a test covers all three.
const RegionAttachment* regionOf(const SkeletonData& d, const char* slot, const char* key) {
    const Skin* skin = d.defaultSkin();
    return skin ? dynamic_cast<const RegionAttachment*>(skin->find(d.slotIndex(slot), key)) : nullptr;
}

TEST(SkeletonJson, ObjectAndArraySkinsAndBothCurveEncodingsLoadAlike) {
    // Both files load against the same atlas, so any difference in corners or UVs below comes from
    // reading the JSON.
    const auto atlas = parsedAtlas(readFixture("old.atlas"));
    const auto d38 = load(readFixture("min38.json"), atlas);
    const auto d37 = load(readFixture("min37.json"), atlas);
    ASSERT_TRUE(d38 && d37);
    for (const auto* d : {d38.get(), d37.get()}) {
        ASSERT_EQ(d->bones.size(), 2u);
        EXPECT_EQ(d->bones[1].parent, 0);
        EXPECT_FLOAT_EQ(d->bones[1].rotation, 90);
        EXPECT_FLOAT_EQ(d->bones[1].length, 40);
        ASSERT_EQ(d->slots.size(), 2u);
        EXPECT_EQ(d->slots[1].attachment, "hand");
        EXPECT_EQ(d->slots[1].color, (Color4F{1, 1, 1, 1}));
        EXPECT_FLOAT_EQ(d->animations.at(0)->duration(), 1);
    }
    for (const char* key : {"body", "hand"}) {
        const auto* a = regionOf(*d38, key, key);
        const auto* b = regionOf(*d37, key, key);
        ASSERT_TRUE(a && b) << key;
        // Corners are compared by index, so the two files must agree on their order as well as
        // their positions.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(a->offsets[i].x, b->offsets[i].x, 1e-4);
            EXPECT_NEAR(a->offsets[i].y, b->offsets[i].y, 1e-4);
            EXPECT_EQ(a->uvs[i], b->uvs[i]);
        }
    }
    // The same curve in both encodings poses the same.
    Skeleton s38(d38), s37(d37);
    // The times lie inside the one-second animation, where the result depends on the shape of the
    // curve; comparing only the ends could miss a misread control point.
    for (float t : {0.1f, 0.25f, 0.4f, 0.75f}) {
        d38->animations[0]->apply(s38, -1, t, false, nullptr);
        d37->animations[0]->apply(s37, -1, t, false, nullptr);
        EXPECT_NEAR(s38.bones()[1].rotation, s37.bones()[1].rotation, 1e-4) << t;
        EXPECT_EQ(s38.slots()[1].color, s37.slots()[1].color) << t;
    }
}

// The skins' form is read from the JSON itself, whatever version the file names; a version
// outside 3.4 to 3.8 is read the same way, with a log line.
TEST(SkeletonJson, SkinFormFollowsTheJsonNotTheVersion) {
    // Replaces the first occurrence only. The old version must be in the text: otherwise find
    // gives npos and replace throws std::out_of_range.
    auto swapVersion = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    std::vector<std::string> lines;
    auto old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    // Each file is given the version that normally goes with the other form of skins, so a reader
    // that chose the form by version would fail on both.
    const auto arrayAs37 = load(swapVersion(readFixture("min38.json"), "3.8.99", "3.7.94"));
    const auto objectAs38 = load(swapVersion(readFixture("min37.json"), "3.7.94", "3.8.99"));
    // Checked before the 4.2.11 load, so that the single line counted at the end can only come
    // from that one.
    EXPECT_TRUE(lines.empty());
    const auto as42 = load(swapVersion(readFixture("min38.json"), "3.8.99", "4.2.11"));
    // Restored before the first ASSERT. The sink holds a reference to the local vector, and a
    // failed ASSERT returns at once, which would leave a dangling sink installed for later tests.
    setLogSink(old);
    for (const auto& d : {arrayAs37, objectAs38, as42}) {
        ASSERT_TRUE(d);
        EXPECT_NE(regionOf(*d, "hand", "hand"), nullptr);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("4.2.11"), std::string::npos);
}

TEST(SkeletonJson, RegionQuadsFollowTrimming) {
    const auto d = load(readFixture("min38.json"), parsedAtlas(readFixture("new.atlas")));
    ASSERT_TRUE(d);
    // body: trimmed to 76 x 114 of 80 x 120, 2 from the left, 4 from the bottom; at y = 60.
    const auto* body = regionOf(*d, "body", "body");
    ASSERT_NE(body, nullptr);
    // Offsets are measured from the centre of the untrimmed 80 by 120 image. The left edge is 2 -
    // 40 = -38 and the bottom is 4 - 60 = -56; adding the trimmed 76 by 114 gives 38 and 58 for
    // the opposite corner. Centring the trimmed rectangle instead would give -57 and 57
    // vertically.
    EXPECT_EQ(body->offsets[0], (Vec2{-38, -56 + 60}));
    EXPECT_EQ(body->offsets[2], (Vec2{38, 58 + 60}));
    // Corners run bottom-left, top-left, top-right, bottom-right, so entries 1 and 3 hold the
    // smallest and largest UVs of an unrotated region.
    EXPECT_EQ(body->uvs[1], (Vec2{2 / 128.f, 2 / 128.f}));
    EXPECT_EQ(body->uvs[3], (Vec2{78 / 128.f, 116 / 128.f}));
    // hand: rotated -90 then placed at (40, 0): corner (-10, -15) goes to (40 - 15, 10).
    const auto* hand = regionOf(*d, "hand", "hand");
    ASSERT_NE(hand, nullptr);
    // A turn by -90 takes (x, y) to (y, -x), so (-10, -15) becomes (-15, 10) before the move by
    // 40. The tolerance is for the sine and cosine.
    EXPECT_NEAR(hand->offsets[0].x, 25, 1e-4);
    EXPECT_NEAR(hand->offsets[0].y, 10, 1e-4);
    EXPECT_EQ(hand->texture.page, 0);
}

TEST(SkeletonJson, MissingOptionalKeysTakeTheirDefaults) {
    // Each object has just the keys it can't do without. The bone looked at is the second one,
    // since a bone after the first needs a parent.
    const auto d = load(file38(R"([{"name": "root"}, {"name": "b", "parent": "root"}])", R"([{"name": "s", "bone": "b"}])",
                               R"([{"name": "default", "attachments": {"s": {"k": {}}}}])",
                               R"(, "animations": {"a": {"bones": {"b": {"translate": [{"x": 4}, {"time": 2}]}}}})"));
    ASSERT_TRUE(d);
    const BoneData& b = d->bones[1];
    EXPECT_EQ(b.length, 0);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.rotation, 0);
    EXPECT_EQ(b.scaleX, 1);
    EXPECT_EQ(b.scaleY, 1);
    EXPECT_EQ(b.shearX, 0);
    EXPECT_EQ(b.shearY, 0);
    EXPECT_EQ(b.inherit, Inherit::Normal);
    const SlotData& s = d->slots[0];
    EXPECT_EQ(s.color, (Color4F{1, 1, 1, 1}));
    EXPECT_FALSE(s.hasDark);
    EXPECT_TRUE(s.attachment.empty());
    EXPECT_EQ(s.blend, SkeletonBlend::Normal);
    const auto* r = regionOf(*d, "s", "k");
    ASSERT_NE(r, nullptr);  // no type: a region
    // With neither a name nor a path given, both come from the key the attachment is stored under.
    EXPECT_EQ(r->name, "k");
    EXPECT_EQ(r->path, "k");
    EXPECT_EQ(r->scaleX, 1);
    EXPECT_EQ(r->rotation, 0);
    EXPECT_EQ(r->color, (Color4F{1, 1, 1, 1}));
    // A key without time is at 0; a missing x or y is 0.
    const auto& t = dynamic_cast<const BoneTimeline&>(*d->animations.at(0)->timelines().at(0));
    EXPECT_EQ(t.keys.at(0).time, 0);
    EXPECT_EQ(t.keys.at(0).values[1], 0);
    // The missing x of the second key is 0; it does not carry over the 4 of the key before.
    EXPECT_EQ(t.keys.at(1).values[0], 0);
    EXPECT_EQ(d->animations[0]->duration(), 2);
    EXPECT_TRUE(d->events.empty());
    EXPECT_EQ(d->fps, 30);
}

TEST(SkeletonJson, EveryBoneAndSlotFieldIsRead) {
    // The numbers all differ, so two fields read into each other's place would show up below.
    const auto d = load(file38(
        R"([{"name": "root"}, {"name": "b", "parent": "root", "length": 7, "x": 1, "y": 2, "rotation": 3, "scaleX": 4,
             "scaleY": 5, "shearX": 6, "shearY": 7, "transform": "noScaleOrReflection"}])",
        R"([{"name": "s", "bone": "b", "color": "ff800040", "dark": "102030", "attachment": "k", "blend": "additive"}])"));
    ASSERT_TRUE(d);
    const BoneData& b = d->bones[1];
    EXPECT_EQ(b.length, 7);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 2);
    EXPECT_EQ(b.rotation, 3);
    EXPECT_EQ(b.scaleX, 4);
    EXPECT_EQ(b.scaleY, 5);
    EXPECT_EQ(b.shearX, 6);
    EXPECT_EQ(b.shearY, 7);
    EXPECT_EQ(b.inherit, Inherit::NoScaleOrReflection);
    const SlotData& s = d->slots[0];
    // The slot refers to its bone by name in the file but by index in the data; "b" is the second
    // bone.
    EXPECT_EQ(s.bone, 1);
    // Two hex digits per channel in the order red, green, blue, alpha: 80 is 128 and 40 is 64,
    // each divided by 255.
    EXPECT_FLOAT_EQ(s.color.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(s.color.a, 64 / 255.f);
    EXPECT_TRUE(s.hasDark);
    EXPECT_EQ(s.dark, (Color3B{0x10, 0x20, 0x30}));
    EXPECT_EQ(s.attachment, "k");
    EXPECT_EQ(s.blend, SkeletonBlend::Additive);
}

TEST(SkeletonJson, InheritModesAndBlendModesByName) {
    // Each entry is a piece of JSON placed inside the child bone. The two older switches are read
    // together: either one alone selects its own mode, and both off leave only the translation.
    const std::pair<const char*, Inherit> modes[] = {
        {R"("transform": "normal")", Inherit::Normal},
        {R"("transform": "onlyTranslation")", Inherit::OnlyTranslation},
        {R"("transform": "noRotationOrReflection")", Inherit::NoRotationOrReflection},
        {R"("transform": "noScale")", Inherit::NoScale},
        {R"("transform": "noScaleOrReflection")", Inherit::NoScaleOrReflection},
        // Exports before 3.5 give two switches.
        {R"("inheritRotation": false)", Inherit::NoRotationOrReflection},
        {R"("inheritScale": false)", Inherit::NoScale},
        {R"("inheritScale": false, "inheritRotation": false)", Inherit::OnlyTranslation},
    };
    for (const auto& [field, mode] : modes) {
        SCOPED_TRACE(field);
        const auto d = load(file38(std::string(R"([{"name": "root"}, {"name": "b", "parent": "root", )") + field + "}]"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->bones[1].inherit, mode);
    }
    const std::pair<const char*, SkeletonBlend> blends[] = {
        {"normal", SkeletonBlend::Normal},
        {"additive", SkeletonBlend::Additive},
        {"multiply", SkeletonBlend::Multiply},
        {"screen", SkeletonBlend::Screen},
    };
    for (const auto& [name, blend] : blends) {
        const auto d = load(file38(R"([{"name": "root"}])", std::string(R"([{"name": "s", "bone": "root", "blend": ")") + name + "\"}]"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->slots[0].blend, blend) << name;
    }
}

TEST(SkeletonJson, NumbersInAnyNotation) {
    // An integer, a decimal and an exponent must all be accepted as the same angle. The last has
    // more digits than a float can hold near 90, hence the tolerance.
    for (const char* r : {"90", "90.0", "9e1", "90.000001"}) {
        const auto d = load(file38(std::string(R"([{"name": "root", "rotation": )") + r + "}]"));
        ASSERT_TRUE(d);
        EXPECT_NEAR(d->bones[0].rotation, 90, 1e-4) << r;
    }
    const auto d = load(file38(R"([{"name": "root", "x": -0}])"));
    ASSERT_TRUE(d);
    // Negative zero compares equal to zero, so this accepts either sign.
    EXPECT_EQ(d->bones[0].x, 0);
}

TEST(SkeletonJson, ColoursWithSixOrEightDigitsInEitherCase) {
    // Six digits leave the colour opaque, while with eight the last pair is the alpha: 00Ff0000 is
    // green with alpha 0.
    const std::pair<const char*, Color4F> cases[] = {
        {"FF0000", {1, 0, 0, 1}},
        {"ff0000ff", {1, 0, 0, 1}},
        {"00Ff0000", {0, 1, 0, 0}},
    };
    for (const auto& [hex, colour] : cases) {
        const auto d = load(file38(R"([{"name": "root"}])", std::string(R"([{"name": "s", "bone": "root", "color": ")") + hex + "\"}]"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->slots[0].color, colour) << hex;
    }
    // Too short, a non-hex digit in an otherwise valid length, and seven digits, which is neither
    // accepted length.
    for (const char* bad : {"fff", "ff00zz", "ff0000f"}) {
        const std::string e = loadError(file38(R"([{"name": "root"}])", std::string(R"([{"name": "s", "bone": "root", "color": ")") + bad + "\"}]"));
        EXPECT_NE(e.find("colour"), std::string::npos) << e;
        // The message has to name the slot as well, so that the bad value can be found in a large
        // file.
        EXPECT_NE(e.find("slot \"s\""), std::string::npos) << e;
    }
}

TEST(SkeletonJson, AttachmentNamesAbsentNullOrEmpty) {
    // The three spellings must all leave the slot empty, without an attempt to look up an
    // attachment under an empty name.
    for (const char* field : {"", R"(, "attachment": null)", R"(, "attachment": "")"}) {
        const auto d = load(file38(R"([{"name": "root"}])", std::string(R"([{"name": "s", "bone": "root")") + field + "}]"));
        ASSERT_TRUE(d);
        Skeleton sk(d);
        EXPECT_EQ(sk.slots()[0].attachment, nullptr) << field;
    }
}

TEST(SkeletonJson, CurveEncodings) {
    // The JSON of the first rotate key and the curve it should produce. Compact curves spread
    // their control points over separate keys, in the order cx1, cy1, cx2, cy2.
    struct Case {
        const char* key;
        Curve expected;
    };
    const Case cases[] = {
        {R"({"angle": 0})", Curve::linear()},
        {R"({"angle": 0, "curve": "stepped"})", Curve::stepped()},
        {R"({"angle": 0, "curve": [0.1, 0.2, 0.3, 0.4]})", Curve::bezier(0.1f, 0.2f, 0.3f, 0.4f)},
        {R"({"angle": 0, "curve": 0.1, "c2": 0.2, "c3": 0.3, "c4": 0.4})", Curve::bezier(0.1f, 0.2f, 0.3f, 0.4f)},
        // "curve": 0 is a Bezier; missing c2, c3, c4 are 0, 1, 1.
        {R"({"angle": 0, "curve": 0})", Curve::bezier(0, 0, 1, 1)},
        {R"({"angle": 0, "curve": 0.5, "c3": 0.5, "c4": 0.9})", Curve::bezier(0.5f, 0, 0.5f, 0.9f)},
        {R"({"angle": 0, "curve": 0.5, "c2": 0.1, "c4": 0.9})", Curve::bezier(0.5f, 0.1f, 1, 0.9f)},
        {R"({"angle": 0, "curve": 0.5, "c2": 0.1, "c3": 0.5})", Curve::bezier(0.5f, 0.1f, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The key under test has no time, so it sits at 0, and a second key at 1 gives its curve a
        // stretch to act on.
        const auto d = load(file38(R"([{"name": "root"}])", "[]", "[]",
                                   std::string(R"(, "animations": {"a": {"bones": {"root": {"rotate": [)") + c.key +
                                       R"(, {"time": 1, "angle": 10}]}}}})"));
        ASSERT_TRUE(d);
        const auto& t = dynamic_cast<const BoneTimeline&>(*d->animations[0]->timelines()[0]);
        // A curve belongs to the key it starts from, so it is looked for on the first key and not
        // on the one it leads to.
        const Curve& got = t.keys[0].curve;
        EXPECT_EQ(got.kind, c.expected.kind);
        // Control points mean something for a Bezier only, so linear and stepped curves are
        // compared by kind alone.
        if (got.kind == Curve::Kind::Bezier) {
            EXPECT_FLOAT_EQ(got.cx1, c.expected.cx1);
            EXPECT_FLOAT_EQ(got.cy1, c.expected.cy1);
            EXPECT_FLOAT_EQ(got.cx2, c.expected.cx2);
            EXPECT_FLOAT_EQ(got.cy2, c.expected.cy2);
        }
    }
    // A string other than the known curve names is an error; it does not quietly turn into a
    // linear curve.
    EXPECT_NE(loadError(file38(R"([{"name": "root"}])", "[]", "[]",
                               R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": "wobbly"}]}}}})"))
                  .find("curve"),
              std::string::npos);
}

TEST(SkeletonJson, SkinLookupFallsBackToDefaultAndKeysDifferFromNames) {
    // The slot asks for the key "pelvis" under either skin, but the red skin stores an attachment
    // with another name under that key. The red skin has nothing for the slot "t", which forces
    // the fallback.
    const auto d = load(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root", "attachment": "pelvis"},
                                                             {"name": "t", "bone": "root", "attachment": "hat"}])",
                               R"([{"name": "default", "attachments": {"s": {"pelvis": {"width": 1, "height": 1}},
                                                                        "t": {"hat": {"width": 1, "height": 1}}}},
                                   {"name": "red", "attachments": {"s": {"pelvis": {"name": "red/pelvis", "width": 2, "height": 2}}}}])"));
    ASSERT_TRUE(d);
    Skeleton sk(d);
    // No skin has been chosen yet, so this comes from the default skin.
    EXPECT_EQ(sk.slots()[0].attachment->name, "pelvis");
    ASSERT_TRUE(sk.setSkin("red"));
    // Puts the slots back to their setup attachments, so that "pelvis" is looked up again with the
    // red skin in place.
    sk.setSlotsToSetupPose();
    EXPECT_EQ(sk.slots()[0].attachment->name, "red/pelvis");
    // Without a path the given name is used, ahead of the key.
    EXPECT_EQ(sk.slots()[0].attachment->path, "red/pelvis");
    EXPECT_EQ(sk.slots()[1].attachment->name, "hat");  // from the default skin
    // An unknown skin is reported by the return value, not by an exception.
    EXPECT_FALSE(sk.setSkin("blue"));
}

// One vertex weighted half and half over two bones lands midway between their placements.
TEST(SkeletonJson, WeightedMeshVertices) {
    // Each vertex is a bone count followed by bone index, x, y and weight for each of those bones.
    // The first has two influences, the others one each, which makes 9 + 5 + 5 = 19 numbers
    // against 6 for the UVs. Positions are local to their bone, so a vertex at (0, 0) lands on the
    // bone itself.
    const auto d = load(file38(R"([{"name": "root"}, {"name": "a", "parent": "root", "x": 10},
                                  {"name": "b", "parent": "root", "y": 20}])",
                               R"([{"name": "s", "bone": "root", "attachment": "m"}])",
                               R"([{"name": "default", "attachments": {"s": {"m": {"type": "mesh",
                                   "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "hull": 3,
                                   "vertices": [2, 1, 0, 0, 0.5, 2, 0, 0, 0.5,  1, 1, 1, 1, 1,  1, 2, 0, 0, 1]}}}}])"));
    ASSERT_TRUE(d);
    const auto* m = dynamic_cast<const MeshAttachment*>(d->defaultSkin()->find(0, "m"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->weighted());
    EXPECT_EQ(m->vertexCount, 3);
    EXPECT_EQ(m->hullLength, 3);
    // Deform values apply to each influence and not to each vertex: 2 + 1 + 1 = 4 influences with
    // an x and a y make 8.
    EXPECT_EQ(m->deformLength(), 8u);
    Skeleton sk(d);
    std::vector<float> w;
    sk.computeWorldVertices(sk.slots()[0], w);
    ASSERT_EQ(w.size(), 6u);
    // Half of bone a at (10, 0) plus half of bone b at (0, 20) is (5, 10). The second vertex is
    // (1, 1) from bone a, so (11, 1), and the third sits on bone b at (0, 20).
    EXPECT_FLOAT_EQ(w[0], 5);
    EXPECT_FLOAT_EQ(w[1], 10);
    EXPECT_FLOAT_EQ(w[2], 11);
    EXPECT_FLOAT_EQ(w[3], 1);
    EXPECT_FLOAT_EQ(w[4], 0);
    EXPECT_FLOAT_EQ(w[5], 20);
    // Without an atlas the UVs are the image's own.
    EXPECT_EQ(m->uvs.at(1), (Vec2{1, 0}));
}

TEST(SkeletonJson, UnweightedMeshAndBoundingBox) {
    // The mesh has as many vertex numbers as UV numbers, one x and y for each vertex, so they are
    // plain positions. A bounding box has no UVs to compare with and states its vertex count
    // instead.
    const auto d = load(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root", "attachment": "m"}])",
                               R"([{"name": "default", "attachments": {"s": {
                                   "m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 4, 0, 0, 4],
                                         "color": "ff000080", "width": 8, "height": 9},
                                   "box": {"type": "boundingbox", "vertexCount": 2, "vertices": [1, 2, 3, 4]}}}}])"));
    ASSERT_TRUE(d);
    const auto* m = dynamic_cast<const MeshAttachment*>(d->defaultSkin()->find(0, "m"));
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->weighted());
    // Plain positions are kept as they stand, without bone indices or weights among them.
    EXPECT_EQ(m->vertices, (std::vector<float>{0, 0, 4, 0, 0, 4}));
    EXPECT_FLOAT_EQ(m->color.a, 128 / 255.f);
    EXPECT_EQ(m->width, 8);
    const auto* box = dynamic_cast<const BoundingBoxAttachment*>(d->defaultSkin()->find(0, "box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->vertexCount, 2);
    EXPECT_EQ(box->vertices, (std::vector<float>{1, 2, 3, 4}));
}

TEST(SkeletonJson, LinkedMeshFindsItsSourceInALaterSkin) {
    // The default skin is read first, while its linked mesh points to a mesh in the skin after it.
    // The link can therefore be resolved only once all skins have been read.
    const auto d = load(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                               R"([{"name": "default", "attachments": {"s": {"copy": {"type": "linkedmesh", "parent": "m", "skin": "extra"}}}},
                                   {"name": "extra", "attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
                                        "triangles": [0, 1, 2], "vertices": [0, 0, 4, 0, 0, 4]}}}}])"));
    ASSERT_TRUE(d);
    const auto* copy = dynamic_cast<const MeshAttachment*>(d->defaultSkin()->find(0, "copy"));
    const auto* source = dynamic_cast<const MeshAttachment*>(d->findSkin("extra")->find(0, "m"));
    ASSERT_TRUE(copy && source);
    // The copy has no geometry of its own in the file; what it holds must come from its source.
    EXPECT_EQ(copy->vertices, source->vertices);
    EXPECT_EQ(copy->triangles, source->triangles);
    // The link says nothing about deformation, and by default it follows the deform keys of its
    // source.
    EXPECT_TRUE(copy->takesDeformOf(source));
    // The error names the parent that was looked for, which is what has to be corrected in the
    // file.
    EXPECT_NE(loadError(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                               R"([{"name": "default", "attachments": {"s": {"copy": {"type": "linkedmesh", "parent": "none"}}}}])"))
                  .find("parent mesh \"none\""),
              std::string::npos);
}

TEST(SkeletonJson, ScaleAppliesToLengthsNotAngles) {
    // Halving affects positions, lengths and image sizes, while angles and scale factors are
    // ratios or turns that stay the same. The scale differs from 1 so that a value left unscaled,
    // or scaled twice, is noticed.
    const auto d = load(file38(R"([{"name": "root", "x": 10, "y": 4, "length": 2, "rotation": 30, "scaleX": 3}])",
                               R"([{"name": "s", "bone": "root"}])",
                               R"([{"name": "default", "attachments": {"s": {"r": {"x": 1, "width": 8, "height": 6}}}}])",
                               R"(, "animations": {"a": {"bones": {"root": {"translate": [{"x": 5}], "scale": [{"x": 2}]}}}})"),
                        nullptr, 0.5f);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bones[0].x, 5);
    EXPECT_EQ(d->bones[0].y, 2);
    EXPECT_EQ(d->bones[0].length, 1);
    EXPECT_EQ(d->bones[0].rotation, 30);
    EXPECT_EQ(d->bones[0].scaleX, 3);
    const auto* r = regionOf(*d, "s", "r");
    EXPECT_EQ(r->x, 0.5f);
    // The attachment's own size shrinks with the bones, from 8 to 4; otherwise the image would no
    // longer fit the skeleton.
    EXPECT_EQ(r->width, 4);
    for (const auto& t : d->animations[0]->timelines()) {
        const auto& bt = dynamic_cast<const BoneTimeline&>(*t);
        // The order of the timelines is not assumed, so each one is told apart by its channel. The
        // translation 5 becomes 2.5, and the scale 2 remains 2.
        EXPECT_EQ(bt.keys[0].values[0], bt.channel() == BoneChannel::Translate ? 2.5f : 2.0f);
    }
}

TEST(SkeletonJson, EventsTakeSetupValuesUnlessKeysOverride) {
    // The "plain" key is listed last but has no time, which puts it at 0, ahead of the other key.
    const auto d = load(file38(R"([{"name": "root"}])", "[]", "[]", R"(,
        "events": {"step": {"int": 3, "float": 1.5, "string": "left"}, "plain": {}},
        "animations": {"a": {"events": [{"time": 0.5, "name": "step", "string": "right"}, {"name": "plain"}]}})"));
    ASSERT_TRUE(d);
    const SkeletonEventData* plain = d->findEvent("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->intValue, 0);
    EXPECT_EQ(plain->floatValue, 0);
    EXPECT_TRUE(plain->stringValue.empty());
    // Volume is the one number here that does not default to zero; a default of 0 would silence an
    // event that leaves it out.
    EXPECT_EQ(plain->volume, 1);
    EXPECT_EQ(plain->balance, 0);
    const auto& t = dynamic_cast<const EventTimeline&>(*d->animations[0]->timelines()[0]);
    ASSERT_EQ(t.keys.size(), 2u);
    // The key points at the same event data that findEvent returns, so the pointers can be
    // compared.
    EXPECT_EQ(t.keys[0].data, plain);  // sorted by time
    // This key overrides the string only, so its 3 and 1.5 come from the event's setup values.
    EXPECT_EQ(t.keys[1].intValue, 3);
    EXPECT_EQ(t.keys[1].floatValue, 1.5f);
    EXPECT_EQ(t.keys[1].stringValue, "right");
}

TEST(SkeletonJson, DrawOrderInBothSpellings) {
    for (const char* key : {"drawOrder", "draworder"}) {
        // An offset counts places from the setup position: slot "a" moves from 0 to 2, and the
        // slots without an offset fill the remaining places in their old order. The second key has
        // no offsets at all.
        const auto d = load(file38(R"([{"name": "root"}])",
                                   R"([{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}, {"name": "c", "bone": "root"},
                                       {"name": "d", "bone": "root"}])",
                                   "[]",
                                   std::string(R"(, "animations": {"x": {")") + key +
                                       R"(": [{"time": 0, "offsets": [{"slot": "a", "offset": 2}]}, {"time": 1}]}})"));
        ASSERT_TRUE(d) << key;
        Skeleton sk(d);
        d->animations[0]->apply(sk, -1, 0.5f, false, nullptr);
        // Entries are slot indices from back to front, so b, c, a, d reads 1, 2, 0, 3.
        EXPECT_EQ(sk.drawOrder(), (std::vector<int>{1, 2, 0, 3})) << key;
        d->animations[0]->apply(sk, 0.5f, 1, false, nullptr);
        // A key without offsets restores the setup order; it does not keep the order of the key
        // before.
        EXPECT_EQ(sk.drawOrder(), (std::vector<int>{0, 1, 2, 3})) << key;
    }
}

TEST(SkeletonJson, DeformKeysOffsetMeshVertices) {
    // The first key has no vertices and so means no deformation. The offset in the second counts
    // floats, not vertices: 10 and 20 fall on entries 2 and 3, the x and y of the second vertex,
    // and the rest stay zero.
    const auto d = load(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root", "attachment": "m"}])",
                               R"([{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
                                   "triangles": [0, 1, 2], "vertices": [0, 0, 4, 0, 0, 4]}}}}])",
                               R"(, "animations": {"a": {"deform": {"default": {"s": {"m": [
                                   {"time": 0}, {"time": 1, "offset": 2, "vertices": [10, 20]}]}}}}})"));
    ASSERT_TRUE(d);
    Skeleton sk(d);
    d->animations[0]->apply(sk, -1, 0.5f, false, nullptr);
    std::vector<float> w;
    sk.computeWorldVertices(sk.slots()[0], w);
    // Halfway between the keys the second vertex has moved by (5, 10), from (4, 0) to (9, 10). The
    // other two must not move.
    EXPECT_EQ(w, (std::vector<float>{0, 0, 9, 10, 0, 4}));
}

TEST(SkeletonJson, StructureErrorsAreReportedWithTheirPlace) {
    // The JSON is held as std::string because file38 returns temporaries; a pointer into one would
    // dangle once the table is built. The bone cases fix two rules: a parent must be listed before
    // its child, and bones after the first need a parent. In the mesh cases the vertices outnumber
    // the UVs, so they are read as weighted: one names bone 5 in a skeleton of one bone, the other
    // gives a bone count of 1e30, too large for an int. The array case is valid JSON, so it needs
    // a message of its own.
    const std::pair<std::string, const char*> cases[] = {
        {file38(R"([{"name": "root"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "root"}])"), "bone \"b\""},
        {file38(R"([{"name": "root"}, {"name": "root", "parent": "root"}])"), "duplicate bone"},
        {file38(R"([{"name": "root"}, {"name": "loose"}])"), "parent"},
        {file38(R"([{"parent": "root"}])"), "\"name\""},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "nobody"}])"), "bone \"nobody\""},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}, {"name": "s", "bone": "root"}])"), "duplicate slot"},
        {file38(R"([{"name": "root"}])", "[]", R"([{"name": "default", "attachments": {"ghost": {"k": {}}}}])"), "slot \"ghost\""},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                R"([{"name": "default", "attachments": {"s": {"k": {"type": "sprite"}}}}])"),
         "attachment type"},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                R"([{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0],
                    "triangles": [0, 1, 1], "vertices": [1, 5, 0, 0, 1, 1, 0, 0, 0, 1]}}}}])"),
         "out of range"},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                R"([{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0],
                    "triangles": [], "vertices": [1e30, 0, 0, 0, 1]}}}}])"),
         "out of range"},
        {file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                R"([{"name": "default", "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": -1}}}}])"),
         "out of range"},
        {file38(R"([{"name": "root"}])", "[]", "[]",
                R"(, "events": {"e": {"int": 1e30}})"),
         "out of range"},
        {file38(R"([{"name": "root", "x": "ten"}])"), "\"x\" must be a number"},
        {file38(R"([{"name": "root", "transform": "sideways"}])"), "transform mode"},
        {file38(R"([{"name": "root"}])", "[]", "[]", R"(, "animations": {"a": {"bones": {"arm": {"rotate": [{}]}}}})"),
         "animation \"a\": bone \"arm\""},
        {file38(R"([{"name": "root"}])", "[]", "[]", R"(, "animations": {"a": {"bones": {"root": {"spin": [{}]}}}})"),
         "unknown bone timeline"},
        {file38(R"([{"name": "root"}])", "[]", "[]", R"(, "animations": {"a": {"events": [{"name": "boom"}]}})"), "boom"},
        {"[1, 2, 3]", "not a JSON object"},
        {"", "does not parse"},
    };
    for (const auto& [json, needle] : cases) {
        SCOPED_TRACE(json);
        const std::string e = loadError(json);
        // Only a part of the message is compared, enough to show that it names the fault or its
        // place, so the rest of the wording can change freely.
        EXPECT_NE(e.find(needle), std::string::npos) << e;
    }
}

TEST(SkeletonJson, CorruptFileIsAClearErrorAndNoCrash) {
    // Calls the reader directly to see the whole result: no data and a message, rather than a
    // half-filled skeleton.
    const auto r = readSkeletonJson(readFixture("corrupt.json"), nullptr, 1);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("does not parse"), std::string::npos) << r.error;
}

TEST(SkeletonJson, RegionMissingFromTheAtlasIsAnError) {
    // The path is what gets looked up in the atlas, not the key "k", so the message must quote the
    // path. This is an error only when an atlas is passed: the scale test above loads a region
    // with a null atlas and succeeds.
    const auto r = readSkeletonJson(file38(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                                           R"([{"name": "default", "attachments": {"s": {"k": {"path": "nowhere"}}}}])"),
                                    parsedAtlas(readFixture("old.atlas")), 1);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("\"nowhere\" not found in the atlas"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace eng
