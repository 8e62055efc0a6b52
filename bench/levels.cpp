// One frame of each level mid-play, headless (update and draw, 1024 x 768), with and without
// GL. The bath: the shower held over the face in step 4, its spray running, the girl in her
// shower clip, the flowers bobbing; and its end, the tub draining under the big burst. The
// hair: the shower held over the foam, spraying; and the germ popup open, five germs
// wandering over it. The card: a text being written by the pencil with a chosen picture
// wobbling in its panel; and its completion, the big burst with the done button pulsing.
// The popcorn: the machine mid-pop, the pieces jumping and the bucket filling; the flavour
// machine pouring into the bucket. The eating scene under the big burst, both characters
// eating. The makeup: the hair category open, its thumbnails and every shine twinkling, a hue
// on the new hair; and its celebration, the big burst with the thanks and the done button pulsing.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/Classes/support/LevelDriver.h"
#include "care/BathView.h"
#include "care/HairViewTables.h"
#include "care/Hair_view.h"
#include "eng/Harness.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopCorn_Icecream_EatViewTables.h"
#include "food/PopupCornView.h"
#include "food/PopupCornViewTables.h"
#include "shell/Globals.h"
#include "shell/Story_view.h"
#include "studio/Phase1_CardView.h"
#include "studio/Phase2_MakeupView.h"

namespace {

using eng::Vec2;

eng::harness::Options headless(const char* renderer) {
    eng::harness::Options options;
    options.resources = BENCH_ASSET_DIR;
    options.renderer = renderer;
    return options;
}

void launchGlobals() {
    resetGlobals();
    isIphone5 = true;
    I5_Width = 132;
    BtnScaleY = 0.8f;
}

// The bath after its story, played through `steps` of its washing steps.
std::unique_ptr<leveldriver::LevelDriver> bathAfter(eng::harness::Harness& h, int steps) {
    h.runScene(BathView::createScene());
    h.step();
    auto* bath = h.find<BathView>();
    static_cast<Story_view*>(bath->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.step(2);
    auto drive = std::make_unique<leveldriver::LevelDriver>(h, bath);
    leveldriver::LevelDriver& d = *drive;
    struct Play {
        Vec2 pick, target;
        int moves;
        double wait;
    };
    const Play plays[] = {
        {{799, 184}, {430, 380}, 4, 3.5},   {{204, 696}, {430, 380}, 4, 2.6},   {{972, 131}, {600, 380}, 100, 1.5},
        {{180, 30}, {470, 280}, 100, 0.3},  {{180, 30}, {480, 400}, 100, 1.5},  {{864, 340}, {565, 660}, 4, 1.0},
    };
    for (int i = 0; i < steps && i < 6; ++i) {
        d.pick(plays[i].pick);
        d.rub(plays[i].target, plays[i].moves);
        d.release();
        h.advance(plays[i].wait);
    }
    return drive;
}

void bathShowering(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = bathAfter(h, 3);
    drive->pick({180, 30});
    drive->rub({470, 280}, 20);  // the mask a fifth rinsed, the spray running
    h.advance(1.0);
    for (auto _ : state) h.step();
    drive->release();
}

void bathEnd(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = bathAfter(h, 0);
    BathView* bath = h.find<BathView>();
    // The tub drained at once: the end's flowers, water and big burst, without the steps.
    bath->trayTool(BathView::TrayTap)->setOpacity(255);
    drive->tap({31, 378});
    h.advance(1.1);
    for (auto _ : state) h.step();  // 120 frames: the 4 s before the return are not used up
}

// The hair after its story, played through `steps` of its steps (shampoo, shower, blower, the
// comb up to the germ popup at rest), each tool rubbed over its targets as a player does.
std::unique_ptr<leveldriver::LevelDriver> hairAfter(eng::harness::Harness& h, int steps) {
    h.runScene(Hair_view::createScene());
    h.step();
    auto* hair = h.find<Hair_view>();
    static_cast<Story_view*>(hair->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advance(3.7);
    auto drive = std::make_unique<leveldriver::LevelDriver>(h, hair);
    leveldriver::LevelDriver& d = *drive;
    // The finger over bubble k (bubble 7 from below, out of bubble 6's square) or drop k.
    const auto bubble = [](int k) {
        const Vec2 p = hair::kBubblePoints[k - 1];
        return k == 7 ? Vec2(p.x, p.y - 29) : p;
    };
    const auto play = [&](Vec2 pick, int targets, auto&& at, int moves) {
        d.pick(pick);
        for (int k = 1; k <= targets; ++k) d.rub(at(k), moves);
        d.release();
        h.advance(2.2);
    };
    if (steps > 0) play(hair::kTools[0].home, 8, bubble, 9);
    if (steps > 1) play(Vec2(0, 60), 8, [&](int k) { return bubble(k) + Vec2(150, -50); }, 9);
    if (steps > 2) play(hair::kTools[hair::kBlowerTool].home, 4, [](int k) { return hair::kDropPoints[k - 1] + Vec2(225, -135); }, 12);
    if (steps > 3) {
        d.pick(hair::kTools[hair::kCombTool].home);
        d.moveTo({600, 500});
        d.release();
        h.advance(1.7);
    }
    return drive;
}

void hairShowering(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = hairAfter(h, 1);
    drive->pick({0, 60});
    drive->rub({574, 587}, 4);  // bubble 1 partly washed, the spray running
    h.advance(1.0);
    if (!h.find<Hair_view>()->holding() || h.find<Hair_view>()->currentStep() != hair::kShower)
        state.SkipWithError("the shower is not in hand");
    for (auto _ : state) h.step();
    drive->release();
}

void hairGerms(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = hairAfter(h, 4);
    if (!h.find<Hair_view>()->germPopupOpen()) state.SkipWithError("the germ popup is not open");
    for (auto _ : state) h.step();
}

// The card after its story. Its panels sit 130 left of the card's origin while open, so a
// point (x, y) of a panel is (x - 130, y) on the card.
std::unique_ptr<leveldriver::LevelDriver> cardAfterStory(eng::harness::Harness& h) {
    h.runScene(Phase1_CardView::createScene());
    h.step();
    auto* card = h.find<Phase1_CardView>();
    static_cast<Story_view*>(card->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.step(2);
    return std::make_unique<leveldriver::LevelDriver>(h, card);
}

constexpr Vec2 kCardButtons[8] = {{}, {-62, 647}, {-59, 548}, {-67, 439}, {-51, 338}, {-59, 239}, {-56, 149}, {-68, 81}};
constexpr Vec2 kCardPanelDone{70, 700};

void cardWriting(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = cardAfterStory(h);
    drive->tap(kCardButtons[1]);
    h.advance(1.1);
    drive->tap({-52, 537});  // picture 2, wobbling from now on
    h.advance(0.6);
    drive->tap(kCardPanelDone);
    h.advance(1.1);
    drive->tap(kCardButtons[2]);
    h.advance(1.1);
    drive->tap({-42, 606});  // text 1: the pencil writes, the text is uncovered over 3 s
    if (!h.find<Phase1_CardView>()->textReveal) state.SkipWithError("no text is being written");
    for (auto _ : state) h.step();  // 120 frames: inside the 2.4 s of writing
}

void cardComplete(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = cardAfterStory(h);
    for (int l = 1; l <= 7; ++l) {
        drive->tap(kCardButtons[l]);
        h.advance(1.1);
        drive->tap(kCardPanelDone);
        h.advance(1.1);
    }
    h.advance(0.1);  // the big burst has started, the done button pulses
    if (!h.find<Phase1_CardView>()->isComplete) state.SkipWithError("the card is not complete");
    for (auto _ : state) h.step();
}

// The popcorn scene after its story, its first second's input lock over.
std::unique_ptr<leveldriver::LevelDriver> popcornAfterStory(eng::harness::Harness& h) {
    h.runScene(PopupCornView::createScene());
    h.step();
    auto* popcorn = h.find<PopupCornView>();
    static_cast<Story_view*>(popcorn->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advance(1.1);
    return std::make_unique<leveldriver::LevelDriver>(h, popcorn);
}

void popcornPopping(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = popcornAfterStory(h);
    drive->tap({525, 256});  // the On button: forty pieces pop over 8 s
    h.advance(2.0);
    drive->tap({714, 494});  // the drop part: a pop step every 0.15 s for 5 s
    h.advance(1.0);
    if (h.find<PopupCornView>()->popCount() == 0) state.SkipWithError("no pop step has run");
    for (auto _ : state) h.step();  // 120 frames: inside both runs
}

void popcornPour(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = popcornAfterStory(h);
    drive->tap({714, 494});
    h.advance(5.95 + 2.1);
    drive->tap(popcorn::kFlavours[3].dispenser);
    h.advance(1.1);
    drive->pick(popcorn::kBucketHome);
    drive->moveTo(popcorn::kFlavours[3].dispenser + Vec2(0, -225));
    drive->release();
    h.advance(0.3);  // pouring: the sprinkle running, the flavour fading in
    if (!h.find<PopupCornView>()->sprinkleNode()) state.SkipWithError("nothing pours");
    for (auto _ : state) h.step();  // 120 frames: inside the 2 s pour
}

void eatingBurst(benchmark::State& state, const char* renderer) {
    launchGlobals();
    Is_Popcorn_Or_Icecream = 1;
    Which_Popcorn_Flavor_Selected = 2;
    eng::harness::Harness h(headless(renderer));
    h.runScene(PopCorn_Icecream_EatView::createScene());
    h.step();
    auto* eating = h.find<PopCorn_Icecream_EatView>();
    leveldriver::LevelDriver d(h, eating);
    const auto& treat = eating::kTreats[eating::kPopcorn];
    for (int n = 0; n < 2; ++n) {
        d.pick(treat.homes[static_cast<std::size_t>(n)]);
        const eng::Rect& zone = treat.zones[static_cast<std::size_t>(n)];
        d.stroke(Vec2(zone.getMidX(), zone.getMidY()), 4);
        d.release();
    }
    h.advance(1.1);  // the big burst has started, both eating
    if (eating->character(2)->getTag() != static_cast<int>(eating::kFedTag))
        state.SkipWithError("the boy is not fed");
    for (auto _ : state) h.step();  // 60 frames: before the fade at 2.5 s
}

// The makeup level after its story; points in its layer's space.
Phase2_MakeupView* makeupAfterStory(eng::harness::Harness& h) {
    h.runScene(Phase2_MakeupView::createScene());
    h.step();
    auto* makeup = h.find<Phase2_MakeupView>();
    static_cast<Story_view*>(makeup->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.step(2);
    return makeup;
}

constexpr Vec2 kMakeupButtons[2] = {{362, 70}, {662, 70}};  // the bottom page's two categories
constexpr Vec2 kMakeupBottomNext{862, 70};
constexpr Vec2 kMakeupFirstThumbnail{-72, 584};

// Category c from bottom page c / 2 (the page already shown), and its first item.
void makeupChoose(leveldriver::LevelDriver& drive, eng::harness::Harness& h, int category) {
    drive.tap(kMakeupButtons[category % 2]);
    h.advance(0.6);
    drive.tap(kMakeupFirstThumbnail);
    h.advance(0.6);
}

void makeupHair(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto* makeup = makeupAfterStory(h);
    leveldriver::LevelDriver drive(h, makeup);
    drive.tap(kMakeupBottomNext);
    h.advance(1.1);
    makeupChoose(drive, h, 3);
    makeup->hueSlider->setValue(2.5f);
    if (SetHair != 0 || SetColorHair != 2.5f) state.SkipWithError("no hair with a hue");
    for (auto _ : state) h.step();
}

void makeupCelebration(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto* makeup = makeupAfterStory(h);
    leveldriver::LevelDriver drive(h, makeup);
    for (int c = 0; c < 8; ++c) {
        if (c > 0 && c % 2 == 0) {
            drive.tap(kMakeupBottomNext);
            h.advance(1.1);
        }
        h.advance(2.0);  // past the voice lock, so each choice is praised
        makeupChoose(drive, h, c);
    }
    if (makeup->usedFlags[0] != 2) state.SkipWithError("no celebration");
    for (auto _ : state) h.step();  // 60 frames: the big burst of the eighth choice
}

}  // namespace

BENCHMARK_CAPTURE(bathShowering, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bathShowering, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bathEnd, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(bathEnd, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(hairShowering, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hairShowering, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hairGerms, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hairGerms, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cardWriting, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(cardWriting, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(cardComplete, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(cardComplete, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(popcornPopping, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(popcornPopping, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(popcornPour, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(popcornPour, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(eatingBurst, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(eatingBurst, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(makeupHair, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(makeupHair, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(makeupCelebration, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(makeupCelebration, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(60);
