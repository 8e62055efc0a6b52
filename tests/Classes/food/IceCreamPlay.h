/*
 * Joins the level fixture to the recipe player: SetUp lends the player the fixture's harness,
 * finger and level, so a test can call the recipe steps directly. The base SetUp has to run first,
 * because the lent pointers come from it.
 */
#pragma once
// The kitchen's test fixture: the level after launch, and the recipe player over its finger.
#include <gtest/gtest.h>

#include <string>

#include "../support/LevelFixture.h"
#include "IceCreamRecipe.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace icecreamplay {

using levelentry::audioMark;
using levelentry::count;
using levelentry::effectsPlayed;
using levelentry::effectsSince;

class IceCreamTest : public levelentry::LevelTest<IceCreamView>, public RecipePlayer {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        harness = &h;
        finger = drive.get();
        kitchen = level;
    }
    void playTo(int step) {
        playUpTo(step);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(level->currentStep(), step);
    }
    eng::Node* node(Station id) const { return level->station(id); }
    eng::Sprite* sprite(Station id) const { return level->sprite(id); }
    Vec2 at(Station id) const { return level->inLayer(id); }
    std::string image(Station id) const { return sprite(id)->getTexture()->getSourceName(); }
    std::size_t played(const std::string& file) const { return count(effectsPlayed(h), file); }
};

}  // namespace icecreamplay
