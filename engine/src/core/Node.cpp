/*
 * Implements the scene tree: child ownership, cached local transforms, life-cycle callbacks and
 * drawing. A parent holds one reference to each child, while parent_ is a back pointer that does
 * not keep the parent alive. children_ stays sorted by z and then arrival, so visit() can walk it
 * without sorting. The recursive callbacks run over retained snapshots and check parent_ again
 * before each child, because an earlier callback may have changed the tree.
 */
#include "eng/Node.h"

#include <algorithm>

#include "DirectorAccess.h"
#include "eng/ActionManager.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"

namespace eng {
namespace {

// Every addChild and setLocalZOrder takes the next number, so equal z keep arrival order.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool drawsBefore(const Node* a, const Node* b) {
    // A node with z -1 and arrival 12 comes before one with z 0 and arrival 5, which comes before
    // z 0 and arrival 9.
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getArrivalOrder() < b->getArrivalOrder();
}

// Children may be added or removed by the callbacks run over them.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

// Marks "no such point" when a node has no inverse transform; convertToNodeSpaceAR() recognises it
// by comparison.
constexpr Vec2 kSingularPoint{1e9f, 1e9f};

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

Node::Node() = default;

Node::~Node() {
    // The managers may already be gone during shutdown, so each is looked up and tested instead of
    // being created again.
    if (ActionManager* actions = liveActionManager()) actions->removeAllActionsFromTarget(this);
    if (Scheduler* scheduler = liveScheduler()) scheduler->unscheduleAllForTarget(this);
    if (EventDispatcher* events = liveEventDispatcher()) events->removeEventListenersForTarget(this, false);
    for (Node* child : children_) {
        // Cleared before the release because a child that someone else still holds outlives this
        // node and must not point back to it.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

bool Node::init() {
    updateColor();
    return true;
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // Keeps the z order and tag the child already has.
    addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent (ignored)");
        return;
    }
    // Stops cycles. If a is the parent of b, b->addChild(a) passes the parent check when a is a
    // root, but this walk from b upwards finds a and refuses.
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added below itself");
            return;
        }
    }
    insertChild(child, localZOrder, tag);
    if (running_ && !child->running_) {
        // onEnter() may remove the child and drop its last other reference. The child is therefore
        // held here, and the second callback is skipped if it has left. Under a parent that is not
        // running, the child enters later, through the parent's onEnter().
        RefPtr<Node> keep(child);
        child->onEnter();
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z, int tag) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    // z and arrival must be set before this search, since drawsBefore reads them from the child.
    // The fresh arrival number puts it behind siblings of equal z.
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore), child);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children in draw order, so the first one wins when several share a tag.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const { return children_; }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!parent_) {
        log("Node::removeFromParent: node has no parent (ignored)");
        return;
    }
    parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        log("Node::removeChild: null child ignored");
        return;
    }
    if (child->parent_ != this) {
        log("Node::removeChild: not a child of this node (ignored)");
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The snapshot keeps the loop valid while children_ shrinks. The parent check skips children
    // that an earlier child's callback has already taken out.
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) removeChild(child.get(), cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    // The exit callbacks and cleanup run while the child is still attached, so getParent-style
    // walks such as getScene() still work in them. Without cleanup, actions and timers stay
    // registered but paused, and onEnter() resumes them when the child is added again.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks may already have moved or removed it.
    if (child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // Gives back the reference taken in insertChild(); keep holds the child until this method
    // returns.
    child->release();
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // A new number is taken even when z stays the same, which moves the node behind its equals.
    // With A, B, C all at z 0, A->setLocalZOrder(0) gives B, C, A.
    arrival_ = nextArrival();
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Found by pointer, not by binary search: the node's sort key has just changed, so the list is
    // out of order until it is erased and inserted again.
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), this, drawsBefore), this);
}

Scene* Node::getScene() const {
    // Starts with the node itself, so a scene returns itself; a detached subtree gives null.
    for (const Node* n = this; n; n = n->parent_)
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    return nullptr;
}

// --- transform --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    transformChanged();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    transformChanged();
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    transformChanged();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    transformChanged();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformChanged();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    transformChanged();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    transformChanged();
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformChanged();
}

// M = T(position) R S T(-a); a lower-left-positioned node is moved by a first: T(position + a).
Affine Node::getNodeToParentTransform() const {
    // The matrix is rebuilt on the first read after a change, so several setters in a row cost one
    // rebuild.
    if (transformDirty_) {
        const Vec2 a = getAnchorPointInPoints();
        // With position (100, 50), an anchor at (20, 10) points and no scale or rotation, the
        // lower-left corner lands on (80, 40). When the anchor is ignored it lands on (100, 50),
        // yet rotation still pivots on the anchor.
        const Vec2 origin = ignoreAnchorForPosition_ ? position_ + a : position_;
        transform_ = Affine::translation(origin) * Affine::rotationClockwise(rotation_) *
                     Affine::scaling(scaleX_, scaleY_) * Affine::translation(-a);
        transformDirty_ = false;
    }
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first. Where
    // there is no parent the walk goes on through host_.
    for (const Node* n = parent_ ? parent_ : host_; n; n = n->parent_ ? n->parent_ : n->host_)
        m = n->getNodeToParentTransform() * m;
    return m;
}

Affine Node::getWorldToNodeTransform() const {
    if (auto inverse = getNodeToWorldTransform().inverse()) return *inverse;
    // Warns once per node, since a conversion like this may be repeated every frame.
    if (!warnedSingular_) {
        warnedSingular_ = true;
        log("Node: world-to-node conversion through a scale of 0 (tag %d); using (1e9, 1e9)", tag_);
    }
    // The linear part is zero, so any finite point maps to kSingularPoint.
    return Affine{0, 0, 0, 0, kSingularPoint.x, kSingularPoint.y};
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Takes a point measured from the anchor: with the anchor at (20, 10) points, (0, 0) here
    // means (20, 10) in node space.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    // Returned without the anchor offset, so that callers can still recognise the marker.
    if (p == kSingularPoint) return p;
    return p - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's content size, not its
    // children.
    return getNodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- visibility and colour --------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateColor();
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateColor();
}

// --- life cycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added by one of their callbacks is entered
    // by addChild(); the running_ test below then keeps it from entering twice.
    running_ = true;
    RefPtr<Node> keep(this);
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
    // A child's callback may have taken this node out again, in which case onExit() has paused it
    // and it must stay paused.
    if (running_) resume();
}

void Node::onEnterTransitionDidFinish() {
    RefPtr<Node> keep(this);
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> keep(this);
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit callbacks is not entered under a node that
    // is leaving.
    running_ = false;
    RefPtr<Node> keep(this);
    pause();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* events = liveEventDispatcher()) events->removeEventListenersForTarget(this, false);
    // Stopping and unscheduling above concern this node alone, so the subtree is reached by
    // recursion.
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->cleanup();
}

void Node::pause() {
    if (Scheduler* scheduler = liveScheduler()) scheduler->pauseTarget(this);
    if (ActionManager* actions = liveActionManager()) actions->pauseTarget(this);
    if (EventDispatcher* events = liveEventDispatcher()) events->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    if (Scheduler* scheduler = liveScheduler()) scheduler->resumeTarget(this);
    if (ActionManager* actions = liveActionManager()) actions->resumeTarget(this);
    if (EventDispatcher* events = liveEventDispatcher()) events->resumeEventListenersForTarget(this, false);
}

// --- drawing ----------------------------------------------------------------------------------

// Children below z 0 first, then this node, then the rest; a hidden node hides its subtree.
void Node::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    if (!visible_) return;
    const Affine m = parentTransform * getNodeToParentTransform();
    // Flattened to a line or a point (a scale of 0): nothing below can cover a pixel.
    if (static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c == 0) return;
    std::size_t i = 0;
    // Relies on children_ being sorted. With z values -2, -1, 0, 3, this loop draws the first two,
    // then the node draws itself, and the second loop goes on from the same index.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, m, parentFlags);
    draw(renderer, m, parentFlags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, m, parentFlags);
}

void Node::draw(Renderer&, const Affine&, std::uint32_t) {}

}  // namespace eng
