#pragma once
// Read-only skeleton data shared by every live skeleton made from it: bones, slots, skins,
// events and animations, and the atlas its attachments draw from.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/SkeletonAnimation.h"
#include "eng/SkeletonAttachment.h"
#include "eng/Types.h"

namespace eng {

class Atlas;

enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class SkeletonBlend { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent, -1 for the root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    bool hasDark = false;
    Color3B dark{0, 0, 0};
    std::string attachment;  // setup attachment key; empty = none
    SkeletonBlend blend = SkeletonBlend::Normal;
};

// Orders skin entries by (slot, key) and finds them by a key view.
struct SkinKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
    }
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void add(int slot, const std::string& key, std::unique_ptr<Attachment> attachment);
    const Attachment* find(int slot, std::string_view key) const;
    Attachment* find(int slot, std::string_view key);
    // Every (slot, key) entry, ordered by slot then key.
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>, SkinKeyLess>& entries() const { return entries_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>, SkinKeyLess> entries_;
};

struct SkeletonData {
    std::string hash, version;
    float x = 0, y = 0, width = 0, height = 0;
    float fps = 30;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<SkeletonEventData>> events;
    std::vector<std::unique_ptr<SkeletonAnimation>> animations;
    // Kept alive for as long as the data: attachments draw from its pages.
    std::shared_ptr<const Atlas> atlas;

    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return findSkin("default"); }
    const SkeletonEventData* findEvent(std::string_view name) const;
    const SkeletonAnimation* findAnimation(std::string_view name) const;
    int boneIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;
};

}  // namespace eng
