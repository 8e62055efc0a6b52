#pragma once
// One nail of the nail level: a full-window layer drawing the nail's outline and, clipped to
// that outline, the nail's pattern and its brush painter's paint.
#include <string>
#include <vector>

#include "shell/LevelProtocol.h"

namespace eng {
class ClippingNode;
class Sprite;
}
class SpriteFloodFill1;

class Clipping_finger : public LevelLayer<Clipping_finger> {
public:
    static constexpr ProtocolRow kRow{.className = "Clipping_finger", .titleWord = "Ombrevale",
                                      .back = BackKeyStyle::Listener, .backDelay = 1.0f, .storyOverlay = false,
                                      .squeeze = false};
    static constexpr int kOutlineTag = 2;
    static constexpr int kPatternTag = 5;
    static constexpr int kPainterTag = 10;
    static constexpr float kClipAlphaThreshold = 0.95f;
    static constexpr eng::Vec2 kOutlineAt{512, 384};

    bool init() override;

    // A new clipping node over the stencil (none when null) becomes nailClip; an earlier one
    // stays a child with what it holds.
    void createClipping(eng::Node* stencil);
    // The outline and the hidden pattern from the shape sprite's picture, clipped to the outline.
    void createNail(eng::Sprite* shape);
    // The painter for the nail picture, placed at the point (design units) inside the clip.
    void createFloodFill(eng::Sprite* picture, eng::Vec2 point);
    void createPattern(int pattern);
    void changeNailShape(int unused, int shape);
    void changenailcolor(int colour);

    // The back key is the nail level's.
    void onKeyReleased(eng::KeyCode, eng::Event*) override {}
    // The finger's all-at-once touches change nothing.
    void onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void onTouchesMoved(const std::vector<eng::Touch*>&, eng::Event*) override {}
    void onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) override {}

    int patternNumber = 0;
    int isPatternOn = 0;
    eng::Sprite* nailOutline = nullptr;
    eng::Sprite* nailPattern = nullptr;
    eng::ClippingNode* nailClip = nullptr;
    SpriteFloodFill1* painter = nullptr;
};
