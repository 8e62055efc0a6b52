#pragma once
// Small readers of the harness trace shared by the screen tests.
#include <string>
#include <vector>

#include "eng/Harness.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"

namespace screens {

// Audio calls from event `from` on, as "op file" or "op volume" ("playEffect other button.mp3",
// "setMusicVolume 0").
inline std::vector<std::string> audioOps(const eng::harness::Harness& h, std::size_t from = 0) {
    std::vector<std::string> out;
    const auto audio = h.events("audio");
    for (std::size_t i = from; i < audio.size(); ++i) {
        const auto& f = audio[i].fields;
        std::string op = f["op"];
        if (f.contains("file")) op += " " + f["file"].get<std::string>();
        if (f.contains("volume")) op += " " + std::to_string(static_cast<int>(f["volume"].get<double>()));
        out.push_back(op);
    }
    return out;
}

inline std::vector<std::string> bridgeMethods(const eng::harness::Harness& h, std::size_t from = 0) {
    std::vector<std::string> out;
    const auto bridge = h.events("bridge");
    for (std::size_t i = from; i < bridge.size(); ++i) out.push_back(bridge[i].fields["method"]);
    return out;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& e : v)
        if (e == s) return true;
    return false;
}

inline std::size_t count(const std::vector<std::string>& v, const std::string& s) {
    std::size_t n = 0;
    for (const auto& e : v) n += e == s;
    return n;
}

// Whether the sprite shows that image file.
inline bool shows(const eng::Sprite* sprite, const std::string& file) {
    return sprite && sprite->getTexture() == eng::TextureCache::getInstance()->addImage(file);
}

// A point of `node`'s parent space in window coordinates.
inline eng::Vec2 onScreen(const eng::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace screens
