// The slider: clamping, change reports, hit testing in its own space, its swallowing listener.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Harness.h"
#include "eng/Scene.h"
#include "eng/Slider.h"
#include "eng/Sprite.h"

namespace {

using eng::Slider;
using eng::Vec2;

// Builds a slider on a layer in a running scene, drives it with setter calls and simulated
// touches, and compares the reported values with expected lists. Positions are written in the
// slider's own space and converted to world points when sent, so a test can rotate or scale the
// slider and keep its numbers. Two records tell the outcome: the values seen by the change
// callback, and the touches that got through to the layer's listener. Setting a value from code
// also reports, so some tests clear the list before the part they check.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() : harness_(options()) {
        scene_ = eng::Scene::create();
        layer_ = eng::Node::create();
        scene_->addChild(layer_);
        // The layer's own listener, below the slider in the scene graph.
        layerListener_ = eng::EventListenerTouchOneByOne::create();
        layerListener_->setSwallowTouches(true);
        // Accepts a touch wherever it lands, so the count goes up for each one the slider leaves
        // to the layer.
        layerListener_->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++layerBegans_;
            return true;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            layerListener_.get(), layer_);

        slider_ = Slider::create("track.png", "fill.png", "thumb.png");  // track 200 x 20, thumb 20 x 40
        slider_->setMinimumValue(0);
        slider_->setMaximumValue(10);
        slider_->setPosition(512, 384);
        // Installed after the bounds are set, so nothing done to them here can put an entry in the
        // list.
        slider_->setValueChangedCallback([this](eng::Ref* sender, Slider::EventType type) {
            EXPECT_EQ(sender, slider_);
            EXPECT_EQ(type, Slider::EventType::VALUE_CHANGED);
            reports_.push_back(slider_->getValue());
        });
        layer_->addChild(slider_, 90);
        harness_.runScene(scene_);
        harness_.step();
    }
    // Static because the constructor calls it to initialise harness_, before the other members
    // exist.
    static eng::harness::Options options() {
        eng::harness::Options o;
        o.resources = std::string(TEST_SOURCE_DIR) + "/fixtures";
        return o;
    }
    // Uses the slider's pose at the time of the call, so rotation, anchor and scale must be set
    // first.
    Vec2 world(Vec2 local) const { return slider_->convertToWorldSpace(local); }
    // The down, move and up helpers share touch id 1, which makes a sequence of them one drag.
    // Each steps the harness once, so a test can check the reports straight after the call.
    void down(Vec2 local) {
        harness_.touchDown(1, world(local));
        harness_.step();
    }
    void move(Vec2 local) {
        harness_.touchMove(1, world(local));
        harness_.step();
    }
    void up(Vec2 local) {
        harness_.touchUp(1, world(local));
        harness_.step();
    }

    // Declared first, so it is destroyed last, after the listener reference below.
    eng::harness::Harness harness_;
    // These three are plain pointers that hold no reference. A test that detaches the slider and
    // goes on using it must keep a RefPtr of its own.
    eng::Scene* scene_ = nullptr;
    eng::Node* layer_ = nullptr;
    Slider* slider_ = nullptr;
    eng::RefPtr<eng::EventListenerTouchOneByOne> layerListener_;
    int layerBegans_ = 0;
    std::vector<float> reports_;
};

TEST_F(SliderTest, BuiltFromItsThreeSprites) {
    EXPECT_EQ(slider_->getContentSize(), eng::Size(200, 20));
    ASSERT_NE(slider_->getThumbSprite(), nullptr);
    EXPECT_EQ(slider_->getThumbSprite()->getContentSize(), eng::Size(20, 40));
    slider_->setValue(2.5f);
    // A quarter of the 0 to 10 range is a quarter of the 200 wide track, x 50; y 10 is half the
    // track's height.
    EXPECT_EQ(slider_->getThumbSprite()->getPosition(), Vec2(50, 10));
    EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getContentSize().width, 50);
}

struct CodeValueCase {
    float set;
    float expected;
};

TEST_F(SliderTest, ValueByCodeIsClampedToMinAndMaxOnlyAndAlwaysReports) {
    slider_->setMinimumAllowedValue(2);
    slider_->setMaximumAllowedValue(8);
    // With 2 to 8 allowed, 1 and 9 still go through unchanged; only -3 and 12, outside 0 to 10,
    // are pulled in.
    const CodeValueCase cases[] = {{5, 5}, {5, 5}, {1, 1}, {9, 9}, {-3, 0}, {12, 10}, {10, 10}, {0, 0}};
    std::vector<float> expected;
    for (const CodeValueCase& c : cases) {
        slider_->setValue(c.set);
        EXPECT_FLOAT_EQ(slider_->getValue(), c.expected) << c.set;
        expected.push_back(c.expected);
    }
    EXPECT_EQ(reports_, expected);  // one report per call, the unchanged ones included
}

TEST_F(SliderTest, SettingAnAllowedBoundLeavesTheValue) {
    slider_->setValue(1);
    reports_.clear();
    slider_->setMinimumAllowedValue(2);
    // The value 1 now lies below the allowed minimum of 2 and above the allowed maximum of 0.5,
    // and still neither setter moves it.
    slider_->setMaximumAllowedValue(0.5f);
    EXPECT_FLOAT_EQ(slider_->getValue(), 1);
    EXPECT_TRUE(reports_.empty());
    EXPECT_FLOAT_EQ(slider_->getMinimumAllowedValue(), 2);
}

TEST_F(SliderTest, AllowedRangeFollowsTheBoundsUntilSet) {
    EXPECT_FLOAT_EQ(slider_->getMinimumAllowedValue(), 0);
    EXPECT_FLOAT_EQ(slider_->getMaximumAllowedValue(), 10);
    slider_->setMaximumValue(6.8f);
    EXPECT_FLOAT_EQ(slider_->getMaximumAllowedValue(), 6.8f);
    slider_->setMaximumAllowedValue(6.5f);
    // Once set explicitly, the allowed maximum stays at 6.5 when the maximum rises to 7.
    slider_->setMaximumValue(7);
    EXPECT_FLOAT_EQ(slider_->getMaximumAllowedValue(), 6.5f);
}

struct LocalValueCase {
    float x;
    float expected;
};

TEST_F(SliderTest, ValueFromALocalXIsClampedToTheAllowedRange) {
    slider_->setMinimumAllowedValue(2);
    slider_->setMaximumAllowedValue(8);
    // The value is x / 200 * 10, then clamped to 2 to 8: 60 gives 3, 10 gives 0.5 and so 2, 190
    // gives 9.5 and so 8.
    const LocalValueCase cases[] = {{100, 5}, {60, 3}, {10, 2}, {-10, 2}, {190, 8}, {250, 8}, {150, 7.5f}};
    for (const LocalValueCase& c : cases) EXPECT_FLOAT_EQ(slider_->valueForLocalX(c.x), c.expected) << c.x;
}

TEST_F(SliderTest, BeganReportsOnceEachMoveAgainTheEndNot) {
    slider_->setMinimumAllowedValue(2);
    slider_->setMaximumAllowedValue(8);
    down({100, 10});
    EXPECT_EQ(reports_, (std::vector<float>{5}));
    move({100, 10});  // a move that does not change the value still reports
    move({150, 15});
    move({195, 5});
    move({-50, 30});  // outside the slider: the drag goes on, clamped
    // Releasing at x 0 would clamp to 2 as well, so it is the lack of a sixth report that shows
    // the end is silent.
    up({0, 10});
    EXPECT_EQ(reports_, (std::vector<float>{5, 5, 7.5f, 8, 2}));
    EXPECT_FLOAT_EQ(slider_->getValue(), 2);
    EXPECT_EQ(layerBegans_, 0);  // swallowed
}

struct HitCase {
    Vec2 local;
    bool hit;
};

TEST_F(SliderTest, HitTestIsTheTrackWidenedByHalfTheThumbInTheSlidersOwnSpace) {
    // Half the 20 wide thumb is added at each end, so x runs from -10 to 210. The height stays the
    // track's 0 to 20, although the thumb is 40 high.
    const HitCase cases[] = {
        {{100, 10}, true}, {{-9, 10}, true},  {{-11, 10}, false}, {{209, 10}, true}, {{211, 10}, false},
        {{100, -1}, false}, {{100, 21}, false}, {{0, 0}, true},   {{210, 20}, true},
    };
    struct Pose {
        float rotation;
        Vec2 anchor;
        float scale;
    };
    // Every pose sets all three properties, so nothing carries over from the one before, and the
    // same local points must give the same answers in each.
    const Pose poses[] = {{0, {0.5f, 0.5f}, 1}, {90, {0.5f, 1}, 1}, {-20, {0, 0}, 1.5f}, {90, {0.5f, 1}, 0.75f}};
    for (const Pose& pose : poses) {
        slider_->setRotation(pose.rotation);
        slider_->setAnchorPoint(pose.anchor);
        slider_->setScale(pose.scale);
        for (const HitCase& c : cases) {
            // Points just beside the edges, nudged inwards by a hair for float rounding.
            const Vec2 nudged(c.local.x + (c.hit ? (c.local.x > 100 ? -0.01f : 0.01f) : 0),
                              c.local.y + (c.hit ? (c.local.y > 10 ? -0.01f : 0.01f) : 0));
            // Only expected hits are nudged: (210, 20) is tested as (209.99, 19.99), while misses
            // are used exactly as listed.
            EXPECT_EQ(slider_->isTouchInside(world(nudged)), c.hit)
                << "rotation " << pose.rotation << " at " << c.local.x << "," << c.local.y;
        }
    }
}

TEST_F(SliderTest, RotatedSliderTakesItsValueAlongItsOwnAxis) {
    // Standing upright as the makeup level has it: its local x runs down the screen.
    slider_->setAnchorPoint({0.5f, 1});
    slider_->setRotation(90);
    slider_->setMaximumValue(6.8f);
    slider_->setValue(0.2f);
    slider_->setMaximumAllowedValue(6.5f);
    slider_->setMinimumAllowedValue(0.2f);
    reports_.clear();
    // Taken after the anchor and rotation are set, because both change where these local points
    // fall in the world.
    const Vec2 top = world({0, 10}), bottom = world({200, 10});
    EXPECT_NEAR(top.x, bottom.x, 1e-3f);
    EXPECT_GT(top.y, bottom.y);
    harness_.touchDown(1, top);
    harness_.step();
    harness_.touchMove(1, (top + bottom) / 2);
    harness_.step();
    harness_.touchMove(1, bottom);
    harness_.step();
    harness_.touchUp(1, bottom);
    harness_.step();
    ASSERT_EQ(reports_.size(), 3u);
    EXPECT_FLOAT_EQ(reports_[0], 0.2f);
    // Halfway along 0 to 6.8 is 3.4. The ends would be 0 and 6.8, but the allowed range turns them
    // into 0.2 and 6.5.
    EXPECT_NEAR(reports_[1], 3.4f, 1e-4f);
    EXPECT_FLOAT_EQ(reports_[2], 6.5f);
}

TEST_F(SliderTest, ScaleZeroIsNeverHit) {
    // One axis at zero is enough to leave the transform without an inverse, so no world point can
    // be traced back to a local one.
    for (auto scale : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}}) {
        slider_->setScaleX(scale.first);
        slider_->setScaleY(scale.second);
        for (Vec2 p : {Vec2(512, 384), Vec2(412, 374), Vec2(0, 0)}) EXPECT_FALSE(slider_->isTouchInside(p));
    }
    slider_->setScale(0);
    // World coordinates are given directly, since at scale zero all local points convert to the
    // same place.
    harness_.touchDown(1, {512, 384});
    harness_.step();
    harness_.touchUp(1, {512, 384});
    harness_.step();
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(layerBegans_, 1);  // the touch went on to the layer
}

TEST_F(SliderTest, HiddenOrDetachedSliderIsNotHit) {
    // Converted while the slider is still attached, so the same world point serves all three
    // checks.
    const Vec2 centre = world({100, 10});
    // Hides the parent, not the slider, so the hit test has to take account of its ancestors.
    layer_->setVisible(false);
    EXPECT_FALSE(slider_->isTouchInside(centre));
    layer_->setVisible(true);
    EXPECT_TRUE(slider_->isTouchInside(centre));
    // Holds the slider through the removal, as it is asked once more afterwards.
    eng::RefPtr<Slider> keep(slider_);
    slider_->removeFromParent();
    EXPECT_FALSE(slider_->isTouchInside(centre));
}

TEST_F(SliderTest, TouchesOffTheSliderReachTheLayer) {
    down({100, -30});
    up({100, -30});
    EXPECT_EQ(layerBegans_, 1);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SliderTest, WorksWhileTheLayersOwnListenerIsPausedButNotWhenInputIsOff) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->pauseEventListenersForTarget(layer_, false);
    down({50, 10});
    up({50, 10});
    EXPECT_EQ(reports_, (std::vector<float>{2.5f}));
    // The layer listens again before input is switched off, so its count of 0 at the end shows
    // that the switch stops its listener too.
    dispatcher->resumeEventListenersForTarget(layer_, false);

    dispatcher->setEnabled(false);
    down({150, 10});
    up({150, 10});
    EXPECT_EQ(reports_.size(), 1u);
    dispatcher->setEnabled(true);
    EXPECT_EQ(layerBegans_, 0);
}

TEST_F(SliderTest, ListenerComesBackAfterLeavingAndReenteringTheTree) {
    eng::RefPtr<Slider> keep(slider_);
    slider_->removeFromParent();
    layer_->addChild(slider_, 90);
    down({100, 10});
    up({100, 10});
    // A single 5 shows that the touch was handled once after the return, not twice.
    EXPECT_EQ(reports_, (std::vector<float>{5}));
}

TEST_F(SliderTest, CallbackMayRemoveTheSlider) {
    eng::RefPtr<Slider> keep(slider_);  // for the test's own conversions afterwards
    slider_->setValueChangedCallback([this](eng::Ref*, Slider::EventType) {
        reports_.push_back(slider_->getValue());
        // Runs inside the slider's own report, during the touch's began. Had the drag gone on, the
        // move to x 150 would have added 7.5.
        slider_->removeFromParent();
    });
    down({100, 10});
    move({150, 10});
    up({150, 10});
    EXPECT_EQ(reports_, (std::vector<float>{5}));  // gone after the began: no more reports
}

}  // namespace
