// The stand-in pack against the built levels: a drawn tool works with the part of it a player
// sees working (the shower's head, the brush's bristles), the whole of it is on screen where the
// level rests it, and the card's and story's panels hold what the levels place on them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/care/BathPlay.h"
#include "Classes/care/HairDriver.h"
#include "Classes/support/LevelFixture.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "resgen/Manifest.h"
#include "shell/Story_view.h"
#include "studio/Phase1_CardView.h"
#include "studio/Phase1_CardViewTables.h"

using eng::Vec2;

namespace {

const resgen::Manifest& manifest() {
    static const resgen::Manifest m = resgen::loadManifest(resgen::defaultManifestPath());
    return m;
}

const resgen::ImageSpec& spec(const eng::Sprite* sprite) {
    const std::string name = sprite->getTexture()->getSourceName();
    for (const auto& s : manifest().images)
        if (s.name == name) return s;
    ADD_FAILURE() << name << " is not in the manifest";
    static const resgen::ImageSpec none;
    return none;
}

// Where a pixel of the sprite's picture (from its top-left corner) is on the screen, and in `space`.
Vec2 pixelOnScreen(const eng::Sprite* sprite, resgen::PixelPoint p) {
    return sprite->convertToWorldSpace(Vec2(float(p.x), sprite->getContentSize().height - float(p.y)));
}
Vec2 pixelIn(const eng::Sprite* sprite, resgen::PixelPoint p, const eng::Node* space) {
    return space->convertToNodeSpace(pixelOnScreen(sprite, p));
}

// The tool's working end, in `space`.
Vec2 endIn(const eng::Sprite* tool, const eng::Node* space) {
    const auto& s = spec(tool);
    EXPECT_TRUE(s.hasEnd) << s.name << " is not drawn as a tool";
    return pixelIn(tool, s.end, space);
}

bool onScreen(Vec2 world) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return world.x >= 0 && world.y >= 0 && world.x <= win.width && world.y <= win.height;
}

bool holds(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

// --- the bath ----------------------------------------------------------------------------

struct BathStandIns : bathplay::BathTest {
    // Picks the tool at `at` and returns where its working end sits from the finger (the level
    // holds a tool at a fixed distance from the finger).
    Vec2 endFromFinger(int index, Vec2 at) {
        drive->pick(at);
        const Vec2 probe(800, 200);  // away from the face and the hair
        drive->moveTo(probe);
        return endIn(tool(index), bath) - probe;
    }
};

TEST_F(BathStandIns, TheShowerRinsesTheFaceItsHeadIsOnAndRestsWhollyOnScreen) {
    startPlay();
    playTo(3);
    h.advance(1.5);  // the shower has slid in
    eng::Sprite* shower = tool(BathView::TrayShower);
    EXPECT_TRUE(onScreen(pixelOnScreen(shower, spec(shower).end))) << "its head";
    EXPECT_TRUE(onScreen(pixelOnScreen(shower, spec(shower).grip))) << "its handle";

    const Vec2 head = endFromFinger(BathView::TrayShower, bathplay::kShower);
    ASSERT_EQ(alpha("Mask"), 1.0f);
    work(bath->bonePoint("Mask") - head, 40);
    EXPECT_LT(alpha("Mask"), 1.0f) << "the head on the face rinses it";
}

TEST_F(BathStandIns, TheBrushPaintsWithItsBristlesNotWithTheMiddleOfItsPicture) {
    startPlay();
    playTo(2);
    const Vec2 bristles = endFromFinger(BathView::TrayBrush, bathplay::kBrush);
    const Vec2 middle = tool(BathView::TrayBrush)->getPosition() - drive->at(), face = bath->bonePoint("Mask");
    ASSERT_EQ(alpha("Mask"), 0.0f);
    work(face - middle, 20);
    EXPECT_EQ(alpha("Mask"), 0.0f) << "the middle of the picture on the face";
    work(face - bristles, 20);
    EXPECT_GT(alpha("Mask"), 0.0f) << "the bristles on the face paint it";
}

TEST_F(BathStandIns, TheBlowerBlowsOnTheHairItsMouthPointsAt) {
    startPlay();
    playTo(8);
    const Vec2 mouth = endFromFinger(BathView::TrayBlower, bathplay::kBlower);
    work(bath->bonePoint("Up_Hair") - mouth, 3);
    EXPECT_EQ(bath->girl()->getTag(), BathView::kBlowingTag) << "she leans into the air";
}

// --- the hair treatment --------------------------------------------------------------------

struct HairStandIns : hairtest::HairTest {
    // Picks tool k and returns where its held copy's working end sits from the finger.
    Vec2 endFromFinger(int k) {
        d.pick(k);
        auto* copy = static_cast<eng::Sprite*>(d.copy());
        EXPECT_NE(copy, nullptr);
        if (!copy) return {};
        const Vec2 probe(300, 300);
        d.move(probe);
        return endIn(copy, level) - probe;
    }
};

TEST_F(HairStandIns, TheShowerWashesTheFoamItsHeadIsOnAndShowsInItsCorner) {
    d.reach(hair::kShower);
    h.advance(1.0);  // the step's tools have popped in
    eng::Sprite* tray = level->traySprite(hair::kShowerTool);
    EXPECT_TRUE(onScreen(pixelOnScreen(tray, spec(tray).end))) << "its head";

    const Vec2 head = endFromFinger(hair::kShowerTool);
    ASSERT_GT(d.bubble(1), 0.9f);
    d.rub(hair::kBubblePoints[0] - head, 12);
    EXPECT_LT(d.bubble(1), 0.5f) << "the head over the foam washes it";
}

TEST_F(HairStandIns, TheBlowerDriesTheDropItsMouthIsOver) {
    d.reach(hair::kBlower);
    h.advance(1.0);
    const Vec2 mouth = endFromFinger(hair::kBlowerTool);
    ASSERT_GT(d.drop(1), 0.9f);
    d.rub(hair::kDropPoints[0] - mouth, 6);
    EXPECT_LT(d.drop(1), 0.9f) << "the air from the mouth dries the drop";
}

// --- the greeting card ---------------------------------------------------------------------

using CardStandIns = levelentry::LevelTest<Phase1_CardView>;

TEST_F(CardStandIns, EveryPanelHoldsItsButtonsItemsAndArrows) {
    const eng::Rect main = level->mainPanelBackground->getBoundingBox();
    for (int l = 1; l <= card::kCategoryCount; ++l)
        EXPECT_TRUE(holds(main, level->categoryButtons[l]->getBoundingBox())) << "category button " << l;
    for (int l = 1; l <= card::kCategoryCount; ++l) {
        const eng::Rect panel = level->subPanelBackgrounds[l]->getBoundingBox();
        EXPECT_TRUE(holds(panel, level->pageDownArrows[l]->getBoundingBox())) << l;
        EXPECT_TRUE(holds(panel, level->pageUpArrows[l]->getBoundingBox())) << l;
        EXPECT_TRUE(holds(panel, level->subPanelDoneButtons[l]->getBoundingBox())) << l;
        for (int k = 1; k <= card::kCategories[l].items; ++k) {
            eng::Sprite* item = level->items[l][k];
            const float scale = item->getScale();
            item->setScale(1);  // the second page's items, as they show
            EXPECT_TRUE(holds(panel, item->getBoundingBox())) << "item " << k << " of " << l;
            item->setScale(scale);
        }
    }
}

// --- the story overlay ---------------------------------------------------------------------

TEST(StoryStandIns, EveryStoryTextStaysInsideItsPanelAndOnScreen) {
    for (int story = 1; story <= static_cast<int>(kStories.size()); ++story) {
        eng::harness::Harness h;
        levelentry::launchGlobals();
        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        Story_view* overlay = Story_view::create(story);
        layer->addChild(overlay);
        h.runScene(scene);
        h.advance(Story_view::kStartDelay + 0.1);
        ASSERT_NE(overlay->storyText(), nullptr) << story;
        const eng::Sprite* panel = nullptr;
        for (eng::Node* child : overlay->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && s->getTexture() &&
                                                              s->getTexture()->getSourceName() == "Story_panel.png")
                panel = s;
        ASSERT_NE(panel, nullptr);
        const eng::Rect text = overlay->storyText()->getBoundingBox();
        EXPECT_TRUE(holds(panel->getBoundingBox(), text)) << "story " << story;
        EXPECT_GE(text.getMinY(), 0) << "story " << story;
    }
}

}  // namespace
