// Curves, timelines and animations.
#include <algorithm>
#include <cmath>

#include "eng/Skeleton.h"
#include "eng/SkeletonAnimation.h"

namespace eng {
namespace {

// A difference of angles brought into (-180, 180]: keys turn the short way.
float shortWay(float degrees) {
    // 190 gives ceil(10 / 360) = 1 and so -170. Rounding up is what keeps 180 as it is and turns
    // -180 into 180.
    return degrees - 360.0f * std::ceil((degrees - 180.0f) / 360.0f);
}

// Finds the last key at or before time and the eased fraction of the way to the next one. Keys
// must be sorted by time. False means there is no key yet, and callers fall back to the setup
// state. From the last key on the fraction is 0, so callers must read keys[key + 1] only when the
// fraction is not 0.
template <class Keys>
bool findSegment(const Keys& keys, float time, std::size_t& key, float& fraction) {
    if (keys.empty() || time < keys.front().time) return false;
    if (time >= keys.back().time) {
        key = keys.size() - 1;
        fraction = 0;
        return true;
    }
    // The first key strictly later than time. With keys at 0, 1 and 2, time 1 finds the key at 2,
    // so the key at 1 is current. The checks above make sure that both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const auto& k) { return t < k.time; });
    key = static_cast<std::size_t>(next - keys.begin()) - 1;
    const auto& k = keys[key];
    const float span = next->time - k.time;
    // Between keys at 1 and 3, time 1.5 gives 0.25 before the curve bends it.
    fraction = k.curve.apply(span > 0 ? (time - k.time) / span : 1.0f);
    return true;
}

}  // namespace

float Curve::apply(float fraction) const {
    switch (kind) {
        case Kind::Linear: return fraction;
        // Holds the earlier key's value until the fraction reaches 1.
        case Kind::Stepped: return fraction >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    if (fraction <= 0) return 0;
    if (fraction >= 1) return 1;
    // x(s) and y(s) of the cubic through (0,0), (cx1,cy1), (cx2,cy2), (1,1); x is monotone
    // while the handles stay within [0, 1]. Newton's steps find s, bisection backs them up.
    const auto cubic = [](double p1, double p2, double s) {
        const double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // The derivative of cubic with respect to s, which Newton's steps divide by.
    const auto slope = [](double p1, double p2, double s) {
        const double r = 1 - s;
        return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // Clamping the x handles keeps x(s) from running backwards, so the search below has one place
    // to find. The y handles are left as given, so the result may overshoot 0 or 1.
    const double x1 = std::clamp(static_cast<double>(cx1), 0.0, 1.0);
    const double x2 = std::clamp(static_cast<double>(cx2), 0.0, 1.0);
    constexpr double kTolerance = 1e-7;
    double s = fraction;
    for (int i = 0; i < 8; ++i) {
        const double error = cubic(x1, x2, s) - fraction;
        if (std::fabs(error) < kTolerance) return static_cast<float>(cubic(cy1, cy2, s));
        const double d = slope(x1, x2, s);
        // On a nearly flat stretch the division would throw s far off, so bisection takes over.
        if (std::fabs(d) < 1e-6) break;
        s = std::clamp(s - error / d, 0.0, 1.0);
    }
    // x(lo) stays below the fraction and x(hi) at or above it. Thirty halvings narrow s to about
    // 1e-9.
    double lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (cubic(x1, x2, mid) < fraction ? lo : hi) = mid;
    }
    return static_cast<float>(cubic(cy1, cy2, (lo + hi) / 2));
}

template <int Channels>
bool KeyedTimeline<Channels>::segment(float time, std::size_t& key, float& fraction) const {
    return findSegment(keys, time, key, fraction);
}

template <int Channels>
bool KeyedTimeline<Channels>::valuesAt(float time, float out[Channels]) const {
    std::size_t i = 0;
    float f = 0;
    if (!segment(time, i, f)) return false;
    const Key& k = keys[i];
    for (int c = 0; c < Channels; ++c) {
        out[c] = k.values[c];
        // Values 10 and 20 at f = 0.25 give 12.5. The test also keeps the last key from reading
        // past the end.
        if (f != 0) out[c] += (keys[i + 1].values[c] - k.values[c]) * f;
    }
    return true;
}

// The member templates are defined in this source file, so the channel counts used elsewhere must
// be instantiated here: two for bone pairs, four for colours. A new count needs its own line.
template class KeyedTimeline<2>;
template class KeyedTimeline<4>;

// Key values are relative to the setup pose: rotation, translation and shear are added to it and
// scale multiplies it, so a scale key of 1 means the setup scale. Writing from the setup values
// each time keeps repeated calls from adding up.
void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(bone_)];
    const BoneData& setup = *bone.data;
    if (channel_ == BoneChannel::Rotate) {
        std::size_t i = 0;
        float f = 0;
        if (!segment(time, i, f)) return setToSetup(skeleton);
        float r = keys[i].values[0];
        // From 170 to -170 the raw difference of -340 becomes 20, so halfway is 180 rather than a
        // long turn back through 0.
        if (f != 0) r += shortWay(keys[i + 1].values[0] - r) * f;
        bone.rotation = setup.rotation + shortWay(r);
        return;
    }
    float v[2];
    if (!valuesAt(time, v)) return setToSetup(skeleton);
    switch (channel_) {
        case BoneChannel::Translate: bone.x = setup.x + v[0]; bone.y = setup.y + v[1]; break;
        case BoneChannel::Scale: bone.scaleX = setup.scaleX * v[0]; bone.scaleY = setup.scaleY * v[1]; break;
        case BoneChannel::Shear: bone.shearX = setup.shearX + v[0]; bone.shearY = setup.shearY + v[1]; break;
        case BoneChannel::Rotate: break;
    }
}

// Resets only the channel this timeline drives. apply also uses it for times before the first key.
void BoneTimeline::setToSetup(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(bone_)];
    const BoneData& setup = *bone.data;
    switch (channel_) {
        case BoneChannel::Rotate: bone.rotation = setup.rotation; break;
        case BoneChannel::Translate: bone.x = setup.x; bone.y = setup.y; break;
        case BoneChannel::Scale: bone.scaleX = setup.scaleX; bone.scaleY = setup.scaleY; break;
        case BoneChannel::Shear: bone.shearX = setup.shearX; bone.shearY = setup.shearY; break;
    }
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
    float v[4];
    if (!valuesAt(time, v)) return setToSetup(skeleton);
    // Unlike bone values, the keyed colour replaces the setup colour outright.
    skeleton.slots()[static_cast<std::size_t>(slot_)].color = {v[0], v[1], v[2], v[3]};
}

void ColorTimeline::setToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    slot.color = slot.data->color;
}

// Attachments are not blended: the last key at or before time holds until the next one.
void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
    if (keys.empty() || time < keys.front().time) return setToSetup(skeleton);
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    // The first key is not later than time, so next is past begin and stepping back is valid.
    const Key& k = *(next - 1);
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    // A key without a name empties the slot.
    slot.setAttachment(k.name ? skeleton.getAttachment(slot_, *k.name) : nullptr);
}

void AttachmentTimeline::setToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    slot.setAttachment(slot.data->attachment.empty() ? nullptr : skeleton.getAttachment(slot_, slot.data->attachment));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
    if (keys.empty() || time < keys.front().time) return setToSetup(skeleton);
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& k = *(next - 1);
    // An empty order in a key stands for the setup order.
    if (k.order.empty()) return setToSetup(skeleton);
    skeleton.drawOrder() = k.order;
}

void DrawOrderTimeline::setToSetup(Skeleton& skeleton) const {
    auto& order = skeleton.drawOrder();
    // In the setup order each slot stands at its own index: 0, 1, 2 and so on.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<SkeletonEvent>* events) const {
    if (!events) return;
    // The window leaves out lastTime and includes time, so back-to-back calls report an event
    // once: at 0.5 it falls in 0.4 to 0.5 and not in 0.5 to 0.6.
    for (const SkeletonEvent& e : keys)
        if (e.time > lastTime && e.time <= time) events->push_back(e);
}

// Acts on the attachment the slot holds right now, so a timeline that switches attachments has to
// be applied earlier. If the slot shows something this deform does not belong to, the slot's
// offsets are left untouched.
void DeformTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    const auto* mesh = dynamic_cast<const MeshAttachment*>(slot.attachment);
    const bool applies = mesh ? mesh->takesDeformOf(attachment_) : slot.attachment == attachment_;
    if (!applies) return;
    std::size_t i = 0;
    float f = 0;
    if (!findSegment(keys, time, i, f)) {
        // Before the first key the shape has no offsets.
        slot.deform.clear();
        return;
    }
    const auto& from = keys[i].offsets;
    slot.deform = from;
    if (f != 0) {
        const auto& to = keys[i + 1].offsets;
        // Stops at the shorter list; offsets without a partner keep the earlier key's value.
        for (std::size_t n = 0; n < slot.deform.size() && n < to.size(); ++n) slot.deform[n] += (to[n] - from[n]) * f;
    }
}

void DeformTimeline::setToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[static_cast<std::size_t>(slot_)];
    const auto* mesh = dynamic_cast<const MeshAttachment*>(slot.attachment);
    // Clears only offsets that belong to the attachment now shown, by the same test as in apply.
    if (mesh ? mesh->takesDeformOf(attachment_) : slot.attachment == attachment_) slot.deform.clear();
}

SkeletonAnimation::SkeletonAnimation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    // The animation lasts as long as its longest timeline.
    for (const auto& t : timelines_) duration_ = std::max(duration_, t->duration());
}

// Turns the running times into times within the animation, then applies the timelines in order.
// When looping, times wrap around the duration; otherwise they stop at the end and the last pose
// holds. A negative lastTime means there was no earlier apply, so events at time 0 are included.
void SkeletonAnimation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<SkeletonEvent>* events) const {
    if (loop && duration_ > 0) {
        const float wrapped = std::fmod(time, duration_);
        if (lastTime >= 0) {
            const float lastWrapped = std::fmod(lastTime, duration_);
            // With a duration of 2, going from 1.5 to 2.5 moves from cycle 0 to cycle 1: events
            // after 1.5 up to 2 are reported first, then those from 0 to 0.5.
            if (std::floor(lastTime / duration_) < std::floor(time / duration_)) {
                // Wrapped since the last apply: the rest of the old cycle, then from 0.
                for (const auto& t : timelines_)
                    if (dynamic_cast<const EventTimeline*>(t.get())) t->apply(skeleton, lastWrapped, duration_, events);
                // Below 0 rather than 0, since the event window leaves out its start and would
                // miss events at time 0.
                lastTime = -1;
            } else {
                lastTime = lastWrapped;
            }
        }
        time = wrapped;
    } else {
        time = std::min(time, duration_);
        // Once past the end both times equal the duration, so the event window is empty and final
        // events are not repeated.
        if (lastTime > duration_) lastTime = duration_;
    }
    // Order matters: a deform timeline looks at the attachment that an earlier timeline may just
    // have set.
    for (const auto& t : timelines_) t->apply(skeleton, lastTime, time, events);
}

void SkeletonAnimation::setToSetup(Skeleton& skeleton) const {
    for (const auto& t : timelines_) t->setToSetup(skeleton);
}

}  // namespace eng
