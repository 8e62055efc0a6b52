// One frame of each level mid-play, headless (update and draw, 1024 x 768), with and without
// GL, and the heavier moments a level has.
// The bath: the shower held over the face in step 4, its spray running, the girl in her
// shower clip, the flowers bobbing; and its end, the tub draining under the big burst. The
// hair: the shower held over the foam, spraying; and the germ popup open, five germs
// wandering over it. The card: a text being written by the pencil with a chosen picture
// wobbling in its panel; and its completion, the big burst with the done button pulsing.
// The popcorn: the machine mid-pop, the pieces jumping and the bucket filling; the flavour
// machine pouring into the bucket. The eating scene under the big burst, both characters
// eating. The car: tool 1 rubbing the rust (a move every frame); the wire popup with an end in
// hand (its six sparks emitting, parked or not); and the frame a popup is built in. The
// canteen: the room's three playlists voicing with the guitar looping; and the close-up's end,
// the big burst over the talking pair. The outing: the night sweep mid-stroke; the day beach
// during the kiss; and the photo's capture.
// The ice cream: the whisk stirring the pan over the flickering fire with the stove's loop;
// and the pan pouring into the cream bowl, its grouped stream and the bowl's fill. The
// dress-up: one thumbnail tap's slot rule, and a frame of the zoomed girl. The nails: the
// hand zoomed onto the middle nail with a pattern, a bracelet and rings, a colour chosen; a
// painting move over that nail with all five painters listening; and an apply-all copying it
// to the other four (the last two with GL only: without it nothing paints). The makeup: the
// hair category open, its thumbnails and every shine twinkling, a hue on the new hair; and its
// celebration, the big burst with the thanks and the done button pulsing.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/Classes/food/IceCreamRecipe.h"
#include "../tests/Classes/support/LevelDriver.h"
#include "care/BathView.h"
#include "care/HairViewTables.h"
#include "care/Hair_view.h"
#include "care/Spa_View.h"
#include "eng/Harness.h"
#include "eng/Random.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "food/Canteen_view.h"
#include "food/IceCreamView.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopCorn_Icecream_EatViewTables.h"
#include "food/PopupCornView.h"
#include "food/PopupCornViewTables.h"
#include "food/canteen_zoom.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "outing/OutingView.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/Story_view.h"
#include "studio/DressupView.h"
#include "studio/NailView.h"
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

// The spa after its story, a hand mask in hand over the face: a frame while it rubs (a short
// move a frame, stamps and the immediate render included); one move event of a long fast
// stroke, 600 units, so 600 stamps; and the re-bake a second hand mask's pick makes once the
// mask texture is filled (two passes through a temporary window-sized texture).
struct SpaPlay {
    std::unique_ptr<leveldriver::LevelDriver> drive;
    Spa_View* spa;
};

SpaPlay spaAfterStory(eng::harness::Harness& h) {
    h.runScene(Spa_View::createScene());
    h.step();
    auto* spa = h.find<Spa_View>();
    static_cast<Story_view*>(spa->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.step(2);
    return {std::make_unique<leveldriver::LevelDriver>(h, spa), spa};
}

// Hand mask `icon` (0 to 2) picked at its place on page 0.
void spaPickHandMask(SpaPlay& play, int icon) {
    eng::Sprite* node = play.spa->icon(icon);
    play.drive->pick(play.spa->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())));
}

void spaRubbing(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    SpaPlay play = spaAfterStory(h);
    spaPickHandMask(play, 0);
    play.drive->moveTo({540, 450});
    if (play.spa->currentTool() != 1) state.SkipWithError("the hand mask is not in hand");
    int k = 0;
    for (auto _ : state) play.drive->moveTo({540.0f + static_cast<float>(k++ % 8), 450});
    play.drive->release();
}

void spaLongStroke(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    SpaPlay play = spaAfterStory(h);
    spaPickHandMask(play, 0);
    play.drive->moveTo({200, 450});
    if (play.spa->currentTool() != 1) state.SkipWithError("the hand mask is not in hand");
    bool right = true;
    for (auto _ : state) {
        play.drive->moveTo({right ? 950.0f : 200.0f, 450});  // 600 window units each way
        right = !right;
    }
    play.drive->release();
}

void spaRebakePick(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    SpaPlay play = spaAfterStory(h);
    spaPickHandMask(play, 0);
    play.drive->stroke({540, 450}, 10);
    play.drive->release();
    if (!play.spa->maskFilled()) state.SkipWithError("the mask texture is not filled");
    spaPickHandMask(play, 1);
    // The bake the pick makes, again and again with the second hand mask in hand.
    for (auto _ : state) play.spa->setMask();
    play.drive->release();
}

// The car after its story, grown into place.
std::unique_ptr<leveldriver::LevelDriver> carAfterStory(eng::harness::Harness& h) {
    h.runScene(CarView::createScene());
    h.step();
    auto* car = h.find<CarView>();
    static_cast<Story_view*>(car->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advance(1.0);
    return std::make_unique<leveldriver::LevelDriver>(h, car);
}

Vec2 carToolHome(const CarView& car, int tool) { return car.toolHomes[static_cast<std::size_t>(tool - 1)]; }

void carPolishing(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = carAfterStory(h);
    auto* car = h.find<CarView>();
    drive->pick(carToolHome(*car, car::kRustTool));
    h.advance(0.25);
    drive->rub({572, 365}, 20);  // the dust flying, the sound throttled; 103 hits still to go
    int i = 0;
    for (auto _ : state) drive->moveTo(Vec2(572.0f + static_cast<float>(i++ % 2), 365));
    if (car->rustPolished) state.SkipWithError("the polish finished during the run");
    drive->release();
}

// Tool 4 dropped on the wire: the popup open, the blue left end in hand.
void carWireEndHeld(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = carAfterStory(h);
    auto* car = h.find<CarView>();
    drive->pick(carToolHome(*car, car::kWireTool));
    h.advance(0.25);
    drive->stroke({615, 343}, 4);
    drive->release();
    h.advance(1.5);
    drive->pick(car::kWires[0].left.handle);
    drive->stroke({400, 300}, 3);
    if (car->heldLeftEnd != 1) state.SkipWithError("no wire end in hand");
    for (auto _ : state) h.step();
    drive->release();
}

// The frame a popup is built in (its builder and one frame), the popup removed between runs.
void carPopupBuilt(benchmark::State& state, const char* renderer, void (CarView::*build)()) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = carAfterStory(h);
    auto* car = h.find<CarView>();
    h.advance(1.5);  // the back key works from 2.0 s on
    for (auto _ : state) {
        (car->*build)();
        h.step();
        state.PauseTiming();
        car->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
        h.step();
        state.ResumeTiming();
    }
    if (car->openPopup()) state.SkipWithError("a popup stayed open");
}

void carBatteryBuilt(benchmark::State& state, const char* renderer) {
    carPopupBuilt(state, renderer, &CarView::create_Battery_Popup);
}
void carLampBuilt(benchmark::State& state, const char* renderer) {
    carPopupBuilt(state, renderer, &CarView::create_Lamp_Popup);
}
void carWireBuilt(benchmark::State& state, const char* renderer) {
    carPopupBuilt(state, renderer, &CarView::create_Wire_Popup);
}

// The canteen room after its story (the reading boy chosen): three playlists voicing, the
// guitar looping.
Canteen_view* canteenAfterStory(eng::harness::Harness& h) {
    eng::setRandomSequence({0, 1});
    h.runScene(Canteen_view::createScene());
    h.step();
    auto* room = h.find<Canteen_view>();
    closeStoryOverlay(room->getChildByTag(kStoryOverlayTag));
    h.advance(6.0);
    return room;
}

void canteenRoom(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    canteenAfterStory(h);
    for (auto _ : state) h.step();
}

// The close-up at its end: the big burst over the talking pair.
void canteenEnd(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    Canteen_view* room = canteenAfterStory(h);
    leveldriver::LevelDriver drive(h, room);
    const eng::Rect box = room->readingBoyNode()->getBoundingBox();
    drive.tap({box.getMidX(), box.getMidY()});
    h.advance(24.0 + 1.2);
    if (!h.find<canteen_zoom>()) state.SkipWithError("the close-up is not open");
    for (auto _ : state) h.step();  // 120 frames: inside the 3 s before the map
}

// The outing after its story and the broom's slide-in (3.8 s), by night or by day.
OutingView* outingAfterStory(eng::harness::Harness& h, bool day) {
    h.runScene(OutingView::createScene(day));
    h.step();
    auto* outing = h.find<OutingView>();
    static_cast<Story_view*>(outing->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advance(3.8);
    return outing;
}

// The night sweep mid-stroke: the broom held and moved every frame over the dust, the
// shooting star and the sky particle running.
void outingNightSweep(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    OutingView* outing = outingAfterStory(h, false);
    leveldriver::LevelDriver drive(h, outing);
    drive.pick(outing->broomSprite()->getPosition());
    drive.stroke(Vec2(400, 330), 10);
    int frame = 0;
    for (auto _ : state) drive.moveTo(Vec2(400.0f + static_cast<float>(frame++ % 400), 330));
    drive.release();
}

// The day beach during the kiss: scenery swaying, clouds drifting, the couple kissing and the
// heart growing. The sweep is shortened for the set-up: all but one speck already faded.
void outingDayKiss(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    OutingView* outing = outingAfterStory(h, true);
    leveldriver::LevelDriver drive(h, outing);
    for (int i = 0; i < outing->speckCount(); ++i) outing->speck(i)->setOpacity(40);
    drive.pick(outing->broomSprite()->getPosition());
    drive.moveTo(Vec2(600, 600));
    drive.release();
    h.advance(1.2);  // the couple in, the panel open
    eng::Node* heart = outing->panelButton(outing::kHeart);
    drive.pick(outing->convertToNodeSpace(heart->getParent()->convertToWorldSpace(heart->getPosition())));
    drive.stroke(outing->spotOnLayer(outing::kHeart) - Vec2(0, 83.3f), 10);
    drive.release();
    h.advance(1.0);  // landed, the kiss under way
    if (!outing->girlNode()->getCurrent(1) ||
        outing->girlNode()->getCurrent(1)->getAnimationName().rfind("Kiss", 0) != 0)
        state.SkipWithError("the couple is not kissing");
    for (auto _ : state) h.step();
}

// The photo's capture: the background and all it holds drawn into a window-sized texture and
// saved, with the frame's next frame.
void outingPhoto(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    OutingView* outing = outingAfterStory(h, true);
    for (auto _ : state) {
        outing->CameraClick();
        h.step();
    }
}

// The ice-cream kitchen after its story, played up to the start of `step`, and the recipe player.
struct Kitchen {
    explicit Kitchen(eng::harness::Harness& h) : h(h) {
        h.runScene(IceCreamView::createScene());
        h.step();
        level = h.find<IceCreamView>();
        drive = std::make_unique<leveldriver::LevelDriver>(h, level);
        play = icecreamplay::RecipePlayer(&h, drive.get(), level);
    }
    // Everything in the pan and the stove on: the whisk waits at its home.
    void upToStirring() {
        play.playUpTo(5);
        play.pourIngredients(8);
        drive->tap(icecreamplay::kKnobAt);
        h.advance(0.9);
    }
    eng::harness::Harness& h;
    IceCreamView* level = nullptr;
    std::unique_ptr<leveldriver::LevelDriver> drive;
    icecreamplay::RecipePlayer play;
};

void iceCreamStirring(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    Kitchen k(h);
    k.upToStirring();
    k.drive->pick(icecreamplay::kWhiskAt);
    k.drive->rub(icecreamplay::kWhiskOverPan, 40);  // past the mix animation's start at step 53 soon
    if (k.level->heldItem() != 9) state.SkipWithError("the whisk is not stirring");
    int side = 0;
    for (auto _ : state) k.drive->moveTo(icecreamplay::kWhiskOverPan + Vec2(static_cast<float>(side ^= 1), 0));
    k.drive->release();
}

void iceCreamPanPour(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    Kitchen k(h);
    k.upToStirring();
    k.play.stir(130);
    h.advance(1.1);
    k.play.drag(icecreamplay::kPanAt, icecreamplay::kPanToBowl);
    h.advance(0.3);  // the pan over the bowl, its stream running
    if (k.level->currentStep() != 5 || k.level->heldItem() != 0) state.SkipWithError("the pan is not pouring");
    for (auto _ : state) h.step();  // 90 frames: inside the 1.8 s of pouring
}

// The dress-up after its story, the necklace tool current (the girl zoomed to 1.4) with
// necklace 5 on and its glitter star shown. One hair-style choice's `changeCharDress` (the
// "Hair" key hides over every slot, the hat grid included, then the shows, the particle and
// the praise animation), and a frame of the zoomed girl, stars twinkling.
DressupView* dressupZoomed(eng::harness::Harness& h) {
    h.runScene(DressupView::createScene());
    h.step();
    auto* dressup = h.find<DressupView>();
    static_cast<Story_view*>(dressup->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advance(0.35);
    leveldriver::LevelDriver d(h, dressup);
    d.tap(dressup->toolButtons[3]->getPosition());
    h.advance(0.35);
    d.tap(dressup->thumbNext->getPosition());
    h.advance(0.35);
    d.tap(dressup->thumbs[5]->getPosition());
    h.advance(0.1);
    return dressup;
}

void dressupChoice(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    DressupView* dressup = dressupZoomed(h);
    dressup->currentTool = 2;
    int item = 0;
    for (auto _ : state) {
        dressup->itemChoice[2] = item % 10 + 1;
        dressup->changeCharDress();
        ++item;
    }
}

void dressupZoomedFrame(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    DressupView* dressup = dressupZoomed(h);
    if (dressup->zoomContainer->getScale() != 1.4f || dressup->itemChoice[3] != 5)
        state.SkipWithError("the girl is not zoomed with necklace 5 on");
    for (auto _ : state) h.step();
}

// The nails after their story and the voice lock, decorated, zoomed onto the middle nail
// with colour 2 chosen. The layer is not squeezed: its points are window points.
std::unique_ptr<leveldriver::LevelDriver> nailsPainting(eng::harness::Harness& h) {
    h.runScene(NailView::createScene());
    h.step();
    auto* nail = h.find<NailView>();
    static_cast<Story_view*>(nail->getChildByTag(kStoryOverlayTag))->CloseStory();
    h.advanceTo(4.6);
    auto drive = std::make_unique<leveldriver::LevelDriver>(h, nail);
    const Vec2 taps[] = {{959, 376}, {820, 310}, {959, 238}, {820, 455}, {959, 100}, {820, 310}, {630, 630}, {820, 310}};
    for (Vec2 at : taps) {
        drive->tap(at);
        h.advance(1.6);
    }
    return drive;
}

constexpr Vec2 kNailStrokeFrom{300, 217}, kNailStrokeTo{560, 435};  // across the zoomed middle nail

void nailsZoomed(benchmark::State& state, const char* renderer) {
    launchGlobals();
    eng::harness::Harness h(headless(renderer));
    auto drive = nailsPainting(h);
    if (!h.find<NailView>()->isZoomedIn) state.SkipWithError("the hand is not zoomed in");
    for (auto _ : state) h.step();
}

// One move event a frame, back and forth across the nail: the stamps every 4 units and one
// upload of the display, with the frame it comes in.
void nailsPaintingMove(benchmark::State& state) {
    launchGlobals();
    eng::harness::Harness h(headless("egl"));
    auto drive = nailsPainting(h);
    drive->pick(kNailStrokeFrom);
    bool out = true;
    for (auto _ : state) {
        drive->moveTo(out ? kNailStrokeTo : kNailStrokeFrom);
        out = !out;
    }
    drive->release();
    if (!Nail_isToolUsed[1]) state.SkipWithError("nothing was painted");
}

// The apply-all tap's frame: the pattern and the paint copied pixel by pixel to four nails.
void nailsApplyAll(benchmark::State& state) {
    launchGlobals();
    eng::harness::Harness h(headless("egl"));
    auto drive = nailsPainting(h);
    drive->pick(kNailStrokeFrom);
    drive->stroke(kNailStrokeTo, 20);
    drive->release();
    for (auto _ : state) {
        h.touchDown(0, {670, 705});
        h.step();
        state.PauseTiming();
        drive->release();
        h.advance(1.6);
        drive->tap({630, 630});
        h.advance(1.6);
        state.ResumeTiming();
    }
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
BENCHMARK_CAPTURE(spaRubbing, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spaRubbing, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spaLongStroke, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spaLongStroke, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spaRebakePick, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spaRebakePick, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carPolishing, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(carPolishing, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(carWireEndHeld, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carWireEndHeld, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carBatteryBuilt, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carBatteryBuilt, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carLampBuilt, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carLampBuilt, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carWireBuilt, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carWireBuilt, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canteenRoom, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canteenRoom, egl, "egl")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canteenEnd, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(canteenEnd, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(outingNightSweep, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK_CAPTURE(outingNightSweep, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK_CAPTURE(outingDayKiss, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(outingDayKiss, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(outingPhoto, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(outingPhoto, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(iceCreamStirring, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(iceCreamStirring, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(iceCreamPanPour, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(90);
BENCHMARK_CAPTURE(iceCreamPanPour, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(90);
BENCHMARK_CAPTURE(dressupChoice, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(dressupChoice, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(dressupZoomedFrame, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(dressupZoomedFrame, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(nailsZoomed, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(nailsZoomed, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK(nailsPaintingMove)->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK(nailsApplyAll)->Unit(benchmark::kMicrosecond)->Iterations(8);
BENCHMARK_CAPTURE(makeupHair, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(makeupHair, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK_CAPTURE(makeupCelebration, no_gl, "none")->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(makeupCelebration, egl, "egl")->Unit(benchmark::kMicrosecond)->Iterations(60);
