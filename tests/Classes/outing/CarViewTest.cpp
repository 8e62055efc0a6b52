// The car repair on the virtual clock, played through its touch points: the start, the tools on
// the car (the polish, the drops, the fuel), the lamp, wire and battery popups with their close
// buttons and the back key, the characters, the praise and the level end.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "shell/LevelScreen.h"
#include "toolkit/HintAnimation.h"

namespace {

using eng::Vec2;
using levelentry::audioMark;
using levelentry::effectsSince;
using levelentry::effectStopped;
using levelentry::lastEffectId;
using levelentry::onlyRoundFadeTo;

// Where a player drops or rubs, in the layer's space: the battery spot's middle, the lamp's
// arrow point (its zone around the broken lamp's world position holds it at the zoom of a held
// tool), the wire spark, the middle of the five rust arrows at that zoom, and a point that
// brings tool 5's picture onto the fuel rectangle.
constexpr Vec2 kBatteryDrop{550, 335};
constexpr Vec2 kLampDrop{761, 360};
constexpr Vec2 kWireDrop{615, 343};
constexpr Vec2 kRustRub{572, 365};
constexpr Vec2 kFuelDrop{500, 320};

std::size_t count(const std::vector<std::string>& list, const std::string& item) {
    return levelentry::count(list, item);
}

bool isPraise(const std::string& file) {
    for (const char* p : car::kPraise)
        if (file == p) return true;
    return false;
}

std::size_t praiseCount(const std::vector<std::string>& files) {
    std::size_t n = 0;
    for (const auto& f : files) n += isPraise(f);
    return n;
}

bool parked(const eng::Node* hints) {
    auto* h = static_cast<const HintAnimation*>(hints);
    return h->arrow->getPosition() == Vec2(10000, 10000) && h->hand->getOpacity() == 0;
}

class CarTest : public levelentry::LevelTest<CarView> {
protected:
    // The story closed and the car grown into place.
    void start() {
        closeStory();
        h.advance(1.0);
    }
    Vec2 home(int tool) const { return level->toolHomes[static_cast<std::size_t>(tool - 1)]; }
    eng::Sprite* icon(int tool) const { return level->toolIcons[static_cast<std::size_t>(tool - 1)]; }
    // The tool picked at its home and carried to `to` in a few moves (the zoom done first).
    void carry(int tool, Vec2 to) {
        drive->pick(home(tool));
        h.advance(0.25);
        drive->stroke(to, 4);
    }
    // Dropped on its spot: the popup is built 0.3 s later, and `settle` more seconds run.
    void openPopup(int tool, double settle) {
        const Vec2 spot = tool == car::kBatteryTool ? kBatteryDrop : tool == car::kLampTool ? kLampDrop : kWireDrop;
        carry(tool, spot);
        drive->release();
        h.advance(0.35 + settle);
    }
    eng::Sprite* rust() const { return level->bodyParts[car::kRust]; }
    void dragItem(Vec2 from, Vec2 to) {
        drive->pick(from);
        drive->stroke(to, 6);
    }
    // The lamp popup opened and played to its step 5: the three drags and the two cables.
    void lampToSwitches() {
        openPopup(car::kLampTool, 1.7);
        dragItem(car::kLampHomes[2], Vec2(509, 412));
        drive->release();
        h.advance(1.0);
        dragItem(car::kLampHomes[1], Vec2(540, 428));
        drive->release();
        h.advance(0.6);
        dragItem(car::kLampHomes[0], Vec2(576, 456));
        drive->release();
        h.advance(2.0);
        drive->tap(car::kLampSides[car::kRedSide].cableAt);
        drive->tap(car::kLampSides[car::kBlueSide].cableAt + Vec2(-40, -40));
    }
};

// --- the start -----------------------------------------------------------------------------

TEST_F(CarTest, BeforeTheStoryClosesTheCarWaitsSmallWhileTheCharactersIdle) {
    h.advance(1.5);
    EXPECT_FLOAT_EQ(level->carBody->getScaleX(), 0.1f);
    EXPECT_EQ(level->carBody->getPosition(), Vec2(532, 500));
    EXPECT_FALSE(level->bodyParts[car::kEngineCompartment]->isVisible());
    EXPECT_FALSE(level->wireSpark->isActive());
    EXPECT_FALSE(level->engineSmoke->isActive());
    for (eng::SkeletonNode* character : level->characters) {
        ASSERT_NE(character->getCurrent(1), nullptr);
        EXPECT_NE(character->getCurrent(1)->getAnimation()->name(), "C_Idle");
        EXPECT_GT(character->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(CarTest, StartGrowsTheCarThenShowsTheEngineAndPlaysTheVoices) {
    const auto mark = audioMark(h);
    closeStory();
    h.advance(0.55);
    EXPECT_FLOAT_EQ(level->carBody->getScaleX(), 1.0f);
    EXPECT_EQ(level->carBody->getPosition(), car::kCarPlace);
    EXPECT_FALSE(level->bodyParts[car::kEngineCompartment]->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(level->bodyParts[car::kEngineCompartment]->isVisible());
    EXPECT_TRUE(level->wireSpark->isActive());
    EXPECT_TRUE(level->engineSmoke->isActive());
    EXPECT_TRUE(level->glassSparkle->isActive());
    const auto played = effectsSince(h, mark);
    for (const char* sound : car::kStartSounds) EXPECT_EQ(count(played, sound), 1u) << sound;
    EXPECT_EQ(count(played, car::kSecondStartVoice), 0u);
    h.advance(2.5);
    EXPECT_EQ(count(effectsSince(h, mark), car::kSecondStartVoice), 1u);
}

TEST_F(CarTest, TheBoyIsTheOneTheCanteenChose) {
    struct Case {
        int which;
        const char* skeleton;
        Vec2 at;
        float scale;
    };
    const Case cases[] = {{1, "Car_Boy_2", {361, -114}, 0.7f}, {2, "Car_Boy_3", {318, -103}, 0.55f}};
    for (const Case& c : cases) {
        whichCharacterBoy = c.which;
        h.runScene(CarView::createScene());
        h.step(2);
        auto* car = h.find<CarView>();
        ASSERT_NE(car, nullptr);
        eng::SkeletonNode* boy = car->characters[1];
        EXPECT_EQ(car->boyNumber, c.which + 1);
        EXPECT_EQ(boy->getPosition(), c.at) << c.skeleton;
        EXPECT_FLOAT_EQ(boy->getScaleX(), c.scale) << c.skeleton;
        EXPECT_NE(boy->findSlot("body"), nullptr);
    }
}

TEST_F(CarTest, TheGirlWearsHerDefaultOutfit) {
    eng::SkeletonNode* girl = level->characters[0];
    for (const char* slot : car::kOutfitShownSlots) EXPECT_FLOAT_EQ(girl->findSlot(slot)->color.a, 1.0f) << slot;
    for (const char* slot : {"Hair/1", "Dress/images/3", "Shoes/2", "necklace/1", "Earing/1_L", "Thumb_Black", "Back_Patta"})
        EXPECT_FLOAT_EQ(girl->findSlot(slot)->color.a, 0.0f) << slot;
}

// --- touches on the car --------------------------------------------------------------------

TEST_F(CarTest, EachToolIsPickedAtItsHomeAndShowsItsHeldPicture) {
    start();
    for (int tool = 1; tool <= car::kToolCount; ++tool) {
        drive->pick(home(tool) + Vec2(30, -30));
        EXPECT_EQ(level->heldTool, tool);
        EXPECT_EQ(icon(tool)->getTexture()->getSourceName(), getFormatedString("Car_MainPanel_Tool%d.png", tool));
        h.advance(0.25);
        EXPECT_FLOAT_EQ(level->mainLayer->getScaleX(), car::kHeldZoom);
        drive->stroke(Vec2(300, 600), 2);
        EXPECT_EQ(icon(tool)->getPosition(), Vec2(300, 650));
        EXPECT_FALSE(level->homeButton->isVisible());
        drive->release();
        EXPECT_TRUE(level->homeButton->isVisible());
        EXPECT_EQ(level->heldTool, 0);
        h.advance(0.25);
        EXPECT_EQ(icon(tool)->getPosition(), home(tool));
        EXPECT_EQ(icon(tool)->getTexture()->getSourceName(), getFormatedString("Car_MainPanel_Tool%d_Shadow.png", tool));
        EXPECT_FLOAT_EQ(level->mainLayer->getScaleX(), 1.0f);
    }
}

TEST_F(CarTest, ATouchBegunWhileTheMainLayerZoomsIsClaimedAndIgnored) {
    start();
    drive->tap(home(1));
    EXPECT_GT(level->mainLayer->getNumberOfRunningActions(), 0u);
    drive->pick(home(2));
    EXPECT_EQ(level->heldTool, 0);
    drive->stroke(Vec2(400, 400), 2);
    EXPECT_EQ(icon(2)->getPosition(), home(2));
    drive->release();
    h.advance(0.25);
    drive->pick(home(2));
    EXPECT_EQ(level->heldTool, 2);
}

TEST_F(CarTest, ArrowsShowOnlyForToolsWithoutTheDoneTag) {
    start();
    drive->pick(home(2));
    auto* a = static_cast<HintAnimation*>(level->hintA);
    h.step();
    EXPECT_EQ(a->arrow->getPosition().x, 538);
    drive->release();
    EXPECT_TRUE(parked(level->hintA));
    h.advance(0.25);
    icon(2)->setTag(car::kDoneTag);
    drive->pick(home(2));
    h.step();
    EXPECT_TRUE(parked(level->hintA));
    drive->release();
    h.advance(0.25);
    drive->pick(home(1));
    h.step();
    for (HintAnimation* arrows : level->rustArrows) EXPECT_NE(arrows->arrow->getPosition(), Vec2(10000, 10000));
    drive->release();
    for (HintAnimation* arrows : level->rustArrows) EXPECT_EQ(arrows->arrow->getPosition(), Vec2(10000, 10000));
}

// Each drop spot against a miss just outside it; only a hit opens the popup, 0.3 s later.
TEST_F(CarTest, ToolsTwoToFourOpenTheirPopupsOnTheirSpotsOnly) {
    start();
    struct Case {
        int tool;
        Vec2 miss, hit;
        eng::Layer* CarView::*popup;
    };
    const Case cases[] = {
        {car::kBatteryTool, {550, 380}, kBatteryDrop, &CarView::batteryPopup},
        {car::kLampTool, {761, 400}, kLampDrop, &CarView::lampPopup},
        {car::kWireTool, {615, 400}, kWireDrop, &CarView::wirePopup},
    };
    for (const Case& c : cases) {
        carry(c.tool, c.miss);
        EXPECT_EQ(level->heldTool, c.tool);
        drive->stroke(c.hit, 3);
        EXPECT_EQ(level->heldTool, 0) << c.tool;
        h.advance(0.25);
        EXPECT_EQ(level->*c.popup, nullptr);
        h.advance(0.1);
        EXPECT_FLOAT_EQ(icon(c.tool)->getScaleX(), 0.0f);
        ASSERT_NE(level->*c.popup, nullptr) << c.tool;
        EXPECT_EQ((level->*c.popup)->getLocalZOrder(), car::kPopupZOrder);
        drive->release();
        h.advance(3.0);
        level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
        EXPECT_EQ(level->*c.popup, nullptr);
        EXPECT_EQ(icon(c.tool)->getPosition(), home(c.tool));
        EXPECT_FLOAT_EQ(icon(c.tool)->getScaleX(), 1.0f);
        h.advance(0.3);
    }
}

// Tool 1: the 124th hit in the rectangle around the rust finishes the polish; misses leave it.
TEST_F(CarTest, PolishingTakesTwoAHitAndFinishesOnTheHundredAndTwentyFourthHit) {
    start();
    const auto mark = audioMark(h);
    carry(1, Vec2(200, 600));
    EXPECT_EQ(rust()->getOpacity(), 255);
    drive->rub(Vec2(200, 600), 10);
    EXPECT_EQ(rust()->getOpacity(), 255);
    EXPECT_EQ(count(effectsSince(h, mark), "Polish Tool.mp3"), 0u);
    drive->stroke(kRustRub, 1);
    EXPECT_EQ(rust()->getOpacity(), 253);
    drive->rub(kRustRub, 122);
    EXPECT_EQ(rust()->getOpacity(), 9);
    EXPECT_FALSE(level->rustPolished);
    const unsigned polishId = level->toolSoundId;
    drive->rub(kRustRub, 1);
    EXPECT_EQ(rust()->getOpacity(), 0);
    EXPECT_TRUE(level->rustPolished);
    EXPECT_EQ(level->heldTool, 0);
    EXPECT_EQ(icon(1)->getTag(), car::kDoneTag);
    EXPECT_TRUE(effectStopped(h, polishId));
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
    // 123 hits over about two seconds: the sound started at most once a second.
    EXPECT_EQ(count(effectsSince(h, mark), "Polish Tool.mp3"), 3u);
    EXPECT_EQ(polishId, lastEffectId(h, "Polish Tool.mp3"));
    h.advance(0.25);
    EXPECT_EQ(icon(1)->getPosition(), home(1));
    EXPECT_EQ(level->characters[0]->getCurrent(1)->getAnimation()->name(), "C_Happy_EB");
    // Each glitter restarts within 2 s, its own first delay.
    h.advance(1.8);
    for (eng::ParticleSystem* glitter : level->glitters) EXPECT_TRUE(glitter->isActive());
}

TEST_F(CarTest, ALiftHalfWayKeepsTheRustAndTheNextPickUpGoesOn) {
    start();
    carry(1, kRustRub);
    drive->rub(kRustRub, 20);
    const int opacity = rust()->getOpacity();
    EXPECT_LT(opacity, 255);
    const unsigned id = level->toolSoundId;
    drive->release();
    EXPECT_TRUE(effectStopped(h, id));
    h.advance(0.3);
    EXPECT_EQ(rust()->getOpacity(), opacity);
    carry(1, kRustRub);
    EXPECT_EQ(rust()->getOpacity(), opacity - 2);
}

// Tool 5: its box touching the fuel rectangle starts the fuel, whatever the touch point.
TEST_F(CarTest, FuelRunsItsTimelineAndLeavesToolFiveTiltedAtHome) {
    start();
    const auto mark = audioMark(h);
    drive->pick(home(5));
    EXPECT_EQ(count(effectsSince(h, mark), car::kFuelPrompt), 1u);
    h.advance(0.25);
    drive->stroke(kFuelDrop, 4);
    EXPECT_EQ(level->heldTool, 0);
    EXPECT_EQ(icon(5)->getTag(), car::kDoneTag);
    EXPECT_EQ(icon(5)->getLocalZOrder(), car::kFuelDragZ);
    drive->release();
    h.advance(0.3);
    EXPECT_EQ(icon(5)->getPosition(), car::kFuelSpot);
    EXPECT_EQ(count(effectsSince(h, mark), "Fuel Fill.mp3"), 0u);
    h.advance(0.25);
    EXPECT_EQ(level->fuelGauge->getPosition(), car::kFuelGaugePlace);
    EXPECT_EQ(count(effectsSince(h, mark), "Fuel Fill.mp3"), 1u);
    EXPECT_TRUE(level->fuelFlow->isActive());
    h.advance(1.8);
    EXPECT_FALSE(level->fuelFlow->isActive());
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, "Fuel Fill.mp3")));
    EXPECT_FALSE(level->fuelFilled);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(level->gaugeNeedle->getRotation(), 90);
    h.advance(0.5);
    EXPECT_TRUE(level->fuelFilled);
    EXPECT_EQ(icon(5)->getPosition(), home(5));
    EXPECT_FLOAT_EQ(icon(5)->getRotation(), -10);
    EXPECT_EQ(icon(5)->getLocalZOrder(), 5);
    EXPECT_EQ(level->fuelGauge->getPosition(), car::kFuelGaugePlace + Vec2(0, 1000));
    // Picked again it says nothing, shows nothing and only follows the finger.
    const auto again = audioMark(h);
    drive->pick(home(5));
    h.advance(0.25);
    drive->stroke(kFuelDrop, 4);
    EXPECT_EQ(level->heldTool, 5);
    EXPECT_EQ(count(effectsSince(h, again), car::kFuelPrompt), 0u);
    EXPECT_TRUE(parked(level->hintA));
}

TEST_F(CarTest, PickingToolFiveAgainStopsTheLastPrompt) {
    start();
    drive->tap(home(5));
    const unsigned first = level->instructionVoiceId;
    h.advance(0.3);
    drive->pick(home(5));
    EXPECT_TRUE(effectStopped(h, first));
    EXPECT_NE(level->instructionVoiceId, first);
}

// --- the lamp ------------------------------------------------------------------------------

TEST_F(CarTest, LampStepsRunFromTheGlassToTheSwitches) {
    start();
    openPopup(car::kLampTool, 0);
    ASSERT_NE(level->lampPopup, nullptr);
    EXPECT_EQ(level->lampStep, 1);
    // The opening refuses every touch, the close button too.
    drive->tap(Vec2(853, 665));
    EXPECT_NE(level->lampPopup, nullptr);
    h.advance(1.7);
    EXPECT_NE(level->hintGhost->getNumberOfRunningActions(), 0u);
    // Step 1 takes only the glass piece.
    drive->tap(car::kLampHomes[1]);
    EXPECT_EQ(level->heldLampItem, 0);
    const auto mark = audioMark(h);
    dragItem(car::kLampHomes[2], Vec2(509, 412));
    EXPECT_EQ(level->lampStep, 2);
    EXPECT_EQ(level->heldLampItem, 0);
    drive->release();
    h.advance(1.0);
    EXPECT_EQ(level->bulb->getTexture()->getSourceName(), "Car_Bulb_Light_Fix.png");
    dragItem(car::kLampHomes[1], Vec2(540, 428));
    EXPECT_EQ(level->lampStep, 3);
    drive->release();
    h.advance(0.6);
    EXPECT_EQ(level->bulbBase->getTexture()->getSourceName(), "Car_Repaired_Bulb.png");
    dragItem(car::kLampHomes[0], Vec2(570, 450));
    EXPECT_EQ(level->lampStep, 4);
    EXPECT_EQ(level->bulbBase->getLocalZOrder(), car::kLampItemZ);
    drive->release();
    h.advance(0.9);
    EXPECT_EQ(level->bulbBase->getPosition(), car::kLampSettled);
    // Step 4: the switches do nothing; both cables in either order.
    drive->tap(car::kLampSides[car::kBlueSide].switchAt + Vec2(40, 40));
    EXPECT_NE(level->lampSwitches[car::kBlueSide]->getTag(), car::kDoneTag);
    drive->tap(car::kLampSides[car::kRedSide].cableAt);
    EXPECT_EQ(level->lampStep, 4);
    drive->tap(car::kLampSides[car::kBlueSide].cableAt + Vec2(-40, -40));
    EXPECT_EQ(level->lampStep, 5);
    const auto played = effectsSince(h, mark);
    for (const char* s : {"Bulb Glass Joint 1.mp3", "Bulb Glass Joint 2.mp3", "Bulb Fit In Holder.mp3",
                          "lets join the wires.mp3", "switch it on now.mp3"})
        EXPECT_EQ(count(played, s), 1u) << s;
    // Step 5: the cables no longer react; the second switch finishes.
    drive->tap(car::kLampSides[car::kRedSide].switchAt);
    EXPECT_FALSE(level->lampFixed);
    drive->tap(car::kLampSides[car::kBlueSide].switchAt + Vec2(40, 40));
    EXPECT_TRUE(level->lampFixed);
    EXPECT_FALSE(level->bodyParts[car::kBrokenLamp]->isVisible());
    EXPECT_EQ(icon(3)->getTag(), car::kDoneTag);
    // The close button is refused until the popup has gone, 3.6 s after the tap.
    drive->tap(Vec2(853, 665));
    h.advance(3.4);
    ASSERT_NE(level->lampPopup, nullptr);
    EXPECT_EQ(level->bulbBase->getTexture()->getSourceName(), "Car_Bulb_Light.png");
    h.advance(0.25);
    EXPECT_EQ(level->lampPopup, nullptr);
    EXPECT_EQ(icon(3)->getPosition(), home(3));
    EXPECT_EQ(level->characters[1]->getCurrent(1)->getAnimation()->name(), "C_Happy_EB");
}

TEST_F(CarTest, ALampItemLetGoShortGoesHomeAndTheGhostComesBack) {
    start();
    openPopup(car::kLampTool, 1.7);
    dragItem(car::kLampHomes[2], Vec2(300, 300));
    EXPECT_EQ(level->glassPiece->getPosition(), Vec2(300, 300));
    EXPECT_EQ(level->hintGhost->getPosition(), car::kParked);
    drive->cancel();
    EXPECT_EQ(level->heldLampItem, 0);
    h.advance(0.25);
    EXPECT_EQ(level->glassPiece->getPosition(), car::kLampHomes[2]);
    EXPECT_EQ(level->hintGhost->getNumberOfRunningActions(), 0u);
    h.advance(0.3);
    EXPECT_EQ(level->hintGhost->getNumberOfRunningActions(), 1u);
}

// Closed by its button or the back key, the lamp leaves no hint behind, and its tool comes back
// tagged; a pending ghost never runs on the closed popup.
TEST_F(CarTest, TheLampClosesByItsButtonOrTheBackKey) {
    start();
    for (bool byButton : {true, false}) {
        lampToSwitches();
        EXPECT_EQ(level->lampStep, 5);
        if (byButton) {
            drive->tap(Vec2(853, 665));
            EXPECT_NE(level->lampPopup, nullptr);
            h.advance(0.25);
        } else {
            level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
        }
        EXPECT_EQ(level->lampPopup, nullptr);
        EXPECT_EQ(icon(3)->getTag(), car::kDoneTag);
        EXPECT_EQ(icon(3)->getPosition(), home(3));
        EXPECT_TRUE(effectStopped(h, level->instructionVoiceId) || level->instructionVoiceId == 0);
        EXPECT_TRUE(parked(level->hintA));
        EXPECT_TRUE(parked(level->hintB));
        EXPECT_FALSE(level->lampFixed);
        EXPECT_TRUE(level->bodyParts[car::kBrokenLamp]->isVisible());
        h.advance(1.0);
    }
}

TEST_F(CarTest, AGhostPendingWhenTheLampClosesNeverRuns) {
    start();
    openPopup(car::kLampTool, 1.7);
    dragItem(car::kLampHomes[2], Vec2(300, 300));
    drive->release();
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    h.advance(1.0);
    EXPECT_EQ(level->lampPopup, nullptr);
    level->show_Hint();
    EXPECT_EQ(level->lampPopup, nullptr);
}

// --- the wires -----------------------------------------------------------------------------

namespace wires {
Vec2 handle(int c, bool right) { return right ? car::kWires[c - 1].right.handle : car::kWires[c - 1].left.handle; }
Vec2 socket(int c, bool right) { return right ? car::kWires[c - 1].right.socket : car::kWires[c - 1].left.socket; }
}  // namespace wires

TEST_F(CarTest, WireEndsGoIntoTheirOwnSocketsAndLightTheBoxes) {
    start();
    const auto mark = audioMark(h);
    openPopup(car::kWireTool, 0.4);
    drive->tap(wires::handle(1, false));
    EXPECT_EQ(level->heldLeftEnd, 0);  // still refused
    h.advance(0.2);
    EXPECT_EQ(count(effectsSince(h, mark), car::kWireVoice), 1u);
    h.advance(0.5);
    // A wrong socket keeps the end in the finger; its own socket takes it during the drag.
    drive->pick(wires::handle(1, false));
    EXPECT_EQ(level->heldLeftEnd, 1);
    EXPECT_EQ(level->socketSparks[0]->getPosition(), wires::socket(1, false));
    const unsigned loop = level->toolSoundId;
    EXPECT_TRUE(level->homeButton->isVisible());
    drive->stroke(wires::socket(2, false), 4);
    EXPECT_EQ(level->heldLeftEnd, 1);
    EXPECT_TRUE(level->homeButton->isVisible());
    drive->stroke(wires::socket(1, true), 4);
    EXPECT_EQ(level->heldLeftEnd, 1);
    drive->stroke(wires::socket(1, false), 4);
    EXPECT_EQ(level->heldLeftEnd, 0);
    EXPECT_TRUE(effectStopped(h, loop));
    EXPECT_EQ(level->leftHandles[0]->getTag(), car::kDoneTag);
    EXPECT_TRUE(level->joinedLeft[0]->isVisible());
    EXPECT_FALSE(level->looseLeft[0]->isVisible());
    EXPECT_NE(level->wireBoxes[0]->getTag(), car::kDoneTag);
    drive->release();
    // The end that is in no longer reacts.
    drive->pick(wires::handle(1, false));
    EXPECT_EQ(level->heldLeftEnd, 0);
    drive->release();
    // A right end hides the home button while it is dragged.
    drive->pick(wires::handle(1, true));
    EXPECT_EQ(level->heldRightEnd, 1);
    drive->stroke(Vec2(650, 500), 2);
    EXPECT_FALSE(level->homeButton->isVisible());
    drive->stroke(wires::socket(1, true), 4);
    EXPECT_TRUE(level->homeButton->isVisible());
    EXPECT_EQ(level->wireBoxes[0]->getTag(), car::kDoneTag);
    EXPECT_EQ(level->wireBoxes[0]->getTexture()->getSourceName(), "Car_Wire_Popup_Blue_Box_On.png");
    drive->release();
    for (int c : {2, 3})
        for (bool right : {false, true}) {
            drive->pick(wires::handle(c, right));
            drive->stroke(wires::socket(c, right), 6);
            drive->release();
        }
    EXPECT_TRUE(level->wiresConnected);
    EXPECT_FALSE(level->wireSpark->isActive());
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 6u);
    EXPECT_EQ(icon(4)->getTag(), car::kDoneTag);
}

// The finish waits for the popup to shrink: 3.7 s after a left end, 3.9 s after a right end.
TEST_F(CarTest, TheWireFinishTakesLongerAfterARightEnd) {
    start();
    for (bool rightLast : {false, true}) {
        openPopup(car::kWireTool, 1.0);
        for (int c = 1; c <= 3; ++c)
            for (bool right : {rightLast ? false : true, rightLast}) {
                drive->pick(wires::handle(c, right));
                drive->stroke(wires::socket(c, right), 6);
                drive->release();
            }
        ASSERT_TRUE(level->wiresConnected);
        // The last end went in 1 frame (the release) ago.
        h.advance(rightLast ? 3.8 : 3.6);
        EXPECT_NE(level->wirePopup, nullptr) << rightLast;
        drive->tap(Vec2(853, 665));
        h.advance(0.15);
        EXPECT_EQ(level->wirePopup, nullptr) << rightLast;
        EXPECT_EQ(icon(4)->getPosition(), home(4));
        h.advance(1.6);
    }
}

TEST_F(CarTest, AWireEndLetGoGoesLooseWithItsLoopStopped) {
    start();
    openPopup(car::kWireTool, 1.0);
    drive->pick(wires::handle(2, true));
    drive->stroke(Vec2(600, 300), 3);
    EXPECT_NE(level->looseRight[1]->getNumberOfRunningActions(), 0u);
    const unsigned loop = level->toolSoundId;
    drive->cancel();
    EXPECT_EQ(level->heldRightEnd, 0);
    EXPECT_TRUE(effectStopped(h, loop));
    EXPECT_EQ(level->fingerSparks[1]->getPosition(), car::kParked);
    EXPECT_FLOAT_EQ(level->looseRight[1]->getRotation(), 0);
    EXPECT_EQ(level->looseRight[1]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->homeButton->isVisible());
    // The back key during a drag stops the loop too.
    drive->pick(wires::handle(2, true));
    const unsigned second = level->toolSoundId;
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    EXPECT_TRUE(effectStopped(h, second));
    EXPECT_EQ(level->wirePopup, nullptr);
    EXPECT_EQ(icon(4)->getTag(), car::kDoneTag);
    drive->release();
}

// --- the battery ---------------------------------------------------------------------------

Vec2 fuseSlot(int n) { return car::kFuses[static_cast<std::size_t>(n - 1)].slot; }
Vec2 fuseSocket(int n) { return car::kFuses[static_cast<std::size_t>(n - 1)].socket; }

// The four fuses, each carried from its slot until it sits 50 above its socket (held 50 above
// the finger, it is fitted there), in `moves` moves.
class BatteryTest : public CarTest {
protected:
    void fitFuses(int moves) {
        for (int n = 1; n <= 4; ++n) {
            drive->pick(fuseSlot(n));
            drive->stroke(fuseSocket(n) - Vec2(0, 50), moves);
            drive->release();
        }
    }
};

TEST_F(BatteryTest, FusesFallOutAndAreFittedIntoTheirOwnSockets) {
    start();
    const auto mark = audioMark(h);
    openPopup(car::kBatteryTool, 2.0);
    // Refused until 2.13 s after the building, even on a landed fuse.
    drive->tap(fuseSlot(1));
    EXPECT_EQ(level->heldFuse, 0);
    h.advance(0.2);
    EXPECT_EQ(count(effectsSince(h, mark), "Fuse Fall Down.mp3"), 4u);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(level->looseFuses[n - 1]->getPosition(), fuseSlot(n));
    // A fuse over another socket stays in the finger; let go it goes back to its slot.
    drive->pick(fuseSlot(1));
    EXPECT_EQ(level->heldFuse, 1);
    drive->stroke(fuseSocket(2) - Vec2(0, 50), 4);
    EXPECT_EQ(level->heldFuse, 1);
    drive->release();
    h.advance(0.25);
    EXPECT_EQ(level->looseFuses[0]->getPosition(), fuseSlot(1));
    EXPECT_EQ(level->looseFuses[0]->getTexture()->getSourceName(), "Car_Battery_Fuse1_Shadow.png");
    // The switch ignores taps until all four are in.
    drive->tap(car::kBatterySwitchAt);
    EXPECT_FALSE(level->batteryFixed);
    const auto fits = audioMark(h);
    for (int n = 1; n <= 4; ++n) {
        drive->pick(fuseSlot(n));
        drive->stroke(fuseSocket(n) - Vec2(0, 50), 6);
        EXPECT_EQ(level->heldFuse, 0) << n;
        EXPECT_EQ(level->looseFuses[n - 1]->getTag(), car::kDoneTag);
        drive->release();
    }
    EXPECT_EQ(praiseCount(effectsSince(h, fits)), 4u);
    EXPECT_EQ(count(effectsSince(h, fits), "Fuse Put On Battery.mp3"), 4u);
    EXPECT_EQ(level->batterySwitch->getTag(), car::kArmedTag);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(level->chargeBar->getPercentage(), 100);
    drive->tap(car::kBatterySwitchAt);
    EXPECT_TRUE(level->batteryFixed);
    EXPECT_EQ(level->batterySwitch->getTag(), car::kUsedTag);
    EXPECT_EQ(icon(2)->getTag(), car::kDoneTag);
    // Every touch is refused for the 4.2 s the popup takes to close.
    drive->tap(Vec2(853, 715));
    h.advance(4.1);
    EXPECT_NE(level->batteryPopup, nullptr);
    EXPECT_TRUE(level->engineSmoke->isActive());
    h.advance(0.2);
    EXPECT_EQ(level->batteryPopup, nullptr);
    EXPECT_FALSE(level->engineSmoke->isActive());
    EXPECT_EQ(icon(2)->getPosition(), home(2));
}

// However fast the fits come, each runs the bar to its own quarter, so the last ends full.
TEST_F(BatteryTest, QuickFitsStillFillTheChargeBar) {
    start();
    openPopup(car::kBatteryTool, 2.3);
    fitFuses(2);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(level->chargeBar->getPercentage(), 100);
}

TEST_F(BatteryTest, TheBatteryCloseButtonLeavesToolTwosTag) {
    start();
    openPopup(car::kBatteryTool, 2.3);
    drive->tap(Vec2(853, 715));
    EXPECT_NE(level->batteryPopup, nullptr);
    h.advance(0.25);
    EXPECT_EQ(level->batteryPopup, nullptr);
    EXPECT_NE(icon(2)->getTag(), car::kDoneTag);
    EXPECT_EQ(icon(2)->getPosition(), home(2));
    drive->pick(home(2));
    h.step();
    EXPECT_FALSE(parked(level->hintA));
}

TEST_F(BatteryTest, AFuseDragEndsWithTheBackKeyOrACancel) {
    start();
    openPopup(car::kBatteryTool, 2.3);
    drive->pick(fuseSlot(3));
    drive->stroke(Vec2(500, 300), 3);
    drive->cancel();
    EXPECT_EQ(level->heldFuse, 0);
    h.advance(0.25);
    EXPECT_EQ(level->looseFuses[2]->getPosition(), fuseSlot(3));
    drive->pick(fuseSlot(3));
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(level->batteryPopup, nullptr);
    EXPECT_EQ(level->heldFuse, 0);
    drive->stroke(Vec2(500, 300), 3);
    drive->release();
}

// Right after the switch the popup refuses its close button, while the back key closes it at
// once: the flag stays, but no happy animation plays and the smoke keeps smoking.
TEST_F(BatteryTest, TheBackKeyDuringTheBatterysSuccessClosingRemovesItAtOnce) {
    start();
    openPopup(car::kBatteryTool, 2.3);
    fitFuses(4);
    drive->tap(car::kBatterySwitchAt);
    drive->tap(Vec2(853, 715));
    h.advance(0.5);
    EXPECT_NE(level->batteryPopup, nullptr);
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(level->batteryPopup, nullptr);
    EXPECT_TRUE(level->batteryFixed);
    h.advance(4.0);
    EXPECT_TRUE(level->engineSmoke->isActive());
    EXPECT_NE(level->characters[0]->getCurrent(1)->getAnimation()->name(), "C_Happy_EB");
}

// The blink armed for 0.5 s after the fourth fuse, cancelled by the back key within that time:
// the next hints on layer A show (a reopened battery's hand, the wire's hand, the lamp's blink).
TEST_F(BatteryTest, HintsShowAfterTheSwitchBlinkWasCancelled) {
    start();
    auto* a = static_cast<HintAnimation*>(level->hintA);
    const auto handShows = [a] { return a->hand->getOpacity() > 0 && a->hand->getPosition() != Vec2(10000, 10000); };
    const auto cancelBlink = [&] {
        openPopup(car::kBatteryTool, 2.3);
        fitFuses(4);
        level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
        h.advance(0.3);
    };
    cancelBlink();
    openPopup(car::kBatteryTool, 2.3);
    EXPECT_TRUE(handShows()) << "battery";
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    h.advance(0.3);
    cancelBlink();
    openPopup(car::kWireTool, 1.0);
    EXPECT_TRUE(handShows()) << "wire";
    level->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    h.advance(0.3);
    cancelBlink();
    lampToSwitches();
    h.advance(1.0);
    EXPECT_TRUE(handShows()) << "lamp";
}

// --- exits and the level end ---------------------------------------------------------------

TEST_F(CarTest, TheBackKeyClosesTheStoryFirstThenLeaves) {
    h.advance(2.1);
    h.keyBack();
    h.step();
    EXPECT_EQ(level->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    h.keyBack();
    h.advance(1.2);
    EXPECT_TRUE(onlyRoundFadeTo(h, 1.0, "LevelScreen"));
}

TEST_F(CarTest, TheHomeButtonBouncesAndLeavesThroughAHalfSecondRoundFade) {
    start();
    drive->tap(level->homeButton->getPosition());
    EXPECT_EQ(level->homeButton->getOpacity(), 254);
    // Tools stay live during the bounce.
    drive->pick(home(1));
    EXPECT_EQ(level->heldTool, 1);
    drive->release();
    h.advance(0.3);
    EXPECT_TRUE(onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    drive->tap(level->homeButton->getPosition());
    h.advance(0.3);
    EXPECT_EQ(h.events("transition").size(), 1u);
}

// The back key during the home bounce leaves first; the bounce's end then asks for nothing.
TEST_F(CarTest, TheBackKeyDuringTheHomeBounceLeavesOnce) {
    start();
    h.advance(1.0);  // the back key works 2 s after the building
    drive->tap(level->homeButton->getPosition());
    h.keyBack();
    h.advance(1.0);
    EXPECT_TRUE(onlyRoundFadeTo(h, 1.0, "LevelScreen"));
}

// The fifth task, whichever it is, starts the level end once: 1.0 s later the closing voice and
// the big burst, 3.0 s after that one round fade to the map.
TEST_F(CarTest, TheFifthTaskStartsTheLevelEndOnce) {
    start();
    level->rustPolished = level->batteryFixed = level->lampFixed = level->wiresConnected = true;
    drive->pick(home(5));
    h.advance(0.25);
    drive->stroke(kFuelDrop, 4);
    drive->release();
    h.advance(3.2);
    ASSERT_TRUE(level->fuelFilled);
    EXPECT_TRUE(level->levelEndStarted);
    const auto mark = audioMark(h);
    level->char_Happy_Anim();
    h.advance(1.0);
    EXPECT_EQ(count(effectsSince(h, mark), car::kClosingVoice), 1u);
    EXPECT_FALSE(level->bodyParts[car::kEngineCompartment]->isVisible());
    h.advance(2.9);
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(0.6);
    EXPECT_TRUE(onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

// A cancelled touch ends as a lift: the tool goes home with its picture, its sound and arrows stop.
TEST_F(CarTest, ACancelledToolGoesHomeAsALift) {
    start();
    carry(1, kRustRub);
    drive->rub(kRustRub, 5);
    const unsigned id = level->toolSoundId;
    drive->cancel();
    EXPECT_EQ(level->heldTool, 0);
    EXPECT_TRUE(effectStopped(h, id));
    EXPECT_TRUE(level->homeButton->isVisible());
    for (HintAnimation* arrows : level->rustArrows) EXPECT_EQ(arrows->arrow->getPosition(), Vec2(10000, 10000));
    h.advance(0.25);
    EXPECT_EQ(icon(1)->getPosition(), home(1));
    EXPECT_EQ(icon(1)->getTexture()->getSourceName(), "Car_MainPanel_Tool1_Shadow.png");
    EXPECT_FLOAT_EQ(level->mainLayer->getScaleX(), 1.0f);
}

// The happy animation holds the idle loop off for its length; the loop resumes within 0.1 s.
TEST_F(CarTest, IdleGesturesWaitForTheHappyAnimation) {
    h.advance(1.2);
    level->char_Happy_Anim();
    const float happy = GetAnimationDuration(level->characters[0], "C_Happy_EB");
    h.advance(happy - 0.05);
    EXPECT_EQ(level->characters[0]->getCurrent(1)->getAnimation()->name(), "C_Happy_EB");
    h.advance(0.2);
    const std::string now = level->characters[0]->getCurrent(1)->getAnimation()->name();
    EXPECT_NE(std::find(car::kIdleGestures.begin(), car::kIdleGestures.end(), now), car::kIdleGestures.end()) << now;
}

// Whichever task comes last, finished by play, starts the one level end.
TEST_F(CarTest, AnyTaskCanBeTheLastOne) {
    enum class Last { Rust, Fuel, Wire };
    for (Last last : {Last::Rust, Last::Fuel, Last::Wire}) {
        h.runScene(CarView::createScene());
        h.step(2);
        level = h.find<CarView>();
        ASSERT_NE(level, nullptr) << static_cast<int>(last);
        drive = std::make_unique<leveldriver::LevelDriver>(h, level);
        const std::size_t transitions = h.events("transition").size();
        start();
        level->batteryFixed = level->lampFixed = true;
        level->rustPolished = last != Last::Rust;
        level->fuelFilled = last != Last::Fuel;
        level->wiresConnected = last != Last::Wire;
        switch (last) {
        case Last::Rust:
            carry(1, kRustRub);
            drive->rub(kRustRub, 130);
            drive->release();
            break;
        case Last::Fuel:
            carry(5, kFuelDrop);
            drive->release();
            h.advance(3.3);
            break;
        case Last::Wire:
            openPopup(car::kWireTool, 1.0);
            for (int c = 1; c <= 3; ++c)
                for (bool right : {false, true}) {
                    drive->pick(wires::handle(c, right));
                    drive->stroke(wires::socket(c, right), 6);
                    drive->release();
                }
            h.advance(3.8);
            break;
        }
        h.advance(0.3);
        EXPECT_TRUE(level->levelEndStarted) << static_cast<int>(last);
        h.advance(4.2);
        EXPECT_EQ(h.events("transition").size(), transitions + 1) << static_cast<int>(last);
        h.advance(0.6);  // the round fade over, so the next visit can start
    }
}

TEST_F(CarTest, TwoPraisesInARowCutTheFirst) {
    level->appreciation_Vocal(true);
    const auto mark = audioMark(h);
    level->appreciation_Vocal(false);
    EXPECT_TRUE(effectsSince(h, mark).empty());
    const auto played = levelentry::effectsPlayed(h);
    const unsigned first = lastEffectId(h, played.back());
    level->appreciation_Vocal(true);
    EXPECT_TRUE(effectStopped(h, first));
}

TEST_F(CarTest, EveryTouchEndLogsItsPoint) {
    start();
    drive->tap(Vec2(300, 200));
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Vec2(POSX*300, POSY*200)"), lines.end());
}

}  // namespace
