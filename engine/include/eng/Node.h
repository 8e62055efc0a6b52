#pragma once
// The scene-graph node: tree, transform, visibility, colour, running state, and the node-side
// faces of the scheduler, the action manager and the event dispatcher.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Action;
class Renderer;
class Scene;

// A member callback taking the elapsed interval, for timers. Game classes pass their own
// member functions; the templates below convert them.
using SEL_SCHEDULE = void (Ref::*)(float);
// The largest repeat count: in effect forever.
inline constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFFu;
inline constexpr int TAG_INVALID = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Sorted by (local z, arrival): index 0 is the first child.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getArrivalOrder() const { return arrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- transform --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    // Scenes and layers take their position as their lower-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // A singular chain (a scale of 0 somewhere) gives (1e9, 1e9) and logs once per node.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The box (0, 0, content size) carried into the parent's space.
    virtual Rect getBoundingBox() const;

    // --- visibility and colour (never cascaded to children) ---------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return color_; }

    // --- life cycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers, the update and the listeners of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    // --- drawing ----------------------------------------------------------------------------
    virtual void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags);
    virtual void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags);
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers and the per-frame update ----------------------------------------------------
    // repeat = n means n + 1 calls; REPEAT_FOREVER never ends. A selector already scheduled on
    // this node only gets the new interval.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    // Skeletons and particles advance before the game's own updates.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // This node's own timers, keyed closures and update; children keep theirs.
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER, float delay = 0) {
        schedule(static_cast<SEL_SCHEDULE>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(static_cast<SEL_SCHEDULE>(selector), delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(static_cast<SEL_SCHEDULE>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(static_cast<SEL_SCHEDULE>(selector));
    }

    // Pauses or resumes this node's actions, timers and listeners (enter and exit do it).
    void pause();
    void resume();

protected:
    Node();
    ~Node() override;
    // Called when the displayed colour or opacity changes, and once at initialisation.
    virtual void updateColor() {}

private:
    friend class TransitionScene;

    void insertChild(Node* child, int z, int tag);
    void detachChild(Node* child, bool cleanup);
    void transformChanged() { transformDirty_ = true; }

    Node* parent_ = nullptr;                  // not retained
    std::vector<Node*> children_;             // retained, kept sorted by (z, arrival)
    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;
    float globalZOrder_ = 0;
    int tag_ = TAG_INVALID;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    mutable bool warnedSingular_ = false;
    // A transition drawing this scene: the world chain goes on through it (not retained).
    Node* host_ = nullptr;
    mutable Affine transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace eng
