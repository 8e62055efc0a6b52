#pragma once
// The game's own actions, placed in sequences next to the stock ones: an image swap at the end
// of a delay, a sound for exactly the action's length, instant z-order and tag changes, and
// fades of one skeleton slot. Copying or reversing one gives no action (logged).
#include <string>

#include "eng/ActionInterval.h"

// When its interval ends, the target sprite shows the file's whole image and keeps it.
class ImageChange : public eng::ActionInterval {
public:
    static ImageChange* create(const std::string& file, float delay);
    bool init(const std::string& file, float delay);
    void startWithTarget(eng::Node* target) override;
    void stop() override;
    const std::string& getFileName() const { return file_; }

private:
    std::string file_;
};

// Plays the sound at its start and stops it at its stop notification (which removal of the
// action never sends, so then the sound plays on).
class SoundAction : public eng::ActionInterval {
public:
    static SoundAction* create(const std::string& file, float duration, int loop);
    bool init(const std::string& file, float duration, int loop);
    void startWithTarget(eng::Node* target) override;
    void stop() override;
    const std::string& getFileName() const { return file_; }

private:
    std::string file_;
    unsigned effectId_ = 0;
    int loop_ = 0;
};

// Sets the target's local z-order when reached; takes no time.
class ZorderLocal : public eng::ActionInterval {
public:
    static ZorderLocal* create(const unsigned int& value);
    bool init(unsigned int value);
    void startWithTarget(eng::Node* target) override;

private:
    unsigned int value_ = 0;
};

// Sets the target's tag when reached; takes no time.
class TagChange : public eng::ActionInterval {
public:
    static TagChange* create(const unsigned int& value);
    bool init(unsigned int value);
    void startWithTarget(eng::Node* target) override;

private:
    unsigned int value_ = 0;
};

// Slot alpha t (fading in) or 1 - t (fading out) on a skeleton target; nothing otherwise.
class FadeSlot : public eng::ActionInterval {
public:
    enum class Direction { In, Out };
    bool initWithDuration(float duration, std::string slot, Direction direction);
    void update(double t) override;

private:
    std::string slot_;
    Direction direction_ = Direction::In;
};

class FadeInSlot : public FadeSlot {
public:
    static FadeInSlot* create(float duration, std::string slot);
};

class FadeOutSlot : public FadeSlot {
public:
    static FadeOutSlot* create(float duration, std::string slot);
};
