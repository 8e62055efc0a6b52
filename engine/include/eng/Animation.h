#pragma once
// A frame animation: sprite frames and a delay per frame.
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, double delayPerUnit);
    Animation();
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    // The whole image of the file, through the texture cache.
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(double seconds) { delayPerUnit_ = seconds; }
    double getDelayPerUnit() const { return delayPerUnit_; }
    // Frames times the delay.
    double getDuration() const { return delayPerUnit_ * static_cast<double>(frames_.size()); }

protected:
    ~Animation() override;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    double delayPerUnit_ = 0;
};

}  // namespace eng
