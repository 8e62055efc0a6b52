// Update and draw of one 60-bone, 200-slot skeleton with a running animation (every bone
// keyed for rotation, a third also for translation and scale; a colour key on every fifth
// slot; 40 of the slots are meshes weighted over two bones). Time is per skeleton; the
// bones_per_us counter is bones posed per microsecond.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "eng/Atlas.h"
#include "eng/Director.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"
#include "eng/SkeletonJson.h"
#include "eng/SkeletonNode.h"
#include "eng/Texture2D.h"

namespace {

constexpr int kBones = 60;
constexpr int kSlots = 200;
constexpr int kMeshEvery = 5;  // every fifth slot is a weighted mesh
constexpr float kFrame = 1.0f / 60;

// Writes the whole skeleton as JSON text. Everything refers to everything else by name or by
// position in the bones array, so the names built here, the attachment key "a" and the animation
// name "run" must agree with each other and with runningNode.
std::string skeletonJson() {
    using nlohmann::ordered_json;
    ordered_json bones = ordered_json::array(), slots = ordered_json::array(), attachments = ordered_json::object();
    ordered_json boneKeys = ordered_json::object(), slotKeys = ordered_json::object();
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        ordered_json bone = {{"name", name}, {"x", 10}, {"rotation", (i * 7) % 30}};
        // Gives a binary tree: bones 1 and 2 hang from b0, and bone 59 hangs from b29. The
        // parent's index is lower than the child's, so each parent is listed before its children.
        if (i > 0) bone["parent"] = "b" + std::to_string((i - 1) / 2);
        bones.push_back(bone);
        // Rotation returns to 0 at 1 s, so the looped animation has no jump there. The curve
        // numbers on the first key make that stretch eased rather than linear.
        ordered_json keys = {{"rotate", {{{"time", 0}, {"angle", 0}, {"curve", 0.25}, {"c3", 0.75}},
                                         {{"time", 0.5}, {"angle", 20}}, {{"time", 1}, {"angle", 0}}}}};
        if (i % 3 == 0) {
            keys["translate"] = {{{"time", 0}, {"x", 0}}, {{"time", 1}, {"x", 5}, {"y", 2}}};
            keys["scale"] = {{{"time", 0}, {"x", 1}, {"curve", "stepped"}}, {{"time", 0.5}, {"x", 1.2}}};
        }
        boneKeys[name] = keys;
    }
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "s" + std::to_string(i);
        // 200 slots over 60 bones: bones 0 to 19 carry four slots each and the rest three.
        const int bone = i % kBones;
        slots.push_back({{"name", name}, {"bone", "b" + std::to_string(bone)}, {"attachment", "a"}});
        if (i % kMeshEvery == 0) {
            const int other = (bone + 1) % kBones;
            ordered_json v = ordered_json::array();
            const float corners[4][2] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
            // One corner is eight numbers: the bone count, then bone index, x, y and weight for
            // each of the two bones, the weights adding up to 1. Slot 55, for example, is tied to
            // bones 55 and 56. Four corners give 32 numbers against 8 uvs, and that difference
            // marks a mesh as weighted in this format.
            for (const auto& c : corners) v.insert(v.end(), {2, bone, c[0], c[1], 0.5, other, c[0], c[1], 0.5});
            attachments[name] = {{"a", {{"type", "mesh"}, {"path", "img"}, {"uvs", {0, 1, 1, 1, 1, 0, 0, 0}},
                                        {"triangles", {0, 1, 2, 2, 3, 0}}, {"hull", 4}, {"vertices", v}}}};
        } else {
            attachments[name] = {{"a", {{"path", "img"}, {"x", 4}, {"width", 16}, {"height", 16}, {"rotation", 10}}}};
        }
        // Remainder 1 never meets the meshes' remainder 0, so the 40 colour-keyed slots are all
        // plain images.
        if (i % 5 == 1) slotKeys[name] = {{"color", {{{"time", 0}, {"color", "ffffffff"}}, {{"time", 1}, {"color", "ff808080"}}}}};
    }
    const ordered_json root = {
        {"skeleton", {{"spine", "3.8.99"}}},
        {"bones", bones},
        {"slots", slots},
        {"skins", {{{"name", "default"}, {"attachments", attachments}}}},
        {"animations", {{"run", {{"bones", boneKeys}, {"slots", slotKeys}}}}},
    };
    return root.dump();
}

// Builds the data on the first call and shares it between the benchmarks, so parsing happens once
// and outside the timed loops. A null result is kept too: a failed load is not tried again.
std::shared_ptr<const eng::SkeletonData> benchData() {
    static std::shared_ptr<const eng::SkeletonData> data = [] {
        // The region name "img" is the path that the attachments in skeletonJson ask for.
        auto parsed = eng::parseAtlas("page.png\nsize: 64, 64\nimg\n  bounds: 0, 0, 16, 16\n");
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
        auto* page = new eng::Texture2D();
        page->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, 64, 64, eng::Size(64, 64));
        auto atlas = std::make_shared<eng::Atlas>(parsed.atlas, std::vector<eng::Texture2D*>{page});
        // Gives up the reference that came with new, and only after the atlas has been handed the
        // page.
        page->release();
        return eng::readSkeletonJson(skeletonJson(), atlas, 1).data;
    }();
    return data;
}

// Returns a node with one extra reference, which the caller must release, or null when the data
// did not load.
eng::SkeletonNode* runningNode() {
    if (!benchData()) return nullptr;
    eng::SkeletonNode* node = eng::SkeletonNode::createWithData(benchData());
    node->retain();
    node->setAnimation(0, "run", true);
    return node;
}

void reportRates(benchmark::State& state) {
    // kIsRate divides by the elapsed seconds, so at 6 us an iteration the figure is 60 / 6 = 10.
    state.counters["bones_per_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBones / 1e6, benchmark::Counter::kIsRate);
}

void BM_SkeletonUpdate(benchmark::State& state) {
    eng::SkeletonNode* node = runningNode();
    if (!node) return state.SkipWithError("the benchmark skeleton does not load");
    for (auto _ : state) {
        node->update(kFrame);
        // Reading a result of the pose keeps the compiler from dropping the work that led to it.
        benchmark::DoNotOptimize(node->getSkeleton().bones().back().worldX);
    }
    reportRates(state);
    // Pairs with the retain in runningNode. The drain then lets go of what the pool still holds.
    node->release();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_SkeletonUpdate)->Unit(benchmark::kMicrosecond);

void BM_SkeletonDraw(benchmark::State& state) {
    eng::SkeletonNode* node = runningNode();
    if (!node) return state.SkipWithError("the benchmark skeleton does not load");
    // Poses the skeleton once before timing, so the loop draws one unchanging pose and measures no
    // animation work.
    node->update(kFrame);
    eng::Renderer& renderer = *eng::Director::getInstance()->getRenderer();
    for (auto _ : state) {
        renderer.beginFrame();
        node->draw(renderer, eng::Affine::identity(), 0);
        renderer.endFrame();
    }
    node->release();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_SkeletonDraw)->Unit(benchmark::kMicrosecond);

void BM_SkeletonUpdateAndDraw(benchmark::State& state) {
    eng::SkeletonNode* node = runningNode();
    if (!node) return state.SkipWithError("the benchmark skeleton does not load");
    eng::Renderer& renderer = *eng::Director::getInstance()->getRenderer();
    for (auto _ : state) {
        node->update(kFrame);
        renderer.beginFrame();
        node->draw(renderer, eng::Affine::identity(), 0);
        renderer.endFrame();
    }
    reportRates(state);
    node->release();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_SkeletonUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
