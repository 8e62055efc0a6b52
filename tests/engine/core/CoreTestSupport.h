/*
 * Gives the core tests a new director for each case, frames of fixed length, and nodes that record
 * what the engine does to them. A test builds its scenes with ProbeOf::make, advances time with
 * EngineTest::step and then compares the journal, whose entries read "name:event". Several probes
 * can share one journal, which is how the order of calls across scenes is checked. The journal and
 * the destroyed flag are borrowed pointers, so both must outlive the probe; it may live until the
 * director is reset or the pool is drained.
 */
#pragma once
// Shared pieces of the core tests: a fresh director per case, the log capture, and a probe node
// that writes its draws and life-cycle calls into a journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Log.h"
#include "support/LogCapture.h"
#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"

namespace coretest {

inline constexpr double kFrame = 1.0 / 60.0;

using LogCapture = ::test::LogCapture;

using Journal = std::vector<std::string>;

// The life-cycle overrides note the call before passing it to Base, so a parent's entry comes
// ahead of whatever Base does in that call.
template <class Base>
class ProbeOf : public Base {
public:
    static ProbeOf* make(const std::string& name, Journal* journal = nullptr, bool* destroyed = nullptr) {
        ProbeOf* p = eng::create<ProbeOf>();
        p->name = name;
        p->journal = journal;
        p->destroyed = destroyed;
        p->setName(name);
        return p;
    }
    ~ProbeOf() override {
        if (destroyed) *destroyed = true;
    }
    void draw(eng::Renderer&, const eng::Affine&, std::uint32_t) override { note("draw"); }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    // Only counts; Base::updateColor is not called.
    void updateColor() override { ++colorUpdates; }

    std::string name;
    Journal* journal = nullptr;
    bool* destroyed = nullptr;
    int colorUpdates = 0;

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(name + ":" + what);
    }
};

using Probe = ProbeOf<eng::Node>;
using ProbeScene = ProbeOf<eng::Scene>;

// Only the journal entries of one kind, e.g. every "draw".
inline std::vector<std::string> entries(const Journal& journal, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& e : journal) {
        // Splits at the last colon, so a name that has colons itself stays whole: "a:b:draw" gives
        // "a:b" for the kind "draw".
        const auto colon = e.rfind(':');
        if (e.substr(colon + 1) == kind) out.push_back(e.substr(0, colon));
    }
    return out;
}

inline bool contains(const Journal& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::resetInstance(); }
    void TearDown() override {
        eng::Director::resetInstance();
        // Drained after the reset, so that objects the reset leaves in the pool go too, while the
        // fixture's members still exist.
        eng::AutoreleasePool::drain();
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(kFrame);
    }

    LogCapture logs;
};

}  // namespace coretest
