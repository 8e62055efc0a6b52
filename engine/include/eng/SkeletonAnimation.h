#pragma once
// Keyed animations: curves, timelines for bones, slots, draw order, events and mesh deform.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng {

class Skeleton;
struct Attachment;

// The shape of the segment from a key to the next. Bezier handles are normalised: cx is the
// fraction of the key interval, cy the fraction of the value change.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier } kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() { return {Kind::Stepped}; }
    static Curve bezier(float cx1, float cy1, float cx2, float cy2) { return {Kind::Bezier, cx1, cy1, cx2, cy2}; }
    // The value fraction at a time fraction in [0, 1].
    float apply(float fraction) const;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

struct SkeletonEvent {
    const SkeletonEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton at `time`. Events keyed in (lastTime, time] are appended when
    // `events` is given.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const = 0;
    // Puts what this timeline keys back to the setup pose.
    virtual void setToSetup(Skeleton& skeleton) const = 0;
    virtual float duration() const = 0;
};

// Keys with `Channels` values each and a curve per segment.
template <int Channels>
class KeyedTimeline : public Timeline {
public:
    struct Key {
        float time = 0;
        float values[Channels] = {};
        Curve curve;
    };
    std::vector<Key> keys;
    float duration() const override { return keys.empty() ? 0 : keys.back().time; }

protected:
    // The key at or before `time` and the curved fraction towards the next one; false before
    // the first key. At or after the last key: the last key, fraction 0.
    bool segment(float time, std::size_t& key, float& fraction) const;
    // The values at `time`; false before the first key.
    bool valuesAt(float time, float out[Channels]) const;
};

enum class BoneChannel { Rotate, Translate, Scale, Shear };

// Rotate: one value (degrees added to the setup rotation, the short way between keys).
// Translate, shear: x, y added to the setup values. Scale: x, y multiplying the setup scale.
class BoneTimeline : public KeyedTimeline<2> {
public:
    BoneTimeline(BoneChannel channel, int bone) : channel_(channel), bone_(bone) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton& skeleton) const override;
    BoneChannel channel() const { return channel_; }
    int bone() const { return bone_; }

private:
    BoneChannel channel_;
    int bone_;
};

class ColorTimeline : public KeyedTimeline<4> {
public:
    explicit ColorTimeline(int slot) : slot_(slot) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton& skeleton) const override;
    int slot() const { return slot_; }

private:
    int slot_;
};

class AttachmentTimeline : public Timeline {
public:
    struct Key {
        float time = 0;
        std::optional<std::string> name;  // none empties the slot
    };
    explicit AttachmentTimeline(int slot) : slot_(slot) {}
    std::vector<Key> keys;
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton& skeleton) const override;
    float duration() const override { return keys.empty() ? 0 : keys.back().time; }
    int slot() const { return slot_; }

private:
    int slot_;
};

class DrawOrderTimeline : public Timeline {
public:
    struct Key {
        float time = 0;
        std::vector<int> order;  // slot indices in drawing order; empty = setup order
    };
    std::vector<Key> keys;
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton& skeleton) const override;
    float duration() const override { return keys.empty() ? 0 : keys.back().time; }
};

class EventTimeline : public Timeline {
public:
    std::vector<SkeletonEvent> keys;
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton&) const override {}
    float duration() const override { return keys.empty() ? 0 : keys.back().time; }
};

// Offsets added to a mesh's setup vertices (full length, missing numbers are 0).
class DeformTimeline : public Timeline {
public:
    struct Key {
        float time = 0;
        std::vector<float> offsets;
        Curve curve;
    };
    DeformTimeline(int slot, const Attachment* attachment) : slot_(slot), attachment_(attachment) {}
    std::vector<Key> keys;
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events) const override;
    void setToSetup(Skeleton& skeleton) const override;
    float duration() const override { return keys.empty() ? 0 : keys.back().time; }
    int slot() const { return slot_; }
    const Attachment* attachment() const { return attachment_; }

private:
    int slot_;
    const Attachment* attachment_;
};

class SkeletonAnimation {
public:
    SkeletonAnimation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);
    const std::string& name() const { return name_; }
    // Seconds: the time of the last key of any timeline.
    float duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return timelines_; }

    // Poses the skeleton at `time`; a looping animation wraps it into one duration. Events
    // between lastTime and time are appended (the rest of the old cycle, then from 0, on a wrap).
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<SkeletonEvent>* events) const;
    void setToSetup(Skeleton& skeleton) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    float duration_ = 0;
};

}  // namespace eng
