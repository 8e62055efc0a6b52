#include "IceCreamPlay.h"

#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "shell/Globals.h"
#include "toolkit/ParticleSetup.h"

using namespace icecreamplay;

namespace {

bool near(Vec2 a, Vec2 b, float tolerance = 0.5f) { return a.distance(b) <= tolerance; }

}  // namespace

// The seven steps in their order, to the eating scene with ice cream.
TEST_F(IceCreamTest, TheWholeRecipeEndsInTheEatingSceneWithIceCream) {
    playTo(7);
    scoopRoll();
    EXPECT_TRUE(node(Next)->isVisible());
    pressNext();
    for (int phase = Chocolates; phase <= Sticks; ++phase) {
        ASSERT_EQ(node(Next)->getTag(), phase);
        tapPanel(phase - 1);
        pressNext();
    }
    EXPECT_EQ(Is_Popcorn_Or_Icecream, 2);
    h.step(2);
    EXPECT_NE(levelentry::findClass(h, "PopCorn_Icecream_EatView"), nullptr);
    EXPECT_TRUE(h.events("transition").empty()) << "replaced at once";
}
