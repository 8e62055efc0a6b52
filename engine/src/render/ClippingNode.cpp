/*
 * Draws its node subtree through the shape of a stencil node. The visit must keep the order of
 * begin group, stencil, begin content, children, end group, as the renderer tells mask from
 * content by these calls.
 */
#include "eng/ClippingNode.h"

#include "eng/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) { return eng::create<ClippingNode>(stencil); }

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    stencil_ = stencil;
    return true;
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // No stencil: everything is outside it.
        if (inverted_) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The stencil is placed in this node's space, while Node::visit below gets the parent
    // transform because it applies the node's own.
    const Affine transform = parentTransform * getNodeToParentTransform();
    renderer.beginStencilGroup(alphaThreshold_, inverted_, getGlobalZOrder());
    stencil_->visit(renderer, transform, parentFlags);
    renderer.beginStencilContent();
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.endStencilGroup();
}

}  // namespace eng
