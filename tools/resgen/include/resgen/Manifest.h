#pragma once
// The resource manifest: every file the game reads by name and how to make a stand-in for it.
// Text format, one resource a line in sections [images], [sounds], [particles], and one
// [skeleton] block per skeleton; fields are separated by " | ".

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace resgen {

struct ManifestError : std::runtime_error {
    ManifestError(const std::string& origin, int line, const std::string& what);
    int line;
};

struct PixelPoint {
    int x = 0, y = 0;
};

struct ImageSpec {
    std::string name;
    int width = 0;
    int height = 0;
    std::uint32_t rgb = 0;   // 0xRRGGBB
    std::string shape;
    std::string label;
    // Optional sixth field, what the picture is for when its shape alone does not say:
    // "glyph NAME" (a button showing what it does), "badge N" (a level badge with its number),
    // "mark N" (an item told apart from the others of its kind by a large mark of its own) or
    // "end X,Y grip X,Y" (a drawn tool: where it works and where the finger holds it, in pixels
    // from the top-left corner).
    std::string glyph;
    int badge = 0;
    int mark = 0;
    PixelPoint end, grip;
    bool hasEnd = false;
    std::string source;      // the manifest line, for change detection
};

// The glyphs a button's role may name.
inline constexpr const char* kGlyphNames[] = {"play", "music", "music-off", "sound", "sound-off", "share", "home",
                                              "next", "prev",  "done",  "close",     "camera"};

// Shapes drawn as a tool, which need the role "end X,Y grip X,Y".
inline constexpr const char* kToolShapes[] = {"shower", "brush", "blower"};

// How many marks an item may carry ("mark 1" to "mark 10").
inline constexpr int kMarkCount = 10;

enum class SoundKind { Voice, Music, Effect };

struct SoundSpec {
    std::string name;
    SoundKind kind = SoundKind::Effect;
    double seconds = 0;
    std::string speaker;     // voice: girl, boy, narrator, guide; "-" otherwise
    std::string text;        // voice: the sentence; effect: the style; music: the key
    std::string source;
};

struct ParticleSpec {
    std::string name;
    bool burst = false;
    double duration = -1;    // -1 = endless
    std::uint32_t rgb = 0;
    double size = 0;
    std::map<std::string, std::string> keys;  // angle, spread, speed, gravity, life, count, ...
    std::string source;
    std::string textureName() const;          // "<base>_particle.png"
    double number(const std::string& key, double fallback) const;
};

struct BoneSpec {
    std::string name, parent;
    double x = 0, y = 0;
};

struct SlotSpec {
    std::string name, bone;
    int width = 0, height = 0;
    double x = 0, y = 0;     // attachment centre in bone space
    bool back = false;       // drawn behind the body
    bool hidden = false;     // setup alpha 0
    bool body = false;       // the figure itself
};

struct AnimSpec {
    std::string name;
    double seconds = 0;
    std::string motion;
};

struct SkeletonSpec {
    std::string base;
    int width = 0, height = 0;
    std::uint32_t rgb = 0;
    std::string label;
    std::vector<BoneSpec> bones;   // besides root and body
    std::vector<SlotSpec> slots;   // in draw order
    std::vector<AnimSpec> anims;
    std::string source;            // the whole block
    std::string jsonName() const { return base + ".json"; }
    std::string atlasName() const { return base + ".atlas"; }
    std::string pageName() const { return base + "_atlas.png"; }
};

struct Manifest {
    std::vector<ImageSpec> images;
    std::vector<SoundSpec> sounds;
    std::vector<ParticleSpec> particles;
    std::vector<SkeletonSpec> skeletons;

    // The names the game itself opens: images, sounds, particle lists, skeleton JSON and atlases.
    std::vector<std::string> gameNames() const;
    // Every file the generator writes, including atlas pages and particle textures.
    std::vector<std::string> outputFiles() const;
};

Manifest parseManifest(std::istream& in, const std::string& origin = "manifest");
Manifest loadManifest(const std::filesystem::path& path);

// The project's manifest (assets/manifest in the source tree this was built from).
std::filesystem::path defaultManifestPath();

// The names the game reads, from the manifest at `path` (for listing what another pack lacks).
std::vector<std::string> manifestNames(const std::filesystem::path& path);

// The names of `names` that no file in `packDir` carries (exact, case-sensitive match).
std::vector<std::string> missingFrom(const std::vector<std::string>& names, const std::filesystem::path& packDir);

}  // namespace resgen
