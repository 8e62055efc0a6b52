/*
 * Decodes pictures, sounds, particle lists and skeletons with stb_image, SDL2_mixer, pugixml and
 * nlohmann json, and reports what it finds to the tests. The picture and sound readers return
 * plain measurements, with failure shown as false, an empty picture or a negative number. The
 * plist and skeleton checks stop at the first fault and return its text; both use pngSize on the
 * picture they refer to. The two sound readers share one mixer, opened on first use.
 */
#include "PackChecks.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace resgen::test {

namespace fs = std::filesystem;

Picture loadPng(const fs::path& path) {
    Picture p;
    int n = 0;
    // Asking for 4 channels makes stb_image deliver RGBA whatever n says the file holds, so the
    // buffer is width * height * 4 bytes: 2 x 3 gives 24.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return Picture{};
    p.rgba.assign(data, data + std::size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

bool pngSize(const fs::path& path, int& w, int& h) {
    int n = 0;
    return stbi_info(path.c_str(), &w, &h, &n) != 0;
}

namespace {

int freq = 0, channels = 0;

// Tries once per process: after a failure ready stays false and later calls return false without a
// new attempt.
bool openMixer() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // The 0 keeps a driver already set in the environment; otherwise the dummy one does
        // without audio hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) return;
        Uint16 format = 0;
        // The device may settle on another rate or channel count than requested, so the actual
        // values are read back.
        Mix_QuerySpec(&freq, &format, &channels);
        ready = true;
    });
    return ready;
}

}  // namespace

// Mix_LoadWAV converts the whole sound to the device's signed 16-bit format. Returns -2 when the
// mixer did not open, -1 when the file did not load.
double mp3Peak(const fs::path& path) {
    if (!openMixer()) return -2;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return -1;
    int peak = 0;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    // alen counts bytes, two per sample. Widening to int first lets -32768 become 32768, a peak of
    // exactly 1.0; 16384 gives 0.5.
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    Mix_FreeChunk(chunk);
    return peak / 32768.0;
}

double mp3Seconds(const fs::path& path) {
    if (!openMixer()) return -2;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return -1;
    // Bytes divided by bytes per second: at 44100 Hz mono that is 88200, so 44100 bytes last 0.5
    // s.
    const double secs = double(chunk->alen) / (double(freq) * channels * 2);
    Mix_FreeChunk(chunk);
    return secs;
}

// duration is written only when everything passes, so the caller's value survives a failure.
std::string checkPlist(const fs::path& path, double* duration) {
    pugi::xml_document doc;
    const auto res = doc.load_file(path.c_str());
    if (!res) return std::string("XML: ") + res.description();
    const auto dict = doc.child("plist").child("dict");
    if (!dict) return "no plist/dict";
    std::map<std::string, std::string> values;
    // The dict is a flat run of key, value, key, value. Each turn leaves k on the value, so the
    // loop's step lands on the next key. A repeated key keeps its last value.
    for (auto k = dict.first_child(); k; k = k.next_sibling()) {
        if (std::string(k.name()) != "key") return std::string("expected <key>, got <") + k.name() + ">";
        const auto v = k.next_sibling();
        if (!v) return std::string("key without value: ") + k.child_value();
        const std::string type = v.name();
        if (type != "real" && type != "integer" && type != "string") return "unexpected value type " + type;
        values[k.child_value()] = v.child_value();
        k = v;
    }
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "emitterType", "startParticleSize",
                            "startColorRed", "startColorAlpha", "finishColorAlpha", "speed", "angle",
                            "blendFuncSource", "blendFuncDestination", "textureFileName"})
        if (!values.count(key)) return std::string("missing key ") + key;
    // atof gives 0 for text that is not a number, so such values are refused here too.
    if (std::atof(values["maxParticles"].c_str()) <= 0) return "no particles";
    if (std::atof(values["particleLifespan"].c_str()) <= 0) return "particles do not live";
    const fs::path tex = path.parent_path() / values["textureFileName"];
    int w = 0, h = 0;
    if (!pngSize(tex, w, h)) return "texture does not decode: " + tex.string();
    if (duration) *duration = std::atof(values["duration"].c_str());
    return {};
}

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool twoInts(const std::string& v, int& a, int& b) {
    char comma = 0;
    std::istringstream in(v);
    return bool(in >> a >> comma >> b) && comma == ',';
}

}  // namespace

std::string checkSkeleton(const fs::path& dir, const std::string& base) {
    nlohmann::json j;
    try {
        // A file that cannot be opened gives empty input, which the parser rejects by throwing, so
        // it too is reported as a JSON error.
        std::ifstream in(dir / (base + ".json"));
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        return std::string("JSON: ") + e.what();
    }
    // rfind from position 0 matches only at the start: 3.8.99 passes, 4.3.8 does not.
    if (!j["skeleton"]["spine"].is_string() || j["skeleton"]["spine"].get<std::string>().rfind("3.8", 0) != 0)
        return "not a 3.8 skeleton";
    std::set<std::string> bones;
    for (const auto& b : j["bones"]) {
        if (b.contains("parent") && !bones.count(b["parent"].get<std::string>())) return "bone before its parent";
        bones.insert(b["name"].get<std::string>());
    }

    // Atlas: page line, page properties, then regions with xy/size inside the page.
    std::ifstream in(dir / (base + ".atlas"));
    std::string line, page;
    int pw = 0, ph = 0, lineNo = 0;
    std::map<std::string, std::pair<int, int>> regionXY, regionSize;
    std::string current;
    bool inPage = false;
    while (std::getline(in, line)) {
        ++lineNo;
        line = trim(line);
        if (line.empty()) {
            inPage = false;
            current.clear();
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            // The first line without a colon names the page and each later one a region, so the
            // atlas must have a single page.
            if (page.empty()) {
                page = line;
                inPage = true;
            } else {
                current = line;
                inPage = false;
                if (regionXY.count(current)) return "duplicate region " + current;
                // -1 stands for an xy not seen yet; if none follows, the bounds test further down
                // refuses the region.
                regionXY[current] = {-1, -1};
            }
            continue;
        }
        const std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        int a = 0, b = 0;
        if (inPage && key == "size") {
            if (!twoInts(value, pw, ph)) return "bad page size at line " + std::to_string(lineNo);
        } else if (!current.empty() && (key == "xy" || key == "size" || key == "orig" || key == "offset")) {
            if (!twoInts(value, a, b)) return "bad " + key + " at line " + std::to_string(lineNo);
            if (key == "xy") regionXY[current] = {a, b};
            if (key == "size") regionSize[current] = {a, b};
        } else if (current.empty() && !inPage) {
            return "property before any name at line " + std::to_string(lineNo);
        }
    }
    if (page.empty()) return "atlas has no page";
    int w = 0, h = 0;
    if (!pngSize(dir / page, w, h)) return "page does not decode: " + page;
    // A header without a size line leaves 0 x 0, which no readable picture has, so it fails here
    // too.
    if (w != pw || h != ph) return "page size differs from the atlas header";
    for (const auto& [name, xy] : regionXY) {
        if (!regionSize.count(name)) return "region without size: " + name;
        const auto [rw, rh] = regionSize[name];
        // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 ends at 256 and
        // fits, width 57 does not.
        if (xy.first < 0 || xy.second < 0 || xy.first + rw > pw || xy.second + rh > ph) return "region off the page: " + name;
    }
    // Every slot's setup attachment is a sized region attachment of the default skin, found in the atlas.
    const auto& skins = j["skins"];
    if (!skins.is_array() || skins.empty() || skins[0]["name"] != "default") return "no default skin";
    for (const auto& s : j["slots"]) {
        if (!bones.count(s["bone"].get<std::string>())) return "slot on an unknown bone";
        const std::string slot = s["name"], att = s["attachment"];
        const auto& a = skins[0]["attachments"][slot][att];
        if (!a.is_object() || a["width"].get<double>() <= 0 || a["height"].get<double>() <= 0)
            return "slot without a sized attachment: " + slot;
        if (!regionXY.count(att)) return "attachment missing from the atlas: " + att;
    }
    for (const auto& [name, anim] : j["animations"].items()) {
        // The length is the latest key time over the bone timelines alone; a key without a time
        // counts as 0.
        double end = 0;
        for (const auto& [bone, timelines] : anim["bones"].items()) {
            if (!bones.count(bone)) return "animation on an unknown bone";
            for (const auto& [kind, keys] : timelines.items())
                for (const auto& k : keys) end = std::max(end, k.value("time", 0.0));
        }
        if (!(end > 0)) return "animation without length: " + name;
    }
    return {};
}

// Empty lines are dropped, and a file that cannot be opened gives an empty list.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

}  // namespace resgen::test
