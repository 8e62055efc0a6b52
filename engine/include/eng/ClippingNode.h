#pragma once
// Draws its children only where its stencil node draws fragments with alpha above the
// threshold (or only where it does not, when inverted). The stencil is drawn into the stencil
// buffer each frame with the clipping node's transform as its parent transform; it is held,
// not a child, so it may also be an ordinary visible child elsewhere. Without a stencil (or
// with a hidden one) nothing of the children is drawn; when inverted, all of it.
#include "eng/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ClippingNode();
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil) { stencil_ = stencil; }
    // 1 (the default) takes every fragment the stencil draws.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;

protected:
    ~ClippingNode() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace eng
