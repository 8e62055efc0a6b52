// The particle node in a running scene: loading, textures, position types, updates, removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Texture2D.h"
#include "support/StubBackend.h"

namespace {

using eng::ParticleSystem;
using eng::Vec2;

// Runs a scene in a harness whose resources are the fixtures folder. The constructor steps once,
// so tests add their nodes to a scene that has already had a frame.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : harness_(options()) {
        scene_ = eng::Scene::create();
        harness_.runScene(scene_);
        harness_.step();
    }
    // Static because the constructor calls it to initialise harness_, before the fixture object is
    // complete.
    static eng::harness::Options options() {
        eng::harness::Options o;
        o.resources = std::string(TEST_SOURCE_DIR) + "/fixtures";
        return o;
    }
    // Stepped for whole 1/60 s frames.
    void run(double seconds) { harness_.advance(seconds); }
    // Looks for a part of a line, so tests can name the piece that matters without fixing the
    // wording of the whole message.
    bool logged(const std::string& part) const {
        const auto lines = harness_.debugLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Results are in pool order. Two calls can be compared index by index as long as no particle
    // has died in between.
    std::vector<Vec2> worldPositions(const ParticleSystem& system) const {
        std::vector<Vec2> out;
        for (const eng::Particle& p : system.getSimulation().getParticles())
            out.push_back(system.convertToWorldSpace(system.getParticlePosition(p)));
        return out;
    }

    eng::harness::Harness harness_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, KnownListGivesItsRateLifeAndColours) {
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isEmpty());
    scene_->addChild(system);
    system->setPosition(512, 384);
    run(1.0);
    EXPECT_EQ(system->getParticleCount(), 40u);
    EXPECT_EQ(system->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    for (const eng::Particle& p : system->getSimulation().getParticles()) {
        EXPECT_LE(p.timeToLive, 1.75f);
        EXPECT_FLOAT_EQ(p.color.r, 1.0f);
        // Blue starts at 0.2 +- 0.1. The limit also holds for particles part way through their
        // fade.
        EXPECT_LE(p.color.b, 0.3f + 1e-5f);
    }
    // The picture this list names is absent, but the embedded image takes its place, and that must
    // not count as a missing resource.
    EXPECT_TRUE(eng::missingResources().empty());
}

// The size tells which source was used: the embedded image is 1 by 1, the picture file 4 by 2.
struct TextureCase {
    const char* plist;
    int width, height;
};

TEST_F(ParticleSystemTest, TextureComesFromTheFileBesideTheListElseFromTheEmbeddedImage) {
    const TextureCase cases[] = {
        {"spark.plist", 1, 1},       // names "spark.png", which is not there
        {"brokenfile.plist", 1, 1},  // names a file that is no picture
        {"filetex.plist", 4, 2},     // names "dot.png", no embedded image
    };
    for (const TextureCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.plist);
        // No frame has been stepped and the system is not in the scene, so the texture has to be
        // ready when create returns.
        ASSERT_NE(system->getTexture(), nullptr) << c.plist;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.width) << c.plist;
        EXPECT_EQ(system->getTexture()->getPixelsHigh(), c.height) << c.plist;
    }
    // A second system from the same list shares the decoded texture.
    EXPECT_EQ(ParticleSystem::create("spark.plist")->getTexture(), ParticleSystem::create("spark.plist")->getTexture());
}

// A null in either column means that the case does not check that channel.
struct BrokenTextureCase {
    const char* plist;
    const char* expectMissing;  // reported resource, or null
    const char* expectLog;      // part of a log line, or null
};

TEST_F(ParticleSystemTest, UnusableTexturesGiveAnEmptyTextureAndStillEmit) {
    const BrokenTextureCase cases[] = {
        {"notexture.plist", "absent.png", nullptr},
        {"badtexture.plist", nullptr, "broken embedded texture"},
    };
    for (const BrokenTextureCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.plist);
        ASSERT_NE(system->getTexture(), nullptr) << c.plist;
        // The texture is an empty object rather than null, and only the texture is affected: the
        // system itself is not empty.
        EXPECT_TRUE(system->getTexture()->isEmpty()) << c.plist;
        EXPECT_FALSE(system->isEmpty()) << c.plist;
        if (c.expectMissing) {
            const auto& missing = eng::missingResources();
            EXPECT_NE(std::find(missing.begin(), missing.end(), c.expectMissing), missing.end()) << c.plist;
        }
        if (c.expectLog) {
            EXPECT_TRUE(logged(c.expectLog)) << c.plist;
        }
        scene_->addChild(system);
    }
    run(0.5);
    // Both systems emit 10 a second, so each has 5 particles after 0.5 s, with no picture to show
    // them.
    for (auto* system : harness_.findAll<ParticleSystem>()) EXPECT_EQ(system->getParticleCount(), 5u);
}

// Both kinds of unusable list are logged under their name. Only a list that is not there is also
// reported as a missing resource.
struct UnusableListCase {
    const char* plist;
    bool reportedMissing;
};

TEST_F(ParticleSystemTest, MissingOrCorruptListGivesAnEmptySystemThatNeverEmits) {
    const UnusableListCase cases[] = {{"no such list.plist", true}, {"corrupt.plist", false}};
    for (const UnusableListCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.plist);
        ASSERT_NE(system, nullptr) << c.plist;
        EXPECT_TRUE(system->isEmpty()) << c.plist;
        EXPECT_FALSE(system->isActive()) << c.plist;
        EXPECT_TRUE(logged(c.plist)) << c.plist;
        const auto& missing = eng::missingResources();
        // Compares in both directions, so a corrupt list that turned up among the missing
        // resources would fail as well.
        EXPECT_EQ(std::find(missing.begin(), missing.end(), c.plist) != missing.end(), c.reportedMissing) << c.plist;
        scene_->addChild(system);
        // Calls that would restart or change a working system must have no effect on an empty one.
        // The zero counts after the run show that none of them started emission.
        system->resetSystem();
        system->setAngle(10);
        system->setDuration(3);
    }
    run(1.0);
    for (auto* system : harness_.findAll<ParticleSystem>()) {
        EXPECT_EQ(system->getParticleCount(), 0u);
        // The empty system stays in the tree, so game code that holds a pointer to it still finds
        // it under its parent.
        EXPECT_EQ(system->getParent(), scene_);
    }
}

TEST_F(ParticleSystemTest, RadialListCirclesTheEmitterAndIgnoresGravity) {
    ParticleSystem* system = ParticleSystem::create("radial.plist");  // radius 100 +- 10 shrinking to 0
    system->setPosition(400, 300);
    scene_->addChild(system);
    run(0.2);
    const auto positions = worldPositions(*system);
    // 40 particles a second for 0.2 s give 8.
    ASSERT_EQ(positions.size(), 8u);
    for (const Vec2& p : positions) {
        // Spawned within 8 units of the emitter's centre; a radius shrinks by at most
        // 0.2 s / 1.25 s of itself so far.
        const float distance = p.distance({400, 300});
        // The shortest life shrinks fastest: 90 * (1 - 0.16) - 8 = 67.6. The upper limit is the
        // largest start radius plus the spawn offset, 118.
        EXPECT_GE(distance, 90 * (1 - 0.2f / 1.25f) - 8);
        EXPECT_LE(distance, 110 + 8);
    }
}

TEST_F(ParticleSystemTest, StopResetAndAngleAtRunTime) {
    ParticleSystem* system = ParticleSystem::create("still.plist");  // 10 a second, 2 s lives
    scene_->addChild(system);
    run(1.0);
    EXPECT_EQ(system->getParticleCount(), 10u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    run(0.5);
    EXPECT_EQ(system->getParticleCount(), 10u);  // stopped at once, the live ones go on
    system->resetSystem();
    system->setAngle(180);
    run(0.5);
    // The clock stands at 2.0 s and the oldest particle is 1.9 s old, so the ten from the first
    // cycle are still there beside five new ones.
    EXPECT_EQ(system->getParticleCount(), 15u);
    EXPECT_FLOAT_EQ(system->getAngle(), 180);
}

TEST_F(ParticleSystemTest, DurationSetBeforeRunningBoundsTheFirstCycle) {
    ParticleSystem* system = ParticleSystem::create("still.plist");
    // Set before the node joins the scene, so it governs the first cycle: 0.5 s * 10 = 5
    // particles, with none in the second half of the run.
    system->setDuration(0.5f);
    scene_->addChild(system);
    run(1.0);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_FALSE(system->isActive());
}

// expectedShift is the real world shift only where the parent moves. Where the emitter moves, the
// test uses it merely to tell zero from non-zero and works out the distance itself.
struct PositionTypeCase {
    ParticleSystem::PositionType type;
    bool moveParent;  // else the emitter itself moves
    Vec2 expectedShift;
};

// FREE particles follow neither node, GROUPED ones follow both, and RELATIVE ones follow the
// parent but not the emitter.
TEST_F(ParticleSystemTest, PositionTypesDecideWhetherParticlesFollow) {
    using PT = ParticleSystem::PositionType;
    const Vec2 move(100, -40);
    const PositionTypeCase cases[] = {
        {PT::FREE, false, {0, 0}},     {PT::FREE, true, {0, 0}},     {PT::GROUPED, false, move},
        {PT::GROUPED, true, move},     {PT::RELATIVE, false, {0, 0}}, {PT::RELATIVE, true, move},
    };
    for (const PositionTypeCase& c : cases) {
        eng::Node* holder = eng::Node::create();
        holder->setPosition(50, 60);
        // Rotation and scale make the holder's space differ from the world's. A shift applied in
        // the wrong space would otherwise go unnoticed.
        holder->setRotation(30);
        holder->setScale(1.5f);
        scene_->addChild(holder);
        ParticleSystem* system = ParticleSystem::create("still.plist");
        system->setPositionType(c.type);
        system->setPosition(200, 300);
        holder->addChild(system);
        run(0.5);
        // The particles of this list are at rest, so any change in world position comes from the
        // nodes.
        const auto before = worldPositions(*system);
        ASSERT_EQ(before.size(), 5u);
        eng::Node* moved = c.moveParent ? holder : static_cast<eng::Node*>(system);
        // For the emitter this step is in holder units: its length of about 107.7 becomes about
        // 161.6 in the world at scale 1.5, turned by the holder's rotation.
        moved->setPosition(moved->getPosition() + move);
        // The parent's move is in the scene's space; the emitter's in the rotated, scaled holder.
        const Vec2 shift = c.moveParent ? c.expectedShift
                                        : holder->convertToWorldSpace(system->getPosition()) -
                                              holder->convertToWorldSpace(system->getPosition() - move);
        const bool follows = !(c.expectedShift == Vec2(0, 0));
        run(0.1);  // a new particle is born; the old ones keep their places or follow
        const auto after = worldPositions(*system);
        // Guards the indexing below. Only 0.6 s of the 2 s lives have passed, so index i still
        // names the same particle in both lists.
        ASSERT_GE(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const Vec2 expected = follows ? before[i] + shift : before[i];
            EXPECT_NEAR(after[i].x, expected.x, 0.01f) << static_cast<int>(c.type) << " parent " << c.moveParent;
            EXPECT_NEAR(after[i].y, expected.y, 0.01f) << static_cast<int>(c.type) << " parent " << c.moveParent;
        }
        // Takes this case's system out of the scene, so it does not go on running through the
        // cases that follow.
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheEmitterWhateverItsPosition) {
    ParticleSystem* system = ParticleSystem::create("still.plist");
    system->setPosition(-5000, 9000);  // far off the screen
    scene_->addChild(system);
    // Being off the screen must not hold back emission: the full 5 particles are due, each at the
    // emitter's exact place.
    run(0.5);
    const auto positions = worldPositions(*system);
    ASSERT_EQ(positions.size(), 5u);
    for (const Vec2& p : positions) {
        EXPECT_NEAR(p.x, -5000, 0.01f);
        EXPECT_NEAR(p.y, 9000, 0.01f);
    }
}

TEST_F(ParticleSystemTest, AutoRemoveIsOffByDefault) {
    ParticleSystem* kept = ParticleSystem::create("still.plist");
    ParticleSystem* removed = ParticleSystem::create("still.plist");
    EXPECT_FALSE(kept->isAutoRemoveOnFinish());
    removed->setAutoRemoveOnFinish(true);
    // Removal from the scene drops the parent's reference. This one keeps the node alive, so its
    // parent can still be read afterwards.
    eng::RefPtr<ParticleSystem> holdRemoved(removed);
    for (ParticleSystem* s : {kept, removed}) {
        // Emission ends after 0.2 s with two particles, the later born at about 0.2 s and due to
        // die at about 2.2 s. The runs below stop at 2.0 s and 2.4 s, on either side of that.
        s->setDuration(0.2f);
        scene_->addChild(s);
    }
    run(2.0);
    EXPECT_EQ(removed->getParent(), scene_);  // its last particles still live
    run(0.4);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParent(), scene_);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(removed->isRunning());
}

TEST_F(ParticleSystemTest, ParticlesAdvanceOnlyWhileTheNodeRuns) {
    // The test holds its own reference because the node spends time outside the tree, both before
    // it is added and after it is removed.
    eng::RefPtr<ParticleSystem> system(ParticleSystem::create("still.plist"));
    run(0.5);  // not in the tree yet
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene_->addChild(system.get());
    run(0.5);
    EXPECT_EQ(system->getParticleCount(), 5u);
    system->pause();
    run(0.5);
    EXPECT_EQ(system->getParticleCount(), 5u);
    // Resumed before removal, so the next run tests being out of the tree by itself and not a
    // leftover pause.
    system->resume();
    system->removeFromParent();
    run(0.5);
    EXPECT_EQ(system->getParticleCount(), 5u);
    scene_->addChild(system.get());
    run(0.5);
    // The node has run for 1 s in all, in two halves. Time spent paused or detached neither
    // emitted particles nor aged them.
    EXPECT_EQ(system->getParticleCount(), 10u);
}

// A game update at priority 0 already sees this frame's particles.
class CountWatcher : public eng::Node {
public:
    ParticleSystem* system = nullptr;
    std::vector<std::size_t> seen;
    // Adds one entry per frame. The system pointer is used unchecked, so it must be set before the
    // first frame with this update scheduled.
    void update(float) override { seen.push_back(system->getParticleCount()); }
};

TEST_F(ParticleSystemTest, ParticlesAdvanceBeforeTheGamesUpdates) {
    auto* watcher = eng::create<CountWatcher>();
    scene_->addChild(watcher);
    // The watcher is added and scheduled before the system exists. The order of adding therefore
    // favours the watcher, and the result has to come from update priority.
    watcher->scheduleUpdate();
    ParticleSystem* system = ParticleSystem::create("still.plist");
    watcher->system = system;
    scene_->addChild(system);
    harness_.step(6);  // the first particle is due after 0.1 s
    ASSERT_EQ(watcher->seen.size(), 6u);
    // The particle is born in the sixth frame. Had the watcher run before the system, its last
    // entry would be 0.
    EXPECT_EQ(watcher->seen.back(), 1u);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

// Keeps the last queue the renderer executed.
class CapturingBackend : public test::StubBackend {
public:
    // Keeps a plain pointer and does not own the queue, which must outlive the backend.
    explicit CapturingBackend(eng::RenderQueue* out) : out_(out) {}
    const char* name() const override { return "capture"; }
    // Copies the whole queue over the last one, so a test sees the latest frame alone.
    std::size_t execute(const eng::RenderQueue& queue) override {
        *out_ = queue;
        return queue.ops.size();
    }

private:
    eng::RenderQueue* out_;
};

// Swaps in the capturing backend for the length of one test. The base constructor has finished by
// then, so the first step of the scene is not captured.
class ParticleDrawTest : public ParticleSystemTest {
protected:
    ParticleDrawTest() { eng::Renderer::setBackend(std::make_unique<CapturingBackend>(&queue_)); }
    // The destructor body runs before queue_ is destroyed, so the renderer lets go of the backend
    // while its pointer is still good.
    ~ParticleDrawTest() override { eng::Renderer::setBackend(nullptr); }
    // The returned pointers lead into queue_. The next executed frame overwrites it, so ops must
    // be fetched again after each run or step.
    std::vector<const eng::RenderOp*> triangleOps() const {
        std::vector<const eng::RenderOp*> out;
        for (const eng::RenderOp& op : queue_.ops)
            if (op.kind == eng::RenderOpKind::Triangles) out.push_back(&op);
        return out;
    }
    eng::RenderQueue queue_;
};

struct DrawCase {
    const char* plist;
    eng::BlendFunc listBlend;
    eng::BlendFunc drawnBlend;  // colours arrive premultiplied
};

TEST_F(ParticleDrawTest, QuadsCarryTheListsBlendPremultipliedColoursAndPlaces) {
    // The source factor becomes ONE in both rows, because the vertex colours have already been
    // multiplied by alpha. A source alpha factor would apply it twice.
    const DrawCase cases[] = {
        {"still.plist", eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, eng::BlendFunc::ALPHA_PREMULTIPLIED},
        {"spark.plist", eng::BlendFunc::ADDITIVE, {eng::blend::ONE, eng::blend::ONE}},
    };
    for (const DrawCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.plist);
        EXPECT_EQ(system->getBlendFunc(), c.listBlend) << c.plist;
        system->setPosition(300, 200);
        scene_->addChild(system);
        run(1.0);
        const auto ops = triangleOps();
        ASSERT_EQ(ops.size(), 1u) << c.plist;  // one batch for the whole pool
        EXPECT_EQ(ops[0]->blend, c.drawnBlend) << c.plist;
        EXPECT_NE(ops[0]->texture, 0u) << c.plist;
        EXPECT_EQ(ops[0]->texture, system->getTexture()->getName()) << c.plist;
        // Each particle is a quad of 4 vertices and two triangles of 3 indices. The 10 particles
        // of the first list give 40 and 60.
        EXPECT_EQ(ops[0]->vertexCount, 4 * system->getParticleCount()) << c.plist;
        EXPECT_EQ(ops[0]->indexCount, 6 * system->getParticleCount()) << c.plist;
        // The queue keeps the vertices of its ops in one array, so the loop starts at this op's
        // own offset.
        for (std::uint32_t v = ops[0]->firstVertex; v < ops[0]->firstVertex + ops[0]->vertexCount; ++v) {
            const eng::Color4B& col = queue_.vertices[v].color;
            // A premultiplied channel cannot exceed alpha. The second list keeps red at 1 while
            // alpha fades, so colours that were not multiplied would fail here.
            EXPECT_LE(col.r, col.a);
            EXPECT_LE(col.g, col.a);
            EXPECT_LE(col.b, col.a);
        }
        // Without this the next case would find two batches and fail its check for one.
        system->removeFromParent();
    }
}

TEST_F(ParticleDrawTest, NewbornParticleIsASquareOfItsSizeAtTheEmitter) {
    ParticleSystem* system = ParticleSystem::create("still.plist");  // size 24, no spin at birth
    system->setPosition(300, 200);
    scene_->addChild(system);
    harness_.step(6);  // the first particle is born in this frame
    const auto ops = triangleOps();
    ASSERT_EQ(ops.size(), 1u);
    ASSERT_EQ(ops[0]->vertexCount, 4u);
    const eng::Vertex* quad = &queue_.vertices[ops[0]->firstVertex];
    // Half the size on each side of (300, 200) gives 288 to 312 and 188 to 212. The order is lower
    // left, lower right, upper left, upper right.
    const Vec2 corners[4] = {{288, 188}, {312, 188}, {288, 212}, {312, 212}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(quad[k].position.x, corners[k].x, 1e-3f) << k;
        EXPECT_NEAR(quad[k].position.y, corners[k].y, 1e-3f) << k;
        // Alpha is still full, so multiplying by it changes nothing: 0.8 * 255 = 204 and 0.2 * 255
        // = 51.
        EXPECT_EQ(quad[k].color, (eng::Color4B{255, 204, 51, 255})) << k;
    }
}

TEST_F(ParticleDrawTest, NothingIsDrawnWithoutParticlesOrTexture) {
    // The two lists reach the empty result in different ways: the corrupt one has no particles,
    // while the other emits but has an empty texture.
    for (const char* plist : {"corrupt.plist", "notexture.plist"}) scene_->addChild(ParticleSystem::create(plist));
    ParticleSystem* stopped = ParticleSystem::create("still.plist");
    // Stopped before its first frame, so this system has a usable texture but no particles.
    stopped->stopSystem();
    scene_->addChild(stopped);
    run(0.5);
    EXPECT_TRUE(triangleOps().empty());
}

}  // namespace
