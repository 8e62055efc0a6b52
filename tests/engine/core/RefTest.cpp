// Reference counts and the deferred-release pool.
#include <cstring>
#include <type_traits>

#include "CoreTestSupport.h"
#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Scheduler.h"

namespace {

using namespace coretest;

// Counted objects have one identity: shared by reference, never copied or moved.
static_assert(!std::is_copy_constructible_v<eng::Ref> && !std::is_copy_assignable_v<eng::Ref>);
static_assert(!std::is_move_constructible_v<eng::Ref> && !std::is_move_assignable_v<eng::Ref>);
// Handles copy (one more reference) and move without failing (the reference changes hands).
static_assert(std::is_copy_constructible_v<eng::RefPtr<eng::Ref>> && std::is_copy_assignable_v<eng::RefPtr<eng::Ref>>);
static_assert(std::is_nothrow_move_constructible_v<eng::RefPtr<eng::Ref>> &&
              std::is_nothrow_move_assignable_v<eng::RefPtr<eng::Ref>>);
static_assert(std::is_nothrow_swappable_v<eng::RefPtr<eng::Ref>>);

// Reports its destruction through a flag outside itself, since a test cannot ask a destroyed
// object. The flag has to outlive the object; a null pointer means nobody wants to know.
class Counted : public eng::Ref {
public:
    explicit Counted(bool* gone = nullptr) : gone_(gone) {}
    ~Counted() override {
        if (gone_) *gone_ = true;
    }
    // The argument given to eng::create arrives here, so a test can choose a failing set-up.
    bool init(bool succeed = true) { return succeed; }

private:
    bool* gone_;
};

class Handing : public eng::Ref {
public:
    // Hands a new object to the pool from its destructor, as a node releasing a child may.
    explicit Handing(bool* laterGone) : laterGone_(laterGone) {}
    // When the pool destroys this object, the destructor runs in the middle of a drain, and the
    // new object joins the pool at that moment.
    ~Handing() override { (new Counted(laterGone_))->autorelease(); }

private:
    bool* laterGone_;
};

TEST(RefTest, CreateHandsTheObjectToThePoolWhichReleasesItOnce) {
    // The pool is shared by the whole process. Emptying it first makes the sizes below count this
    // test's objects alone.
    eng::AutoreleasePool::drain();
    Counted* kept = eng::create<Counted>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(eng::AutoreleasePool::size(), 1u);
    // Brings the count to 2, so the drain's single release leaves 1 and the object can still be
    // looked at.
    kept->retain();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "the pool releases exactly once";
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
    bool gone = false;
    // A plain new starts with a count of 1, and autorelease gives that one reference to the pool,
    // so the drain brings it to 0.
    auto* unkept = new Counted(&gone);
    unkept->autorelease();
    eng::AutoreleasePool::drain();
    EXPECT_TRUE(gone) << "an object nobody retained is destroyed at the drain";
    // Gives back the reference taken by retain above; the pool no longer holds one.
    kept->release();
}

TEST(RefTest, CreateWithFailingInitGivesNull) {
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::create<Counted>(false), nullptr);
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
}

// The first drain destroys the Handing object, whose destructor adds a Counted. That one must stay
// in the pool, size 1, until the second drain.
TEST(RefTest, ObjectsHandedOverDuringADrainWaitForTheNextOne) {
    eng::AutoreleasePool::drain();
    bool laterGone = false;
    (new Handing(&laterGone))->autorelease();
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(laterGone);
    EXPECT_EQ(eng::AutoreleasePool::size(), 1u);
    eng::AutoreleasePool::drain();
    EXPECT_TRUE(laterGone);
}

TEST(RefTest, RefPtrHoldsAReference) {
    bool gone = false;
    // This object never enters the pool, so the test itself owns the first reference and must
    // release it at the end.
    auto* object = new Counted(&gone);
    {
        eng::RefPtr<Counted> a(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        eng::RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // A move hands over b's reference, so the count stays at 3 and b is left empty. When the
        // scope ends, b and c have nothing to release and only a lowers the count, from 2 to 1.
        eng::RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        c.reset();
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_TRUE(gone);
}

class PoolTest : public EngineTest {};

TEST_F(PoolTest, TheFrameDrainsThePoolAfterDrawing) {
    bool gone = false;
    // The returned pointer is dropped: the pool holds the only reference, and the end of the frame
    // takes it.
    Probe::make("loose", nullptr, &gone);
    EXPECT_FALSE(gone);
    step();
    EXPECT_TRUE(gone);
}

TEST_F(PoolTest, AParentKeepsItsChildrenAndReleasesThemWithItself) {
    bool parentGone = false, childGone = false;
    Probe* parent = Probe::make("parent", nullptr, &parentGone);
    // Keeps the parent past the pool's release in the step. The child has no such extra reference,
    // so after the step it lives through its parent alone, and releasing the parent must destroy
    // both.
    parent->retain();
    parent->addChild(Probe::make("child", nullptr, &childGone));
    step();
    EXPECT_FALSE(childGone);
    parent->release();
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

// --- Create, and what keeps a scene or frees a target -------------------------------------

// Memory comes out of its allocator full of garbage, so only value-initialisation zeroes it.
class Garbage : public eng::Ref {
public:
    // Fills the block with non-zero bytes before any constructor runs, so a member that was not
    // zeroed shows up as garbage instead of passing by luck.
    static void* operator new(std::size_t size) {
        void* memory = ::operator new(size);
        std::memset(memory, 0xAB, size);
        return memory;
    }
    static void operator delete(void* memory) { ::operator delete(memory); }
    ~Garbage() override { ++destroyed; }
    bool init(bool succeed = true) { return succeed; }

    // These members have no initialisers and the class has no constructor of its own. Adding a
    // constructor would switch off the zeroing that value-initialisation does first, and
    // initialisers would hide whether it happened.
    int count;
    float scale;
    void* pointer;
    bool flag;
    double time;
    // Static, so it can be read after the object is gone. It adds up over all tests, so those that
    // check it set it to 0 first.
    static inline int destroyed = 0;
};

TEST(CreateRuleTest, CreateValueInitialisesEveryMember) {
    eng::AutoreleasePool::drain();
    Garbage* made = eng::create<Garbage>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 0);
    EXPECT_EQ(made->scale, 0.0f);
    EXPECT_EQ(made->pointer, nullptr);
    EXPECT_FALSE(made->flag);
    EXPECT_EQ(made->time, 0.0);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    eng::AutoreleasePool::drain();
}

TEST(CreateRuleTest, AFailedInitDestroysTheObject) {
    eng::AutoreleasePool::drain();
    Garbage::destroyed = 0;
    EXPECT_EQ(eng::create<Garbage>(false), nullptr);
    EXPECT_EQ(Garbage::destroyed, 1) << "destroyed at once, not left to the pool";
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
}

// Never null: whatever the set-up reports, the value-initialised object goes to the pool.
TEST(CreateRuleTest, NeverNullKeepsTheObjectOfAFailedSetUp) {
    eng::AutoreleasePool::drain();
    Garbage::destroyed = 0;
    // The set-up fails here, and still the object must come back alive with one entry in the pool,
    // where eng::create would destroy it and give null.
    Garbage* kept = eng::createNeverNull<Garbage>([](Garbage& g) { return g.init(false); });
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->count, 0);
    EXPECT_EQ(kept->pointer, nullptr);
    EXPECT_EQ(Garbage::destroyed, 0);
    EXPECT_EQ(eng::AutoreleasePool::size(), 1u);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(Garbage::destroyed, 1) << "released by the pool";
}

class RetainRuleTest : public EngineTest {};

TEST_F(RetainRuleTest, TheDirectorKeepsThePendingSceneThroughAPoolDrain) {
    bool gone = false;
    director()->runWithScene(ProbeScene::make("A"));
    step();
    // Nothing in the test retains B, so its life hangs on what replaceScene holds.
    ProbeScene* b = ProbeScene::make("B", nullptr, &gone);
    director()->replaceScene(b);
    eng::AutoreleasePool::drain();  // a drain before the swap: only the director holds B
    EXPECT_FALSE(gone);
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(RetainRuleTest, ADestroyedTargetLeavesNothingBehindInTheScheduler) {
    bool gone = false;
    Probe* node = Probe::make("node", nullptr, &gone);
    node->schedule([](float) {}, 0, "tick");
    node->scheduleOnce([](float) {}, 1.0f, "once");
    node->scheduleUpdate();
    node->runAction(eng::MoveBy::create(1.0, {10, 0}));
    // Serves only as a key for the lookups after the node is destroyed; it must not be followed
    // from then on.
    const eng::Node* address = node;
    ASSERT_TRUE(director()->getScheduler()->isScheduled("tick", address));
    ASSERT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(address), 1u);
    step();  // nobody kept it: destroyed at the drain
    ASSERT_TRUE(gone);
    // A later node at the same address must not inherit any of it.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("tick", address));
    EXPECT_FALSE(director()->getScheduler()->isScheduled("once", address));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(address), 0u);
}

}  // namespace
