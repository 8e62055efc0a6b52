// The skeleton node: shared data, the creation hook, empty nodes, bounds, queries and the
// per-frame advance under the director.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SkeletonNode.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

// Exercises skeleton nodes on fixture data and checks what a game would see: shared data, bounds,
// slots, bones, durations and playback time. SkeletonNodes loads one data set per test and hands
// it to nodes directly or through the provider hook, while SkeletonFiles reads the fixture files
// themselves. Poses advance either by a direct update call or through Director::stepFrame, which
// needs the node in a running scene. The provider, director, autorelease pool, log sink and list
// of missing resources are global, so leftovers from one test could show up in the next.
constexpr double kFrame = 1.0 / 60;

// Each test gets a new director and its own freshly loaded data, so it may drop the data or step
// the director without affecting another test.
class SkeletonNodes : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        data = test::load(test::readFixture("min38.json"), test::parsedAtlas(test::readFixture("old.atlas")));
    }
    void TearDown() override {
        // The provider is static and may hold a lambda that captured test locals by reference, so
        // it must not survive the test.
        SkeletonNode::setDataProvider(nullptr);
        AutoreleasePool::drain();
        Director::resetInstance();
    }
    // A running scene holding the node.
    Scene* stage(Node* node) {
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->stepFrame(kFrame);  // the first scene starts
        return scene;
    }
    std::shared_ptr<const SkeletonData> data;
};

TEST_F(SkeletonNodes, ManyNodesShareOneDataSetEachWithItsOwnPose) {
    const long before = data.use_count();
    SkeletonNode* a = SkeletonNode::createWithData(data);
    SkeletonNode* b = SkeletonNode::createWithData(data);
    // Asks for more references, not an exact number, so a node is free to keep more than one.
    EXPECT_GT(data.use_count(), before);
    EXPECT_EQ(&a->getSkeletonData(), &b->getSkeletonData());
    a->setAnimation(0, "wave", true);
    // Only a has a track: its arm goes from 90 to 105 a quarter second into wave, while b gets the
    // same update and stays in the setup pose.
    a->update(0.25f);
    b->update(0.25f);
    EXPECT_NEAR(a->findBone("arm")->rotation, 105, 1e-3);
    EXPECT_NEAR(b->findBone("arm")->rotation, 90, 1e-3);
    EXPECT_EQ(b->getCurrent(0), nullptr);
    // The data outlives whoever made it while a node holds it.
    std::weak_ptr<const SkeletonData> weak = data;
    // Drops the fixture's own reference, which leaves the nodes as owners; the weak pointer
    // watches without keeping the data alive.
    data.reset();
    EXPECT_FALSE(weak.expired());
    // The pool holds the last references to a and b, so this destroys both nodes and then the
    // data; neither pointer may be used afterwards.
    AutoreleasePool::drain();
    EXPECT_TRUE(weak.expired());
}

TEST_F(SkeletonNodes, CreationFromFilesGoesThroughTheProvider) {
    std::vector<std::string> asked;
    SkeletonNode::setDataProvider([&](const std::string& json, const std::string& atlas, float scale) {
        asked.push_back(json + "|" + atlas + "|" + std::to_string(scale));
        return data;
    });
    SkeletonNode* a = SkeletonNode::createWithFile("girl.json", "girl.atlas", 1);
    // Leaves out the scale, and the recorded 1.000000 shows that it defaults to 1. The repeated
    // request reaches the provider again, so sharing data between calls is up to the provider.
    SkeletonNode* b = SkeletonNode::createWithFile("girl.json", "girl.atlas");
    EXPECT_EQ(asked, (std::vector<std::string>{"girl.json|girl.atlas|1.000000", "girl.json|girl.atlas|1.000000"}));
    EXPECT_EQ(a->getSharedData(), data);
    EXPECT_EQ(b->getSharedData(), data);
    EXPECT_NE(a->findSlot("hand"), nullptr);
}

TEST_F(SkeletonNodes, UnreadableFilesGiveAnEmptyNodeThatAcceptsEveryCall) {
    std::vector<std::string> lines;
    auto old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    clearMissingResources();
    SkeletonNode* n = SkeletonNode::createWithFile("no such.json", "no such.atlas", 1);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isEmpty());
    // The JSON is absent too, but the atlas is read first and its failure ends the load before the
    // JSON is looked for.
    EXPECT_EQ(missingResources(), (std::vector<std::string>{"no such.atlas"}));
    EXPECT_EQ(n->setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(n->addAnimation(1, "idle", false, 0), nullptr);
    EXPECT_EQ(n->getCurrent(0), nullptr);
    EXPECT_EQ(n->findSlot("hand"), nullptr);
    EXPECT_EQ(n->findBone("root"), nullptr);
    EXPECT_EQ(n->getAnimationDuration("idle"), 0);
    EXPECT_TRUE(n->getSkeletonData().animations.empty());
    EXPECT_TRUE(n->getSkeletonData().slots.empty());
    n->clearTracks();
    n->clearTrack(1);
    n->update(0.1f);
    n->setPosition(5, 6);
    EXPECT_TRUE(n->getBoundingBox().isEmpty());
    // An empty box still carries the node's position: zero size at (5, 6).
    EXPECT_EQ(n->getBoundingBox().origin, (Vec2{5, 6}));
    // The sink writes into a local vector, so the previous one goes back before that vector is
    // gone.
    setLogSink(old);
    EXPECT_FALSE(lines.empty());
    // A provider that has nothing gives the same.
    SkeletonNode::setDataProvider([](const std::string&, const std::string&, float) { return nullptr; });
    // The lambda's nullptr turns into an empty shared_ptr, which the node treats like unreadable
    // files.
    EXPECT_TRUE(SkeletonNode::createWithFile("a.json", "a.atlas")->isEmpty());
}

TEST_F(SkeletonNodes, ContentSizeIsZeroAndTheBoxCoversEveryAttachmentInTheParentsSpace) {
    SkeletonNode* n = SkeletonNode::createWithData(data);
    EXPECT_EQ(n->getContentSize(), Size(0, 0));
    n->setPosition(100, 50);
    n->setScale(2);
    // Pose bounds x -38..40, y 4..155 (see the fixture), doubled and moved.
    const Rect box = n->getBoundingBox();
    // Scaling comes before the move: -38 * 2 + 100 = 24 and 40 * 2 + 100 = 180 across, 4 * 2 + 50
    // = 58 and 155 * 2 + 50 = 360 upwards.
    EXPECT_NEAR(box.getMinX(), 100 - 76, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 100 + 80, 1e-3);
    EXPECT_NEAR(box.getMinY(), 50 + 8, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 50 + 310, 1e-3);
    // Slot alpha does not matter; a mirrored node mirrors the box.
    n->findSlot("hand")->color.a = 0;
    EXPECT_EQ(n->getBoundingBox(), box);
    // The pose's right edge at 40 becomes the left edge of the box, 100 - 80 = 20, so minimum and
    // maximum have to be picked after the flip.
    n->setScaleX(-2);
    EXPECT_NEAR(n->getBoundingBox().getMinX(), 100 - 80, 1e-3);
    // The box follows the pose.
    n->setScale(1);
    n->setPosition(0, 0);
    n->setAnimation(0, "wave", false);
    n->update(0.5f);  // the arm turned 30 more: the hand swings in and down
    // The turned hand reaches only to about x 26, so the body's edge at 38 is now the widest
    // point. The hand's top falls from 155 to about 152.6.
    EXPECT_NEAR(n->getBoundingBox().getMaxX(), 38, 1e-3);
    EXPECT_LT(n->getBoundingBox().getMaxY(), 154);
}

TEST_F(SkeletonNodes, SlotAlphaIsASingleFloatLeavingTheOtherComponents) {
    SkeletonNode* n = SkeletonNode::createWithData(data);
    Slot* hand = n->findSlot("hand");
    ASSERT_NE(hand, nullptr);
    float alpha = hand->color.a;
    // Subtracting in double and rounding back to float leaves a value with rounding error in it.
    // The slot must return exactly that float, hence the exact comparison below.
    for (int i = 0; i < 3; ++i) alpha = static_cast<float>(static_cast<double>(alpha) - 0.1);
    hand->color.a = alpha;
    EXPECT_EQ(hand->color.a, alpha);
    EXPECT_EQ(hand->color.r, 1);
    EXPECT_EQ(hand->color.g, 1);
    EXPECT_EQ(n->findSlot("Hand"), nullptr);  // exact names only
}

TEST_F(SkeletonNodes, BoneWorldPositionIsInTheNodesSpaceAndRotationIsLocal) {
    SkeletonNode* n = SkeletonNode::createWithData(data);
    n->setPosition(300, 200);
    n->setScale(3);
    // The pointer stays good across setAnimation and update, because the node changes its bones in
    // place; one lookup is enough.
    Bone* arm = n->findBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->worldX, 30, 1e-4);  // the node's own transform is not in it
    EXPECT_NEAR(arm->worldY, 100, 1e-4);
    EXPECT_NEAR(arm->rotation, 90, 1e-4);
    n->setAnimation(0, "wave", true);
    n->update(0.5f);
    // Local and world rotation agree here because nothing above the arm turns it; under a rotated
    // parent they would differ.
    EXPECT_NEAR(arm->rotation, 120, 1e-3);
    EXPECT_NEAR(arm->worldRotationX(), 120, 1e-3);
}

TEST_F(SkeletonNodes, DataListsKeepTheFileOrder) {
    // Neither list is in alphabetical order, so a container that sorts by name would fail here.
    // Idle and idle differ only in case and must stay two animations.
    const auto d = test::load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "z", "bone": "root"}, {"name": "a", "bone": "root"}, {"name": "m", "bone": "root"}],
        "animations": {"Walk": {"bones": {"root": {"rotate": [{"time": 2.5}]}}},
                       "Idle": {"bones": {"root": {"rotate": [{"time": 1}]}}},
                       "idle": {}}})");
    SkeletonNode* n = SkeletonNode::createWithData(d);
    std::vector<std::string> slots, animations;
    for (const SlotData& s : n->getSkeletonData().slots) slots.push_back(s.name);
    for (const auto& a : n->getSkeletonData().animations) animations.push_back(a->name());
    EXPECT_EQ(slots, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(animations, (std::vector<std::string>{"Walk", "Idle", "idle"}));
    // The duration is the time of the last key, even when that key is the only one.
    EXPECT_FLOAT_EQ(n->getAnimationDuration("Walk"), 2.5f);
    EXPECT_FLOAT_EQ(n->getAnimationDuration("Idle"), 1);
    // Zero has two causes here: idle exists but has no keys, while walk is not found because names
    // are case sensitive.
    EXPECT_FLOAT_EQ(n->getAnimationDuration("idle"), 0);
    EXPECT_FLOAT_EQ(n->getAnimationDuration("walk"), 0);
}

TEST_F(SkeletonNodes, AdvancesEachFrameWhileRunningAndNotWhilePaused) {
    SkeletonNode* n = SkeletonNode::createWithData(data);
    TrackEntry* e = n->setAnimation(0, "wave", true);
    // This extra reference keeps the node, and with it the track entry e, alive while it is out of
    // the scene below.
    n->retain();
    stage(n);
    // The frame run by stage may already have moved the track, so the checks measure from this
    // point. Thirty frames of 1/60 then add 0.5.
    const float t0 = e->getTrackTime();
    for (int i = 0; i < 30; ++i) Director::getInstance()->stepFrame(kFrame);
    EXPECT_NEAR(e->getTrackTime() - t0, 0.5f, 1e-3);
    n->pause();
    for (int i = 0; i < 30; ++i) Director::getInstance()->stepFrame(kFrame);
    EXPECT_NEAR(e->getTrackTime() - t0, 0.5f, 1e-3);
    n->resume();
    // The node's own pause was lifted just before, so it is the director's pause alone that holds
    // the track still here.
    Director::getInstance()->pause();
    for (int i = 0; i < 30; ++i) Director::getInstance()->stepFrame(kFrame);
    EXPECT_NEAR(e->getTrackTime() - t0, 0.5f, 1e-3);
    Director::getInstance()->resume();
    // Taken out of the tree, then back: it runs again.
    n->removeFromParentAndCleanup(true);
    Director::getInstance()->stepFrame(kFrame);
    EXPECT_NEAR(e->getTrackTime() - t0, 0.5f, 1e-3);
    Director::getInstance()->getRunningScene()->addChild(n);
    Director::getInstance()->stepFrame(kFrame);
    // Just the one frame after the return is added, 0.5 + 1/60. Removal with cleanup keeps the
    // track and its time, and no new setAnimation is needed.
    EXPECT_NEAR(e->getTrackTime() - t0, 0.5f + kFrame, 1e-3);
    n->release();
}

// A game update reading bones sees this frame's pose: skeletons advance first.
class Reader : public Node {
public:
    SkeletonNode* skeleton = nullptr;
    std::vector<float> seen;
    // Dereferences track 0 unchecked, so an animation must be set on the skeleton before the first
    // frame.
    void update(float) override { seen.push_back(skeleton->getCurrent(0)->getTrackTime()); }
};

TEST_F(SkeletonNodes, AdvancesBeforeTheGamesUpdates) {
    auto* reader = create<Reader>();
    SkeletonNode* n = SkeletonNode::createWithData(data);
    reader->skeleton = n;
    n->setAnimation(0, "wave", true);
    Scene* scene = Scene::create();
    // The reader joins the scene ahead of the skeleton, so child order cannot be what makes the
    // skeleton advance first.
    scene->addChild(reader);
    scene->addChild(n);
    reader->scheduleUpdate();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 3; ++i) Director::getInstance()->stepFrame(kFrame);
    // With nothing recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(reader->seen.empty());
    // Sample 0 must read 1/60 and sample 1 must read 2/60. Had the reader run first, sample 0
    // would be 0 and the others one frame behind.
    for (std::size_t i = 0; i < reader->seen.size(); ++i)
        EXPECT_NEAR(reader->seen[i], static_cast<double>(i + 1) * kFrame, 1e-4) << i;  // this frame included
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// No provider is set in these tests, so createWithFile goes to the files on disk.
class SkeletonFiles : public ::testing::Test {
protected:
    void TearDown() override {
        SkeletonNode::setDataProvider(nullptr);
        AutoreleasePool::drain();
        Director::resetInstance();
    }
};

TEST_F(SkeletonFiles, ReadsBothFilesWithPagesThroughTheTextureCache) {
    const auto r = readSkeletonFiles(test::fixturePath("min38.json"), test::fixturePath("old.atlas"));
    ASSERT_TRUE(r.data) << r.error;
    ASSERT_TRUE(r.data->atlas);
    Texture2D* page = r.data->atlas->texture(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPixelsWide(), 128);
    // A page without a size takes the image's, and the UVs follow it.
    const auto noSize = readSkeletonFiles(test::fixturePath("min38.json"), test::fixturePath("nosize.atlas"));
    ASSERT_TRUE(noSize.data) << noSize.error;
    EXPECT_EQ(noSize.data->atlas->data().pages[0].width, 128);
    // The region's right edge lies 78 pixels across, so u2 is 78 / 128 = 0.609375, which needs the
    // width taken from the image.
    EXPECT_FLOAT_EQ(noSize.data->atlas->data().findRegion("body")->u2, 78 / 128.f);
    // A node from the files draws from the same page.
    SkeletonNode* n = SkeletonNode::createWithFile(test::fixturePath("min38.json"), test::fixturePath("old.atlas"));
    EXPECT_FALSE(n->isEmpty());
    EXPECT_FLOAT_EQ(n->getAnimationDuration("wave"), 1);
}

TEST_F(SkeletonFiles, FailuresNameWhatWentWrong) {
    // Entries left by earlier tests would break the exact list compared below.
    clearMissingResources();
    EXPECT_EQ(readSkeletonFiles(test::fixturePath("min38.json"), "absent.atlas").error, "Error reading atlas file.");
    EXPECT_EQ(readSkeletonFiles("absent.json", test::fixturePath("old.atlas")).error, "Error reading skeleton data file.");
    // Each call misses one file and finds the other, so the list has one entry per call, in call
    // order.
    EXPECT_EQ(missingResources(), (std::vector<std::string>{"absent.atlas", "absent.json"}));
    // Both files exist this time, so the failure comes from the content and the missing list plays
    // no part.
    const auto corrupt = readSkeletonFiles(test::fixturePath("corrupt.json"), test::fixturePath("old.atlas"));
    EXPECT_FALSE(corrupt.data);
    EXPECT_NE(corrupt.error.find("does not parse"), std::string::npos) << corrupt.error;
}

}  // namespace
}  // namespace eng
