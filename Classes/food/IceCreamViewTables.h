/*
 * Constant tables drive a kitchen of seven steps, with no logic beyond two small helpers.
 * kStations describes the nodes; those on the layer can start parked out of view, and kStepChanges
 * brings them in and sends the previous step's nodes away. While a step runs, a touch is matched
 * by step and held number to a kHeldItems row, and in step 5 that number also leads to a kPours
 * row, which calls in the next ingredient. Step 7 runs on sub-phases that choose the panel's
 * pictures and the topping's row. The same places are written out in several tables, so a node
 * moved in one has to be moved in the others.
 */
#pragma once
// The kitchen's data: every station node with its picture, parent, place and first look; the
// items a finger carries with their homes and give-backs; what each step's set-up moves; the
// pan's pour rows; the praise clips and the decoration panel's kinds. Points are design units.
#include <array>
#include <cstdint>

#include "eng/Types.h"
#include "toolkit/HeldTool.h"
#include "toolkit/Helpers.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/StepEnd.h"

namespace icecream {

using eng::Rect;
using eng::Vec2;

// Every node the kitchen builds, in the order it builds them.
enum Station : int {
    // step 1
    Board, LeftFruit, LeftFruitShadow, RightFruit, RightFruitShadow,
    // Halves 1 and 2 belong to the left fruit, 3 and 4 to the right one: they stand at x 430 and
    // 345 around the fruit at 392, and at 660 and 580 around the one at 625. Odd numbers are the
    // right-hand part and even numbers the left-hand part, and the shadows follow the same
    // numbering.
    Half1, Half2, Half3, Half4, HalfShadow1, HalfShadow2, HalfShadow3, HalfShadow4,
    LeftIndicator, RightIndicator, Knife,
    // step 2
    FruitBowl, FruitBowlBack, FruitBowlShadow, BowlPiece1, BowlPiece2, BowlPiece3, BowlPiece4,
    // step 3
    JarBase, JarShadow, JarBack, JarFront, JarLiquid, MixerSwitch, MixerLid,
    // Piece1 to Piece4 show the same pictures as the halves, at scale 0.7. They are nodes of the
    // layer rather than children of the bowl, so that a finger can carry one from the bowl to the
    // jar and z can place it between the front and back of either.
    PieceBowlFront, PieceBowlBack, PieceBowlShadow, Piece1, Piece2, Piece3, Piece4,
    // step 4
    Jug, JugBack, JugLiquid, JugShadow, MixerGlass, MixerGlassBack, MixerGlassShadow, MixerGlassFill, JuiceStream,
    // step 5
    Stove, StoveKnob, StoveLight, StoveFire, Pan, PanFront,
    // What lies in the pan, one layer per ingredient. They are children of Pan, so they travel
    // with it when the pan itself is lifted or moved away.
    PanCream, PanJuice, PanSugar, PanEgg1, PanEgg2, PanEgg3, PanMilk, PanVanilla, PanMix,
    CreamParticle, JuiceParticle, SugarParticle, MilkParticle, VanillaParticle,
    // The bowl is used at both ends of step 5: CreamBowlCream is what it holds at first, while
    // CreamBowlFill is a bar that starts at 0 percent.
    CreamBowl, CreamBowlFront, CreamBowlCream, CreamBowlShadow, CreamBowlFill,
    JuiceGlass, JuiceGlassBack, JuiceGlassShadow, JuiceGlassFill, SugarBowl, SugarShadow, Egg1, Egg2, Egg3,
    Milk, MilkShadow, Vanilla, VanillaShadow, Whisk,
    // step 6
    FreezerBody, ClosedDoor, OpenDoor, FreezeButton, TimerPopup, Countdown,
    FreezerBowl, FreezerBowlFront, FreezerBowlCream, FreezerBowlShadow,
    // step 7
    ServingBowl, ServingBowlFront, ServingBowlCream, ServingBowlShadow, GlassBack, GlassShadow, GlassFront,
    Spoon, SpoonShadow, SpoonCream, Panel, Frame, Stick,
    // The five items are numbered in a row, so slot i is PanelItem1 + i - 1, which matches index i
    // in kPanelSlots.
    PanelItem1, PanelItem2, PanelItem3, PanelItem4, PanelItem5, Next,
    // Being last, it equals the number of stations above it. A new station has to go before it, at
    // the place where its row stands in kStations.
    kNodeCount
};
// Stands in a parent field for the layer itself. It is negative so that it can't collide with a
// Station, whose values start at 0, and this is why parent is an int and not a Station.
inline constexpr int kLayer = -1;
// Has the same value as kLayer, so the field decides the meaning: in `parent` -1 is the layer, in
// shadow, particle, fadesOut or next it is the absence of a node. Test for it before using such a
// field as an index, since -1 falls outside kStations.
inline constexpr int kNoNode = -1;

// Decides how the row's `file` is read: a picture for a sprite or bar, a .plist for a particle,
// and the first text for a label.
enum class Kind : std::uint8_t { Sprite, Bar, Particle, Label };
// Where a node sits: `point` itself (plus `park` on the layer), or from its parent's size.
enum class At : std::uint8_t { Point, Centre, HalfWidth, AboveTop };
// Clear differs from Hidden in that the node is there but transparent, ready to be faded in. The
// pan's layers start this way, whereas the fruit halves are Hidden and have to be switched to
// visible.
enum class Look : std::uint8_t { Shown, Hidden, Clear };

// Rows use designated initialisers, which C++ requires in the order of declaration, so moving a
// field here breaks the rows that name it. A field left out takes the default below, which makes
// the shortest row a visible sprite on the layer.
struct StationRow {
    Station id;
    // For the Countdown label this is not a file but the text "30", which has to agree with
    // kCountdownTicks.
    const char* file;
    // The parent's row has to come before the child's, because nodes are built in table order and
    // the parent must exist by then. The present rows keep to this, for example Half1 before
    // HalfShadow1.
    int parent = kLayer;
    // With a parent and At::Point this is measured inside the parent, as for SpoonCream at {46,
    // 68} in the spoon. With At::Centre it is a shift: HalfShadow1 with {10, 0} sits 10 to the
    // right of the middle of its half.
    Vec2 point{};            // At::Point: the place; otherwise added to the parent-size place
    At at = At::Point;
    // The waiting place is point + park: the fruit bowl at {945, 195} with kRight waits at {1945,
    // 195}. Children need no park, since they move along with their parent.
    Vec2 park{};             // layer nodes only: waiting this far from `point` until their step
    // Orders siblings, and a negative value puts a child behind its parent's own picture. In the
    // fruit bowl the shadow is at -5, the back at -4 and the pieces at -1, so the pieces appear
    // between the back and the front, the front being the parent.
    int z = 0;
    Look look = Look::Shown;
    float scale = 1;
    Kind kind = Kind::Sprite;
    // Counts for Kind::Bar rows. JuiceGlassFill starts at 100 because that glass arrives full; the
    // other bars start empty and are filled during play.
    float percent = 0;       // a bar's fill
};

// A rectangle given from a point (its corner and size in design units).
inline Rect around(Vec2 at, Rect reach) {
    // Only the reach is converted from design units; `at` is added as it comes, so the caller
    // passes a point that is already in the node's coordinates. Passing a raw design point would
    // mix two scales wherever designPoint changes its input.
    const Vec2 corner = at + designPoint(reach.origin);
    // The size goes through designPoint as if it were a point, so width and height get the same
    // treatment as x and y. In plain design units kCutReach around {392, 205} gives x 342 to 402
    // and y 105 to 355, which is lopsided on purpose of its origin, not centred.
    const Vec2 size = designPoint(Vec2(reach.size.width, reach.size.height));
    return Rect(corner.x, corner.y, size.x, size.y);
}

// Offsets for `park`. At 1000 units they are larger than the x of the station points they are used
// with, so a node parked with kLeft has a negative x: the jar at 630 waits at -370.
inline constexpr Vec2 kRight{1000, 0}, kLeft{-1000, 0}, kBelow{0, -1000};

// Row i describes station i, in the same order as the enum, so the table can be read by index as
// well as from start to end. Each row has to name its type, because std::array deduces its element
// type and length from the list.
inline constexpr std::array kStations{
    // step 1: live from the start
    StationRow{.id = Board, .file = "IceCream_Fruit_Cut_Plate.png", .point = {516, 165}},
    StationRow{.id = LeftFruit, .file = "IceCream_Fruit_Cut_Fruit_Full.png", .point = {392, 195}},
    StationRow{.id = LeftFruitShadow, .file = "IceCream_Fruit_Cut_Fruit_Shadow1.png", .parent = LeftFruit,
               .at = At::Centre, .z = -1},
    StationRow{.id = RightFruit, .file = "IceCream_Fruit_Cut_Fruit_Full.png", .point = {625, 195}},
    StationRow{.id = RightFruitShadow, .file = "IceCream_Fruit_Cut_Fruit_Shadow1.png", .parent = RightFruit,
               .at = At::Centre, .z = -1},
    StationRow{.id = Half1, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .point = {430, 195},
               .look = Look::Hidden},
    StationRow{.id = Half2, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .point = {345, 195},
               .look = Look::Hidden},
    StationRow{.id = Half3, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .point = {660, 195},
               .look = Look::Hidden},
    StationRow{.id = Half4, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .point = {580, 195},
               .look = Look::Hidden},
    StationRow{.id = HalfShadow1, .file = "IceCream_Fruit_Cut_Fruit_Shadow1_1.png", .parent = Half1, .point = {10, 0},
               .at = At::Centre, .z = -1},
    StationRow{.id = HalfShadow2, .file = "IceCream_Fruit_Cut_Fruit_Shadow1_2.png", .parent = Half2, .point = {-10, 0},
               .at = At::Centre, .z = -1},
    StationRow{.id = HalfShadow3, .file = "IceCream_Fruit_Cut_Fruit_Shadow1_1.png", .parent = Half3, .point = {10, 0},
               .at = At::Centre, .z = -1},
    StationRow{.id = HalfShadow4, .file = "IceCream_Fruit_Cut_Fruit_Shadow1_2.png", .parent = Half4, .point = {-10, 0},
               .at = At::Centre, .z = -1},
    StationRow{.id = LeftIndicator, .file = "IceCream_Fruit_Cut_Indigator2.png", .point = {392, 205}},
    StationRow{.id = RightIndicator, .file = "IceCream_Fruit_Cut_Indigator2.png", .point = {625, 205}},
    StationRow{.id = Knife, .file = "IceCream_Fruit_Cut_Knife.png", .point = {710, 245}},
    // step 2
    StationRow{.id = FruitBowl, .file = "IceCream_Fruit_Cut_Bowl_Front.png", .point = {945, 195}, .park = kRight},
    StationRow{.id = FruitBowlBack, .file = "IceCream_Fruit_Cut_Bowl_Back.png", .parent = FruitBowl, .at = At::Centre,
               .z = -4},
    StationRow{.id = FruitBowlShadow, .file = "IceCream_Fruit_Cut_Bowl_Shadow.png", .parent = FruitBowl,
               .at = At::Centre, .z = -5},
    StationRow{.id = BowlPiece1, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .parent = FruitBowl,
               .point = {150, 85}, .z = -1, .look = Look::Hidden, .scale = 0.7f},
    StationRow{.id = BowlPiece2, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .parent = FruitBowl,
               .point = {89, 70}, .z = -1, .look = Look::Hidden, .scale = 0.7f},
    StationRow{.id = BowlPiece3, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .parent = FruitBowl,
               .point = {140, 80}, .z = -1, .look = Look::Hidden, .scale = 0.7f},
    StationRow{.id = BowlPiece4, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .parent = FruitBowl,
               .point = {70, 85}, .z = -1, .look = Look::Hidden, .scale = 0.7f},
    // step 3: the jar in three layers so that pieces at z 2 fall between its back and front
    StationRow{.id = JarBase, .file = "IceCream_Mixer_Down_Part.png", .point = {630, 300}, .park = kLeft},
    StationRow{.id = JarShadow, .file = "IceCream_Mixer_Jug_Shadow.png", .parent = JarBase, .at = At::Centre, .z = -1},
    StationRow{.id = JarBack, .file = "IceCream_Mixer_Jug_Back.png", .point = {630, 300}, .park = kLeft, .z = 1},
    StationRow{.id = JarFront, .file = "IceCream_Mixer_Jug_Front.png", .point = {630, 300}, .park = kLeft, .z = 4},
    StationRow{.id = JarLiquid, .file = "IceCream_Mixer_Liquid_Anim1.png", .parent = JarFront, .at = At::Centre,
               .z = -1, .look = Look::Clear},
    StationRow{.id = MixerSwitch, .file = "IceCream_Mixer_Off_Button.png", .parent = JarBase, .point = {190, 98},
               .look = Look::Hidden},
    StationRow{.id = MixerLid, .file = "IceCream_Mixer_Top_Part.png", .point = {510, 480}, .park = kLeft, .z = 5},
    StationRow{.id = PieceBowlFront, .file = "IceCream_Fruit_Cut_Bowl_Front.png", .point = {832, 215}, .park = kRight,
               .z = 3},
    StationRow{.id = PieceBowlBack, .file = "IceCream_Fruit_Cut_Bowl_Back.png", .point = {832, 215}, .park = kRight,
               .z = 1},
    StationRow{.id = PieceBowlShadow, .file = "IceCream_Fruit_Cut_Bowl_Shadow.png", .point = {832, 215},
               .park = kRight},
    StationRow{.id = Piece1, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .point = {840, 210}, .park = kRight,
               .z = 2, .scale = 0.7f},
    StationRow{.id = Piece2, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .point = {770, 205}, .park = kRight,
               .z = 2, .scale = 0.7f},
    StationRow{.id = Piece3, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part1.png", .point = {820, 210}, .park = kRight,
               .z = 2, .scale = 0.7f},
    StationRow{.id = Piece4, .file = "IceCream_Fruit_Cut_Fruit_Cut_Part2.png", .point = {775, 205}, .park = kRight,
               .z = 2, .scale = 0.7f},
    // step 4
    StationRow{.id = Jug, .file = "IceCream_Mixer_Jug_Front2.png", .point = {695, 265}, .park = kLeft, .z = 1},
    StationRow{.id = JugBack, .file = "IceCream_Mixer_Jug_Back2.png", .parent = Jug, .point = {139, 133}, .z = -3},
    StationRow{.id = JugLiquid, .file = "IceCream_Mixer_Liquid_Anim2_2.png", .parent = Jug, .point = {106, 128},
               .z = -2},
    StationRow{.id = JugShadow, .file = "DropShadow.png", .parent = Jug, .point = {-40, 25}, .at = At::HalfWidth,
               .z = -4},
    StationRow{.id = MixerGlass, .file = "IceCream_Mixer_Glass_Front.png", .point = {350, 235}, .park = kLeft, .z = 1},
    StationRow{.id = MixerGlassBack, .file = "IceCream_Mixer_Glass_Back.png", .parent = MixerGlass, .point = {110, 126},
               .z = -3},
    StationRow{.id = MixerGlassShadow, .file = "DropShadow.png", .parent = MixerGlass, .point = {-30, 20},
               .at = At::HalfWidth, .z = -4, .scale = 0.7f},
    StationRow{.id = MixerGlassFill, .file = "IceCream_Mixer_Glass_Juice_Full.png", .parent = MixerGlass,
               .point = {72, 79}, .z = -1, .kind = Kind::Bar},
    StationRow{.id = JuiceStream, .file = "Prtcl_IceCream_Juice.plist", .parent = MixerGlass, .point = {75, 310},
               .z = -2, .kind = Kind::Particle},
    // step 5
    StationRow{.id = Stove, .file = "IceCream_Stove.png", .point = {515, 165}, .park = kLeft},
    StationRow{.id = StoveKnob, .file = "IceCream_Stove_On.png", .parent = Stove, .point = {252, 54},
               .look = Look::Hidden},
    StationRow{.id = StoveLight, .file = "IceCream_Stove_Green_Light.png", .parent = Stove, .point = {303, 54},
               .look = Look::Hidden},
    StationRow{.id = StoveFire, .file = "IceCream_Stove_Fire2.png", .parent = Stove, .point = {269, 118},
               .look = Look::Clear},
    StationRow{.id = Pan, .file = "IceCream_Pan_Back.png", .point = {475, 250}, .park = kLeft, .z = 2},
    StationRow{.id = PanFront, .file = "IceCream_Pan_Front.png", .parent = Pan, .at = At::Centre, .z = 5},
    StationRow{.id = PanCream, .file = "IceCream_Pan_Cream.png", .parent = Pan, .point = {251, 75},
               .look = Look::Clear},
    StationRow{.id = PanJuice, .file = "IceCream_Pan_Juice.png", .parent = Pan, .point = {277, 92},
               .look = Look::Clear},
    StationRow{.id = PanSugar, .file = "IceCream_Sugar_Cube.png", .parent = Pan, .point = {164, 80},
               .look = Look::Clear},
    StationRow{.id = PanEgg1, .file = "IceCream_Pan_Egg.png", .parent = Pan, .point = {195, 85}, .look = Look::Clear},
    StationRow{.id = PanEgg2, .file = "IceCream_Pan_Egg.png", .parent = Pan, .point = {280, 80}, .look = Look::Clear},
    StationRow{.id = PanEgg3, .file = "IceCream_Pan_Egg.png", .parent = Pan, .point = {245, 58}, .look = Look::Clear},
    StationRow{.id = PanMilk, .file = "IceCream_Pan_Milk.png", .parent = Pan, .point = {283, 42}, .look = Look::Clear},
    StationRow{.id = PanVanilla, .file = "IceCream_Pan_Accense.png", .parent = Pan, .point = {289, 57},
               .look = Look::Clear},
    StationRow{.id = PanMix, .file = "IceCream_Pan_Mix_Anim3.png", .parent = Pan, .point = {249, 97},
               .look = Look::Clear, .scale = 1.15f},
    StationRow{.id = CreamParticle, .file = "Prtcl_IceCream_Cream.plist", .parent = Pan, .point = {292, 243}, .z = 6,
               .kind = Kind::Particle},
    StationRow{.id = JuiceParticle, .file = "Prtcl_IceCream_Juice.plist", .parent = Pan, .point = {272, 273},
               .kind = Kind::Particle},
    StationRow{.id = SugarParticle, .file = "Prtcl_IceCream_Sugar.plist", .parent = Pan, .point = {180, 153},
               .kind = Kind::Particle},
    StationRow{.id = MilkParticle, .file = "Prtcl_IceCream_Milk.plist", .parent = Pan, .point = {270, 153},
               .kind = Kind::Particle},
    StationRow{.id = VanillaParticle, .file = "Prtcl_IceCream_Essance.plist", .parent = Pan, .point = {280, 230},
               .kind = Kind::Particle},
    StationRow{.id = CreamBowl, .file = "IceCream_Bowl_Back.png", .point = {915, 195}, .park = kRight, .z = 5},
    StationRow{.id = CreamBowlFront, .file = "IceCream_Bowl_Front.png", .parent = CreamBowl, .at = At::Centre, .z = 5},
    StationRow{.id = CreamBowlCream, .file = "IceCream_Bowl_Cream.png", .parent = CreamBowl, .at = At::Centre},
    StationRow{.id = CreamBowlShadow, .file = "IceCream_Bowl_Shadow.png", .parent = CreamBowl, .at = At::Centre,
               .z = -1},
    StationRow{.id = CreamBowlFill, .file = "IceCream_Bowl_Cream_Final.png", .parent = CreamBowl, .at = At::HalfWidth,
               .kind = Kind::Bar},
    StationRow{.id = JuiceGlass, .file = "IceCream_Mixer_Glass_Front.png", .point = {925, 225}, .park = kRight, .z = 6},
    StationRow{.id = JuiceGlassBack, .file = "IceCream_Mixer_Glass_Back.png", .parent = JuiceGlass, .point = {110, 126},
               .z = -3},
    StationRow{.id = JuiceGlassShadow, .file = "DropShadow.png", .parent = JuiceGlass, .point = {0, 20},
               .at = At::HalfWidth, .z = -4, .scale = 0.6f},
    StationRow{.id = JuiceGlassFill, .file = "IceCream_Mixer_Glass_Juice_Full.png", .parent = JuiceGlass,
               .point = {72, 79}, .z = -1, .kind = Kind::Bar, .percent = 100},
    StationRow{.id = SugarBowl, .file = "IceCream_Sugar.png", .point = {915, 220}, .park = kRight, .z = 6},
    StationRow{.id = SugarShadow, .file = "IceCream_Sugar_Shadow.png", .parent = SugarBowl, .at = At::Centre, .z = -1},
    StationRow{.id = Egg1, .file = "IceCream_Egg.png", .point = {900, 160}, .park = kRight, .z = 6},
    StationRow{.id = Egg2, .file = "IceCream_Egg.png", .point = {900, 160}, .park = kRight, .z = 6},
    StationRow{.id = Egg3, .file = "IceCream_Egg.png", .point = {900, 160}, .park = kRight, .z = 6},
    StationRow{.id = Milk, .file = "IceCream_Milk_Bottle.png", .point = {915, 205}, .park = kRight, .z = 6},
    StationRow{.id = MilkShadow, .file = "IceCream_Milk_Bottle_Shadow.png", .parent = Milk, .at = At::Centre, .z = -1},
    StationRow{.id = Vanilla, .file = "IceCream_Vanila_Accence_Bottle.png", .point = {915, 200}, .park = kRight,
               .z = 6},
    StationRow{.id = VanillaShadow, .file = "IceCream_Vanila_Accence_Bottle_Shadow.png", .parent = Vanilla,
               .at = At::Centre, .z = -1},
    StationRow{.id = Whisk, .file = "IceCream_Pan_Mixer_Tool1.png", .point = {913, 185}, .park = kRight, .z = 6},
    // step 6
    StationRow{.id = FreezerBody, .file = "IceCream_Freeze_Door1.png", .point = {460, 320}, .park = kLeft},
    StationRow{.id = ClosedDoor, .file = "IceCream_Freeze_Door2.png", .point = {460, 320}, .park = kLeft, .z = 3},
    StationRow{.id = OpenDoor, .file = "IceCream_Freeze_Door3.png", .parent = FreezerBody, .point = {788, 229}, .z = 3,
               .look = Look::Hidden},
    StationRow{.id = FreezeButton, .file = "IceCream_Freeze_On.png", .point = {676, 173}, .park = kLeft, .z = 3},
    StationRow{.id = TimerPopup, .file = "IceCream_Freeze_Timer_Popup.png", .parent = FreezerBody, .point = {0, 80},
               .at = At::AboveTop, .z = 3, .look = Look::Hidden},
    StationRow{.id = Countdown, .file = "30", .parent = TimerPopup, .at = At::Centre, .kind = Kind::Label},
    StationRow{.id = FreezerBowl, .file = "IceCream_Bowl_Back.png", .point = {926, 170}, .park = kRight, .z = 5},
    StationRow{.id = FreezerBowlFront, .file = "IceCream_Bowl_Front.png", .parent = FreezerBowl, .at = At::Centre,
               .z = 2},
    StationRow{.id = FreezerBowlCream, .file = "IceCream_Bowl_Cream_Final.png", .parent = FreezerBowl,
               .at = At::Centre},
    StationRow{.id = FreezerBowlShadow, .file = "IceCream_Bowl_Shadow.png", .parent = FreezerBowl, .at = At::Centre,
               .z = -1},
    // step 7: the sundae glass in two layers so that toppings (z 2) and the stick (z 3) sit inside
    StationRow{.id = ServingBowl, .file = "IceCream_Bowl_Back.png", .point = {260, 250}, .park = kLeft},
    StationRow{.id = ServingBowlFront, .file = "IceCream_Bowl_Front.png", .parent = ServingBowl, .at = At::Centre,
               .z = 3},
    StationRow{.id = ServingBowlCream, .file = "IceCream_Bowl_Cream_Final.png", .parent = ServingBowl,
               .at = At::Centre},
    StationRow{.id = ServingBowlShadow, .file = "IceCream_Bowl_Shadow.png", .parent = ServingBowl, .at = At::Centre,
               .z = -1},
    StationRow{.id = GlassBack, .file = "IceCream_Deco_Use_Glass1_1.png", .point = {501, 340}, .park = kLeft},
    StationRow{.id = GlassShadow, .file = "DropShadow.png", .parent = GlassBack, .point = {0, 35}, .at = At::HalfWidth},
    StationRow{.id = GlassFront, .file = "IceCream_Deco_Use_Glass1_2.png", .point = {501, 340}, .park = kLeft, .z = 4},
    StationRow{.id = Spoon, .file = "IceCream_Spoon.png", .point = {865, 210}, .park = kRight, .z = 12},
    StationRow{.id = SpoonShadow, .file = "IceCream_Spoon_Shadow.png", .parent = Spoon, .at = At::Centre, .z = -1},
    StationRow{.id = SpoonCream, .file = "IceCream_Spoon_Cream.png", .parent = Spoon, .point = {46, 68},
               .look = Look::Clear},
    StationRow{.id = Panel, .file = "IceCream_Decoration_Panel.png", .point = {512, 75}, .park = kBelow, .z = 10},
    StationRow{.id = Frame, .file = "IceCream_Decoration_Selected.png", .point = {140, 60}, .park = kBelow, .z = 10},
    StationRow{.id = Stick, .file = "IceCream_Deco_Use_Stick1.png", .point = {595, 520}, .z = 3, .look = Look::Hidden},
    StationRow{.id = PanelItem1, .file = "IceCream_Panel_Glass1.png", .point = {140, 60}, .park = kBelow, .z = 11},
    StationRow{.id = PanelItem2, .file = "IceCream_Panel_Glass2.png", .point = {325, 60}, .park = kBelow, .z = 11},
    StationRow{.id = PanelItem3, .file = "IceCream_Panel_Glass3.png", .point = {510, 60}, .park = kBelow, .z = 11},
    StationRow{.id = PanelItem4, .file = "IceCream_Panel_Glass4.png", .point = {695, 60}, .park = kBelow, .z = 11},
    StationRow{.id = PanelItem5, .file = "IceCream_Panel_Glass5.png", .point = {880, 60}, .park = kBelow, .z = 11},
    StationRow{.id = Next, .file = "Setting_next.png", .point = {950, 550}, .look = Look::Hidden},
};
// Stops the build when a station has no row or a row has no station. It compares counts and not
// ids, so the matching order of enum and table has to be kept by hand.
static_assert(kStations.size() == kNodeCount);

// Far beyond the coordinates in these tables, so a point set to this lies in none of the
// rectangles below.
inline constexpr Vec2 kFarAway{100000, 100000};
inline constexpr int kDoneTag = 10;
// With kTick at 0.1 s the countdown lasts 30 * 0.1 = 3 seconds. The label's first text in
// kStations is written separately and must be changed along with this.
inline constexpr int kCountdownTicks = 30;

// --- the items a finger carries (the held item's number per step) -------------------------

// Which items a touch may take, beyond their box holding it.
enum class PickRule : std::uint8_t { Always, NotDone, BowlFull, StirringDone, DoorOpen };
// How a lift gives the item back.
enum class GiveBack : std::uint8_t {
    Home,               // 0.2 s home, its shadow back after 0.2 s
    // The z changes after the trip, because at z 2 the piece would travel behind the jar's front
    // at z 4 and the bowl's front at z 3. Once home, z 2 is right: it puts the piece between the
    // bowl's back at 1 and its front at 3.
    HomeBehindJarFront, // 0.2 s home, then z 2 (its own trip, not the hand's)
    // This and ImageThenHome need `homeImage` to be set in the row; the rows for the eggs, the
    // whisk and the milk do so. The two differ in what is seen on the way back: an egg flies home
    // with its held picture, the milk bottle with its resting one.
    HomeThenImage,      // 0.2 s home, then `homeImage`
    ImageThenHome,      // `homeImage` at once, then 0.2 s home
    Spoon,              // the decoration step's own rule
};

// The pair of step and held is the key, and held starts again from 1 in each step. A new item
// therefore needs a number that is free within its own step, and in step 5 one that agrees with
// kPours.
struct HeldRow {
    int step;
    int held;
    Station item;
    // The shadow is a child of the item and would be carried along with it, so it is named here to
    // be put away during the drag and brought back after the trip home. Items without one, such as
    // the eggs, leave it at kNoNode.
    int shadow = kNoNode;
    // The same place as the station's `point`, once it has slid in. If the two differed, the item
    // would come to rest somewhere else after its first lift.
    Vec2 home{};
    // Added to the finger's position: with {0, 50} a finger at {400, 300} holds the item at {400,
    // 350}. Pan and FreezerBowl leave it at zero and sit right under the finger.
    Vec2 offset{};                        // where the item follows the finger
    // Applied on picking up, while dragZ below belongs to the dragging. The jug goes from 1 to 2
    // here, which lifts it above the glass, also at 1; the pieces use dragZ 10 to pass over the
    // jar's front at 4 and the lid at 5.
    int pickZ = HeldTool::kKeepZ;
    int dragZ = HeldTool::kKeepZ;
    // Says when the item may be taken at all: the fruit bowl once it is full, the pan once the
    // stirring is done, the freezer bowl once the door is open. Without these the player could
    // carry on before the step is ready for it.
    PickRule rule = PickRule::Always;
    const char* pickImage = nullptr;      // its picture while held
    GiveBack back = GiveBack::Home;
    const char* homeImage = nullptr;
    bool hidesArrow = false;              // a lift hides the arrow over the fruit bowl
};

// The three eggs share one home, {900, 160}. They don't get in each other's way because they wait
// parked at x 1900 and are called in one by one through the `next` field of kPours.
inline constexpr std::array kHeldItems{
    HeldRow{.step = 2, .held = 1, .item = Half1, .shadow = HalfShadow1, .home = {430, 195}, .offset = {0, 50},
            .pickZ = 5, .hidesArrow = true},
    HeldRow{.step = 2, .held = 2, .item = Half2, .shadow = HalfShadow2, .home = {345, 195}, .offset = {0, 50},
            .pickZ = 5, .hidesArrow = true},
    HeldRow{.step = 2, .held = 3, .item = Half3, .shadow = HalfShadow3, .home = {660, 195}, .offset = {0, 50},
            .pickZ = 5, .hidesArrow = true},
    HeldRow{.step = 2, .held = 4, .item = Half4, .shadow = HalfShadow4, .home = {580, 195}, .offset = {0, 50},
            .pickZ = 5, .hidesArrow = true},
    HeldRow{.step = 2, .held = 5, .item = FruitBowl, .shadow = FruitBowlShadow, .home = {945, 195}, .offset = {0, 40},
            .rule = PickRule::BowlFull},
    HeldRow{.step = 3, .held = 1, .item = Piece1, .home = {840, 210}, .offset = {0, 50}, .dragZ = 10,
            .rule = PickRule::NotDone, .back = GiveBack::HomeBehindJarFront},
    HeldRow{.step = 3, .held = 2, .item = Piece2, .home = {770, 205}, .offset = {0, 50}, .dragZ = 10,
            .rule = PickRule::NotDone, .back = GiveBack::HomeBehindJarFront},
    HeldRow{.step = 3, .held = 3, .item = Piece3, .home = {820, 210}, .offset = {0, 50}, .dragZ = 10,
            .rule = PickRule::NotDone, .back = GiveBack::HomeBehindJarFront},
    HeldRow{.step = 3, .held = 4, .item = Piece4, .home = {775, 205}, .offset = {0, 50}, .dragZ = 10,
            .rule = PickRule::NotDone, .back = GiveBack::HomeBehindJarFront},
    HeldRow{.step = 4, .held = 1, .item = Jug, .shadow = JugShadow, .home = {695, 265}, .offset = {0, 50}, .pickZ = 2},
    HeldRow{.step = 5, .held = 1, .item = CreamBowl, .shadow = CreamBowlShadow, .home = {915, 195}, .offset = {0, 30},
            .rule = PickRule::NotDone},
    HeldRow{.step = 5, .held = 2, .item = JuiceGlass, .shadow = JuiceGlassShadow, .home = {925, 225},
            .offset = {0, 30}},
    HeldRow{.step = 5, .held = 3, .item = SugarBowl, .shadow = SugarShadow, .home = {915, 220}, .offset = {0, 30}},
    HeldRow{.step = 5, .held = 4, .item = Egg1, .home = {900, 160}, .offset = {0, 30}, .pickImage = "IceCream_Egg2.png",
            .back = GiveBack::HomeThenImage, .homeImage = "IceCream_Egg.png"},
    HeldRow{.step = 5, .held = 5, .item = Egg2, .home = {900, 160}, .offset = {0, 30}, .pickImage = "IceCream_Egg2.png",
            .back = GiveBack::HomeThenImage, .homeImage = "IceCream_Egg.png"},
    HeldRow{.step = 5, .held = 6, .item = Egg3, .home = {900, 160}, .offset = {0, 30}, .pickImage = "IceCream_Egg2.png",
            .back = GiveBack::HomeThenImage, .homeImage = "IceCream_Egg.png"},
    HeldRow{.step = 5, .held = 7, .item = Milk, .shadow = MilkShadow, .home = {915, 205}, .offset = {0, 30},
            .pickImage = "IceCream_Milk_Bottle2.png", .back = GiveBack::ImageThenHome,
            .homeImage = "IceCream_Milk_Bottle.png"},
    HeldRow{.step = 5, .held = 8, .item = Vanilla, .shadow = VanillaShadow, .home = {915, 200}, .offset = {0, 30}},
    HeldRow{.step = 5, .held = 9, .item = Whisk, .home = {913, 185}, .offset = {0, 30},
            .pickImage = "IceCream_Pan_Mixer_Tool2.png", .back = GiveBack::HomeThenImage,
            .homeImage = "IceCream_Pan_Mixer_Tool1.png"},
    HeldRow{.step = 5, .held = 10, .item = Pan, .home = {475, 250}, .rule = PickRule::StirringDone},
    HeldRow{.step = 6, .held = 1, .item = FreezerBowl, .shadow = FreezerBowlShadow, .home = {926, 170},
            .rule = PickRule::DoorOpen},
    HeldRow{.step = 7, .held = 1, .item = Spoon, .shadow = SpoonShadow, .home = {865, 210}, .offset = {0, 30},
            .back = GiveBack::Spoon},
};

// --- step set-ups ---------------------------------------------------------------------------

enum class Change : std::uint8_t {
    // Relative, so the result depends on where the node stands and running it twice moves it
    // twice: the board goes from x 516 to 1516. It suits a node that may have been moved during
    // play, such as the lid.
    MoveByNow,   // a 0 s move by `point`
    // Absolute, so it can be repeated without harm. The targets are the old places shifted out of
    // view, for example the jar from 630 to -370.
    MoveToNow,   // a 0 s move to `point`
    SlideIn,     // 0.5 s wait, 0.5 s move to `point`, then the voice if any
    Voice,       // 0.5 s wait, then the voice (on the kitchen: a busy lock)
};
// Marks a row that acts on the kitchen itself and not on a station. It is -2 and not -1, so it
// stays distinct from kLayer and kNoNode; handle it before `node` is used as an index.
inline constexpr int kKitchen = -2;

// The rows are written by position and not by name, so changing the order of these fields would
// silently shift or break them.
struct ChangeRow {
    int step;
    int node;  // a station, or kKitchen
    Change change;
    Vec2 point{};
    const char* voice = nullptr;
    // Length of the clip in seconds, given by hand. A replaced recording needs its new length here
    // as well, since nothing in the table derives it from the file.
    float voiceLength = 0;
};

inline constexpr float kSlideWait = 0.5f, kSlideTime = 0.5f;

// Lists nodes of the layer; children such as JarShadow or TimerPopup follow their parents. The
// piece bowl needs three rows because its front, back and shadow are separate layer nodes. Each
// SlideIn point repeats the station's `point`, which undoes its park. In step 7 the freezer's
// parts move by 2000, and FreezerBowl leaves from the freezer slot and not from its home: 498 -
// 2000 = -1502.
inline constexpr std::array kStepChanges{
    ChangeRow{3, Board, Change::MoveByNow, {1000, 0}},
    ChangeRow{3, FruitBowl, Change::MoveByNow, {1000, 0}},
    ChangeRow{3, JarBase, Change::SlideIn, {630, 300}},
    ChangeRow{3, JarBack, Change::SlideIn, {630, 300}},
    ChangeRow{3, JarFront, Change::SlideIn, {630, 300}},
    ChangeRow{3, PieceBowlFront, Change::SlideIn, {832, 215}},
    ChangeRow{3, PieceBowlBack, Change::SlideIn, {832, 215}},
    ChangeRow{3, PieceBowlShadow, Change::SlideIn, {832, 215}},
    ChangeRow{3, Piece1, Change::SlideIn, {840, 210}},
    ChangeRow{3, Piece2, Change::SlideIn, {770, 205}},
    ChangeRow{3, Piece3, Change::SlideIn, {820, 210}},
    ChangeRow{3, Piece4, Change::SlideIn, {775, 205}},
    ChangeRow{3, kKitchen, Change::Voice, {}, "add it into the mixer jar.mp3", 2.16f},
    ChangeRow{4, JarBase, Change::MoveToNow, {-370, 300}},
    ChangeRow{4, JarBack, Change::MoveToNow, {-370, 300}},
    ChangeRow{4, JarFront, Change::MoveToNow, {-370, 300}},
    ChangeRow{4, MixerLid, Change::MoveByNow, {-1000, 0}},
    ChangeRow{4, Jug, Change::SlideIn, {695, 265}},
    ChangeRow{4, MixerGlass, Change::SlideIn, {350, 235}},
    ChangeRow{4, kKitchen, Change::Voice, {}, "pour it into the glass.mp3", 1.69f},
    ChangeRow{5, Jug, Change::MoveToNow, {-305, 265}},
    ChangeRow{5, MixerGlass, Change::MoveToNow, {-650, 235}},
    ChangeRow{5, Stove, Change::SlideIn, {515, 165}},
    ChangeRow{5, Pan, Change::SlideIn, {475, 250}},
    ChangeRow{5, CreamBowl, Change::SlideIn, {915, 195}, "pour the cream.mp3", 1.25f},
    ChangeRow{6, Pan, Change::MoveToNow, {-525, 250}},
    ChangeRow{6, Stove, Change::MoveToNow, {-485, 165}},
    ChangeRow{6, CreamBowl, Change::MoveToNow, {1915, 195}},
    ChangeRow{6, FreezerBody, Change::SlideIn, {460, 320}},
    ChangeRow{6, ClosedDoor, Change::SlideIn, {460, 320}},
    ChangeRow{6, FreezeButton, Change::SlideIn, {676, 173}},
    ChangeRow{6, FreezerBowl, Change::SlideIn, {926, 170}, "put ice cream into glass.mp3", 2.0f},
    ChangeRow{7, FreezerBody, Change::MoveToNow, {-1540, 320}},
    ChangeRow{7, ClosedDoor, Change::MoveToNow, {-1540, 320}},
    ChangeRow{7, FreezeButton, Change::MoveToNow, {-1324, 173}},
    ChangeRow{7, FreezerBowl, Change::MoveToNow, {-1502, 258}},
    ChangeRow{7, ServingBowl, Change::SlideIn, {260, 250}},
    ChangeRow{7, GlassBack, Change::SlideIn, {501, 340}},
    ChangeRow{7, GlassFront, Change::SlideIn, {501, 340}},
    ChangeRow{7, Spoon, Change::SlideIn, {865, 210}},
    ChangeRow{7, Panel, Change::SlideIn, {512, 75}},
    ChangeRow{7, Frame, Change::SlideIn, {140, 60}},
    ChangeRow{7, PanelItem1, Change::SlideIn, {140, 60}},
    ChangeRow{7, PanelItem2, Change::SlideIn, {325, 60}},
    ChangeRow{7, PanelItem3, Change::SlideIn, {510, 60}},
    ChangeRow{7, PanelItem4, Change::SlideIn, {695, 60}},
    ChangeRow{7, PanelItem5, Change::SlideIn, {880, 60}},
};

// Each new step's hint, indexed by the step (3 to 7); points are absolute.
inline constexpr std::array<HintRow, 8> kStepHints{{
    {}, {}, {},
    {.kind = HintKind::MovingHand, .offset = {832, 195}, .delay = 1.1f, .to = {510, 440}},
    {.kind = HintKind::MovingHand, .offset = {695, 265}, .delay = 1.1f, .to = {370, 235}},
    {.kind = HintKind::MovingHand, .offset = {915, 175}, .delay = 1.1f, .to = {475, 250}},
    {.kind = HintKind::BlinkingHand, .offset = {706, 133}, .delay = 1.0f, .to = {}},
    {.kind = HintKind::MovingHand, .offset = {865, 170}, .delay = 1.0f, .to = {260, 250}},
}};

// The lid of step 3 arrives on the jar, then is set aside, open.
inline constexpr Vec2 kLidHome{510, 480}, kLidAside{175, 150};

// --- step 1 and 2 ---------------------------------------------------------------------------

inline constexpr Rect kCutReach{-50, -100, 60, 250};  // around a cut indicator
// "More than" means that the tenth downward move makes the cut, not the ninth.
inline constexpr int kCutStrokes = 9;                 // a cut needs more downward moves than this
// Puts the knife beside the left fruit much as it first stood beside the right one: 480 is 88 to
// the right of 392, and its first place, 710, is 85 to the right of 625.
inline constexpr Vec2 kKnifeAfterRightCut{480, 245};
inline constexpr Vec2 kKnifeStroke{0, -200};
inline constexpr Vec2 kFruitBowlSlot{945, 195}, kFruitBowlTarget{545, 195};
// An offset rectangle, to be placed with around(). For the bowl at {945, 195} it covers x 895 to
// 995 and y 155 to 235.
inline constexpr Rect kBowlMouth{-50, -40, 100, 80};   // around the fruit bowl, for a half
// An absolute rectangle centred on kFruitBowlTarget: {545, 195} with 10 units to each side. Moving
// the target means moving this too.
inline constexpr Rect kBowlTarget{535, 185, 20, 20};
// 80 above the bowl's slot at {945, 195}. This is the arrow that a lift hides when the row sets
// hidesArrow.
inline constexpr Vec2 kBowlArrow{945, 275};

// --- step 3 and 4 ---------------------------------------------------------------------------

inline constexpr Rect kJarMouth{470, 430, 80, 100};
inline constexpr float kSwitchReach = 25;
// The piece bowl's place plus 1000, that is, back where it was parked. One point serves front,
// back and shadow, since the three stand at the same {832, 215}.
inline constexpr Vec2 kPieceBowlAway{1832, 215};
inline constexpr Vec2 kPourPoint{470, 488}, kJugHome{695, 265};
// kPourPoint with 10 units to each side, so the jug has to be brought close before it pours.
inline constexpr Rect kPourSquare{460, 478, 20, 20};

// --- step 5 ---------------------------------------------------------------------------------

inline constexpr Vec2 kPanHome{475, 250};
inline constexpr Vec2 kCreamBowlHome{915, 195};
// Absolute, covering x 475 to 555 and y 230 to 250, whereas kWhiskHead below is relative to the
// whisk. The head's area lies 90 to 130 under the whisk's position, so it is the head and not the
// handle that has to reach the zone.
inline constexpr Rect kStirZone{475, 230, 80, 20};
inline constexpr Rect kWhiskHead{-20, -130, 40, 40};  // from the whisk's position
inline constexpr Rect kKnobReach{-35, -30, 70, 60};   // around the touch
inline constexpr ThrottledSound kStirSound{"stir.mp3", 0.5f};
// A layer starting at 255, for example, drops below kMixFrom after 53 steps (255 - 106 = 149) and
// below kStirDoneBelow after 125 (255 - 250 = 5). A larger step shortens the stirring in
// proportion.
inline constexpr int kStirStep = 2;                    // opacity a stir step takes off
// The end comes while a trace of opacity is left, so it doesn't depend on a layer landing on
// exactly 0.
inline constexpr int kStirDoneBelow = 6;
inline constexpr int kMixFrom = 150;                   // the mix animation below this
// The ingredients that disappear into the mixture as the whisk moves. PanCream is left out and so
// is PanMix, which is the picture they give way to.
inline constexpr Station kStirredLayers[] = {PanJuice, PanSugar, PanEgg1, PanEgg2, PanEgg3, PanMilk, PanVanilla};
inline constexpr Vec2 kPanOverBowl{815, 420};

// One ingredient's whole course: the item is brought to `target`, set at `pourPoint`, poured, and
// then the first and second callbacks follow, `pouring` seconds apart. The fields hold what
// differs between ingredients, so that one routine can serve the eight of them.
struct PourRow {
    int held;
    Station item;
    Vec2 pourPoint;
    // In absolute design units. For the cream it is x 630 to 650 and y 470 to 510, centred on the
    // pour point {640, 490}; the eggs' target reaches further down than up from theirs, 385 to 425
    // around 415.
    Rect target;
    bool egg = false;           // eggs crack in place, they do not turn
    // Zero for the eggs, which have no stream to wait for.
    float pouring = 0;          // seconds between the two callbacks
    // Announces the next ingredient and not this one: the cream's row says to add juice. The first
    // two eggs have none because another egg follows, and vanilla has none because it ends the
    // chain.
    const char* voice = nullptr;
    float voiceLength = 0;
    // Seconds for which touches are held off. It is longer than `pouring` in each row, 2.5 against
    // 1.8 for the cream, so that the second callback comes before the player can act again.
    float lock = 0;
    int particle = kNoNode;
    const char* sound = nullptr;
    // The default is a real layer and not an empty mark, so a row that forgets this field would
    // bring up the cream.
    Station panLayer = PanCream;
    // Set for the cream and the juice, whose containers show their contents as a separate node.
    // One of these is a sprite and the other a bar, so emptying has to deal with both kinds.
    int fadesOut = kNoNode;     // emptied over 2.5 s as it pours
    // The first two eggs praise here and have no voice; the third has a voice and no praise, which
    // keeps two spoken clips from running together.
    StepEndRow poured{};        // the first callback's burst and praise (eggs)
    // Links the rows into a chain: cream, juice, sugar, three eggs, milk, vanilla. Vanilla leaves
    // it at kNoNode, which ends the pouring. A station skipped here would stay parked out of view
    // and the step could not go on.
    int next = kNoNode;         // the next ingredient called to its home
    // Has to equal the `home` of that item in kHeldItems, as it does in the present rows;
    // otherwise the item would first stand in one place and return to another.
    Vec2 nextHome{};
    StepEndRow called{};        // the second callback's burst and hint
};

// Builds the hint for carrying an ingredient from its home to the pan. It is constexpr because
// kPours below is itself a constant and calls it in its initialisers. The starting points given
// are a little under the items' homes, for example {925, 205} for the juice glass at {925, 225}.
inline constexpr HintRow handToPan(Vec2 from) {
    return {.kind = HintKind::MovingHand, .offset = from, .delay = 0.5f, .to = kPanHome};
}

// The rows stand in the order of pouring and held runs from 1 to 8 without a gap, so row held - 1
// belongs to an item. The whisk (9) and the pan (10) are held in step 5 too but have no row here,
// so a lookup must allow for finding none.
inline constexpr std::array kPours{
    PourRow{.held = 1, .item = CreamBowl, .pourPoint = {640, 490}, .target = {630, 470, 20, 40}, .pouring = 1.8f,
            .voice = "add some juice.mp3", .voiceLength = 1.46f, .lock = 2.5f, .particle = CreamParticle,
            .sound = "cream pour.mp3", .panLayer = PanCream, .fadesOut = CreamBowlCream, .next = JuiceGlass,
            .nextHome = {925, 225}, .called = {.burst = true, .hint = handToPan({925, 205})}},
    PourRow{.held = 2, .item = JuiceGlass, .pourPoint = {659, 465}, .target = {649, 445, 20, 40}, .pouring = 2.5f,
            .voice = "some suger.mp3", .voiceLength = 1.22f, .lock = 3.5f, .particle = JuiceParticle,
            .sound = "juice pour in glass.mp3", .panLayer = PanJuice, .fadesOut = JuiceGlassFill, .next = SugarBowl,
            .nextHome = {915, 220}, .called = {.burst = true, .hint = handToPan({915, 200})}},
    PourRow{.held = 3, .item = SugarBowl, .pourPoint = {555, 435}, .target = {545, 415, 20, 40}, .pouring = 0.8f,
            .voice = "add some eggs.mp3", .voiceLength = 1.36f, .lock = 2.0f, .particle = SugarParticle,
            .sound = "sugar pour.mp3", .panLayer = PanSugar, .next = Egg1, .nextHome = {900, 160},
            .called = {.burst = true, .hint = handToPan({900, 120})}},
    PourRow{.held = 4, .item = Egg1, .pourPoint = {525, 415}, .target = {515, 385, 20, 40}, .egg = true, .lock = 1.1f,
            .sound = "Egg Yolk Fall in Bowl.mp3", .panLayer = PanEgg1, .poured = {.burst = true, .praise = true,
                .hint = {}},
            .next = Egg2, .nextHome = {900, 160}, .called = {.hint = handToPan({900, 120})}},
    PourRow{.held = 5, .item = Egg2, .pourPoint = {525, 415}, .target = {515, 385, 20, 40}, .egg = true, .lock = 1.1f,
            .sound = "Egg Yolk Fall in Bowl.mp3", .panLayer = PanEgg2, .poured = {.burst = true, .praise = true,
                .hint = {}},
            .next = Egg3, .nextHome = {900, 160}, .called = {.hint = handToPan({900, 120})}},
    PourRow{.held = 6, .item = Egg3, .pourPoint = {525, 415}, .target = {515, 385, 20, 40}, .egg = true,
            .voice = "pour some milk into it.mp3", .voiceLength = 1.75f, .lock = 1.1f,
            .sound = "Egg Yolk Fall in Bowl.mp3", .panLayer = PanEgg3, .poured = {.burst = true, .hint = {}},
                .next = Milk,
            .nextHome = {915, 205}, .called = {.hint = handToPan({915, 185})}},
    PourRow{.held = 7, .item = Milk, .pourPoint = {640, 397}, .target = {630, 367, 20, 20}, .pouring = 2.2f,
            .voice = "add some assence.mp3", .voiceLength = 1.5f, .lock = 3.0f, .particle = MilkParticle,
            .sound = "milk pour.mp3", .panLayer = PanMilk, .next = Vanilla, .nextHome = {915, 200},
            .called = {.burst = true, .hint = handToPan({915, 180})}},
    PourRow{.held = 8, .item = Vanilla, .pourPoint = {649, 362}, .target = {639, 332, 20, 40}, .pouring = 0.8f,
            .lock = 2.0f, .particle = VanillaParticle, .sound = "vanlla essence pour.mp3", .panLayer = PanVanilla,
            .called = {.burst = true, .hint = {}}},
};

// kEmptying is fixed for both containers: it equals the juice's 2.5 s of pouring but is longer
// than the cream's 1.8 s. The eggs appear in 0.3 s, as they drop in at once and are not poured.
inline constexpr float kPourTurn = -70, kPourMove = 0.2f, kPanFade = 1.8f, kEggFade = 0.3f, kEmptying = 2.5f;
inline constexpr Vec2 kCreamParticleLater{250, 65};
inline constexpr Vec2 kKnobHint{30, -30};
inline constexpr Vec2 kWhiskHome{913, 185};
inline constexpr Vec2 kCreamBowlHint{915, 175};

// --- step 6 ---------------------------------------------------------------------------------

inline constexpr Vec2 kFreezerSlot{498, 258};
// kFreezerSlot with 30 units to each side, a wider catch than the 10 used for the fruit bowl and
// the jug.
inline constexpr Rect kSlotReach{468, 228, 60, 60};
inline constexpr Vec2 kFreezeHint{706, 133};
// The common place of the freezer's body and its closed door, as given in kStations.
inline constexpr Vec2 kFreezerPoint{460, 320};
inline constexpr Vec2 kDoorHintFrom{946, 140};
inline constexpr float kTick = 0.1f;

// --- step 7 ---------------------------------------------------------------------------------

inline constexpr Rect kScoopZone{230, 280, 60, 50};
inline constexpr Rect kSpoonCreamReach{-40, -30, 80, 60};
inline constexpr Vec2 kGlassArrow{501, 490};
inline constexpr Vec2 kGlassPoint{501, 340};
// 90 above kGlassPoint, which puts toppings near the top of the glass. At z 2 they are drawn in
// front of GlassBack at 0 and behind GlassFront at 4.
inline constexpr Vec2 kToppingPoint{501, 430};
inline constexpr Vec2 kRollBeside{-100, 0};
inline constexpr Vec2 kPanelHome{512, 75};
// Index 0 is a filler so that slots count from 1, like the panel items. The slots are 185 apart:
// slot 3 is 140 + 2 * 185 = 510. They repeat the places of PanelItem1 to PanelItem5, and the
// selection frame starts on slot 1.
inline constexpr std::array<Vec2, 6> kPanelSlots{{{}, {140, 60}, {325, 60}, {510, 60}, {695, 60}, {880, 60}}};
inline constexpr float kPanelLock = 0.3f;
inline constexpr float kLeavingLock = 2.0f;

// The decoration's sub-phases, held in the Next button's tag.
enum SubPhase : int { Glass = 1, Chocolates, Flowers, Fruits, Sticks, Eating };

// The kinds of topping: the tag range each counter runs in, its picture, when it praises.
enum Topping : int { CreamRoll, Chocolate, Flower, Fruit };
// Counters start a factor of ten apart, so a topping's tag also tells its kind: 10001 to 99999 are
// cream rolls, and chocolates begin at 100001. The ranges stay separate as long as a kind has
// fewer toppings than the gap to the next start.
struct ToppingRow {
    int firstCount;          // the counter before the first topping of the kind
    const char* image;       // "%d": the panel item
    // Meant as a count from firstCount and not of the raw tag. The third cream roll has tag 10003,
    // which isn't a multiple of 3, since 10000 leaves a remainder of 1; 10003 - 10000 = 3 is.
    int praiseEvery;
};
// Indexed by Topping, so the rows follow that enum's order. The cream roll's picture has no "%d"
// because it comes from the spoon and not from a panel item; the other three reuse the pictures
// shown on the panel.
inline constexpr std::array kToppings{
    ToppingRow{10000, "IceCream_Spoon_Cream.png", 3},
    ToppingRow{100000, "IceCream_Panel_Chocolate%d.png", 4},
    ToppingRow{1000000, "IceCream_Panel_Flower%d.png", 4},
    ToppingRow{10000000, "IceCream_Panel_Fruit%d.png", 4},
};

// The panel refilled for sub-phases 2 to 5: the items' pictures and the voice (on the kitchen).
struct PanelRow {
    // A pattern whose "%d" takes the item number, 1 to 5, to give the five pictures.
    const char* items;
    const char* voice;
    float voiceLength;
};
// Indexed by SubPhase, with an empty row 0 because the phases start at 1. Eating is 6 and lies
// past the end, so the panel must not be looked up once that phase begins. The glass row has no
// voice, so a null voice has to be skipped.
inline constexpr std::array<PanelRow, 6> kPanels{{
    {},
    {"IceCream_Panel_Glass%d.png", nullptr, 0},
    {"IceCream_Panel_Chocolate%d.png", "add your favourtie toppings.mp3", 1.93f},
    {"IceCream_Panel_Flower%d.png", "choose some nice flowers.mp3", 2.1f},
    {"IceCream_Panel_Fruit%d.png", "select some fresh fruits.mp3", 2.05f},
    {"IceCream_Panel_Stick%d.png", "select a popsicle stick.mp3", 2.08f},
}};

// The length is deduced from the list, so a clip can be added or taken out here; take the count
// from the array and not from a fixed number.
inline constexpr const char* kPraise[] = {"Girl i love this one.mp3", "Girl_awesome.mp3", "Girl wondeful.mp3",
                                          "Girl_fantastic.mp3",       "Girl_gorgeous.mp3", "Girl_lovely.mp3"};

}  // namespace icecream
