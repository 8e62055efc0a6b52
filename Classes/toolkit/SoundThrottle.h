#pragma once
// For a level whose tool sounds while it works: the sound repeats at most once per its length
// while the finger keeps working. It plays only while the gate node runs no action, and then
// the gate runs a delay of the sound's length. A lift resets it (the gate's actions stopped),
// so the next move plays it again.
#include <string>

namespace eng {
class Node;
}

struct ThrottledSound {
    const char* file;
    float length;  // seconds
};

class SoundThrottle {
public:
    explicit SoundThrottle(eng::Node* gate = nullptr) : gate_(gate) {}
    void setGate(eng::Node* gate) { gate_ = gate; }
    // Plays the sound when the gate is free; returns its id, or 0 when throttled.
    unsigned play(const ThrottledSound& sound);
    void reset();

private:
    eng::Node* gate_;  // owned by the scene
};
