#pragma once
// One canteen character kept alive on track 1: an endless playlist, and a voice for each
// animation that starts, played one frame after it becomes current and cutting the
// character's previous clip. The skeleton node's running action is the gate: a voice holds it
// for its animation's length, so a long animation is not voiced again while it plays. The
// guitar variant starts its loop once and holds the gate for good.
#include <span>
#include <string>

namespace eng {
class SkeletonNode;
}

struct PlaylistRow {
    std::span<const char* const> names;
    const char* voice;    // a pattern with one %s, or the guitar's file
    bool guitar = false;  // the voice is a loop started once
};

class CanteenPlaylist {
public:
    explicit CanteenPlaylist(const PlaylistRow& row) : row_(row) {}
    // The rule, once a frame.
    void run(eng::SkeletonNode* skeleton);
    unsigned voiceId() const { return voiceId_; }
    const std::string& remembered() const { return remembered_; }

private:
    void refill(eng::SkeletonNode* skeleton) const;
    void voice(eng::SkeletonNode* skeleton);

    PlaylistRow row_;
    std::string remembered_;  // track 1's animation as seen in the frame before
    unsigned voiceId_ = 0;
};
