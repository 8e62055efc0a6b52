#pragma once
// Playing the spa in tests: the fixture (story closed), the layer point of an icon, paging,
// picking a tool by its number, and stamping the eraser on a place. Stamps land in window
// coordinates plus the tool's offset, so `spot` gives the layer point whose window point puts
// the stamp on a check sprite's place.
#include <gtest/gtest.h>

#include "care/Spa_View.h"
#include "care/Spa_ViewTables.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "../support/LevelFixture.h"

namespace spatest {

using eng::Vec2;

inline std::string imageOf(const eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}

// The moves of a spa test, over the fixture's harness `h`, layer `level` and driver `drive`.
template <class Fixture>
class SpaMoves {
protected:
    // The layer point at the centre of a node anywhere in the layer.
    Vec2 at(const eng::Node* node) const {
        return lv()->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    static int pageOf(int number) {
        return number == spa::kBlusherTool ? spa::kBlusherPage : spa::kIcons[static_cast<std::size_t>(number - 1)].page;
    }
    // The node a touch picks the tool by: its icon, the blusher piece or slice 1.
    eng::Node* pickerOf(int number) const {
        if (number == spa::kBlusherTool) return lv()->blusherPieceNode();
        if (number == spa::kSliceTool) return lv()->sliceNode(0);
        return lv()->icon(number - 1);
    }
    void toPage(int page) {
        while (lv()->page() != page) {
            dr().tap(at(lv()->page() < page ? lv()->nextButton() : lv()->prevButton()));
            fx().h.advance(0.5);
        }
    }
    // The finger down on the tool, on its page.
    void pick(int number) {
        toPage(pageOf(number));
        dr().pick(at(pickerOf(number)));
    }
    // The layer point whose window point, plus the offset, is `place`.
    Vec2 spot(Vec2 place, Vec2 offset) const { return lv()->convertToNodeSpace(place - offset); }
    // One move to the spot, then one of half a unit: a single stamp, and the checks, there.
    void stampAt(Vec2 place, Vec2 offset) {
        const Vec2 s = spot(place, offset);
        dr().moveTo(s);
        dr().moveTo(s + Vec2(0.5f, 0));
    }
    static Vec2 offsetOf(int number) { return spa::tool(number).stampOffset; }
    template <class Places>
    void stampAll(const Places& places, int number) {
        for (Vec2 p : places) stampAt(p, offsetOf(number));
    }
    // Moves inside the face area: the held sprite's point (the marker or the sprite itself)
    // lies 40 to 115 above the finger, so the finger works low on the face.
    void rubFace(int moves) { dr().rub(Vec2(535, 380), moves); }

private:
    Fixture& fx() { return static_cast<Fixture&>(*this); }
    const Fixture& fx() const { return static_cast<const Fixture&>(*this); }
    Spa_View* lv() const { return fx().level; }
    leveldriver::LevelDriver& dr() { return *fx().drive; }
};

class SpaTest : public levelentry::LevelTest<Spa_View>, public SpaMoves<SpaTest> {
    friend class SpaMoves<SpaTest>;

protected:
    void SetUp() override {
        LevelTest::SetUp();
        closeStory();
    }
};

}  // namespace spatest
