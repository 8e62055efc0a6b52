// Lookups on shared skeleton data and skins.
#include "eng/SkeletonData.h"

namespace eng {
namespace {

template <class List>
auto* findByName(const List& list, std::string_view name) {
    for (const auto& item : list)
        if (item->name == name) return item.get();
    // The cast gives the null the same pointer type as item.get(); the deduced return type would
    // not compile with a plain nullptr.
    return static_cast<decltype(list.front().get())>(nullptr);
}

}  // namespace

// A second attachment under the same slot and key replaces the first and destroys it, so pointers
// obtained from find() for that key become invalid.
void Skin::add(int slot, const std::string& key, std::unique_ptr<Attachment> attachment) {
    entries_[{slot, key}] = std::move(attachment);
}

const Attachment* Skin::find(int slot, std::string_view key) const {
    // The key is looked up as a string_view pair, without building a std::string, so the container
    // has to accept that type for comparison.
    const auto it = entries_.find(std::pair<int, std::string_view>(slot, key));
    return it == entries_.end() ? nullptr : it->second.get();
}

Attachment* Skin::find(int slot, std::string_view key) {
    const auto it = entries_.find(std::pair<int, std::string_view>(slot, key));
    return it == entries_.end() ? nullptr : it->second.get();
}

// Uses the stored index as a position in bones, so each bone's index must equal its place in the
// list. The same holds for slots in findSlot().
const BoneData* SkeletonData::findBone(std::string_view name) const {
    const int i = boneIndex(name);
    return i < 0 ? nullptr : &bones[static_cast<std::size_t>(i)];
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    const int i = slotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<std::size_t>(i)];
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const auto& s : skins)
        if (s->name() == name) return s.get();
    return nullptr;
}

const SkeletonEventData* SkeletonData::findEvent(std::string_view name) const { return findByName(events, name); }

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a->name() == name) return a.get();
    return nullptr;
}

// Searches in list order and returns the first match, or -1 for an unknown name, which callers
// must test before indexing.
int SkeletonData::boneIndex(std::string_view name) const {
    for (const BoneData& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::slotIndex(std::string_view name) const {
    for (const SlotData& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

}  // namespace eng
