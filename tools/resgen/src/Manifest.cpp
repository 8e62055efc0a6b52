/*
 * Turns the line-based manifest text into image, sound, particle and skeleton specs, and derives
 * from them the file names a pack must hold. parseManifest gives each stream a fresh Parser, whose
 * run() skips blanks and comments, tracks the current section and open skeleton, and passes the
 * split fields to that section's handler. The first bad value throws a ManifestError with the
 * current line number, so a caller gets a whole manifest or none. Names from all sections go into
 * one set, because the files share one folder. missingFrom compares a list of such names with a
 * real folder.
 */
#include "resgen/Manifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "eng/Excerpt.h"

namespace resgen {

// The message reads "origin:line: what", as in "assets/manifest:12: bad section header". The
// number is also kept apart from the text; loadManifest passes 0 when the file does not open and
// there is no line to blame.
ManifestError::ManifestError(const std::string& origin, int line_, const std::string& what)
    : std::runtime_error(origin + ":" + std::to_string(line_) + ": " + what), line(line_) {}

namespace {

// Text of blanks alone gives an empty string, which run() skips as a line and expect() rejects as
// a field.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The separator is a bar with a space on both sides, so a bare bar can stand inside a label: "a |
// b|c" gives "a" and "b|c". There is at least one field in the result, which lets skeletonLine
// read f[0] without a check.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = line.find(" | ", start);
        if (at == std::string::npos) {
            out.push_back(trim(std::string_view(line).substr(start)));
            return out;
        }
        out.push_back(trim(std::string_view(line).substr(start, at - start)));
        start = at + 3;
    }
}

// Runs of white space count as one break, so no word is empty and a blank string gives an empty
// list.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Serves one stream: line_ and names_ are not reset, so a second run() would go on counting and
// would refuse names from the first.
class Parser {
public:
    Parser(std::string origin) : origin_(std::move(origin)) {}

    // Being noreturn, it lets the checks below end a branch without a dummy return value.
    [[noreturn]] void fail(const std::string& what) const { throw ManifestError(origin_, line_, what); }

    // The whole string must be used up, so "1.5s" fails instead of reading as 1.5. from_chars
    // ignores the locale and takes no leading space or plus sign, but it does accept "nan" and
    // "inf"; callers with a range must allow for that.
    double number(const std::string& s) const {
        double v = 0;
        const auto* end = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data(), end, v);
        if (ec != std::errc() || p != end) fail("not a number: " + eng::quoted(s));
        return v;
    }

    int integer(const std::string& s) const {
        int v = 0;
        const auto* end = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data(), end, v);
        if (ec != std::errc() || p != end) fail("not an integer: " + eng::quoted(s));
        return v;
    }

    // Splits at the first x: "640x480" gives {640, 480}, while "1x2x3" fails because "2x3" is no
    // integer. The upper limit keeps width times height at 67,108,864 or less, which fits the int
    // product drawImage's panel test takes.
    std::pair<int, int> size(const std::string& s) const {
        const auto x = s.find('x');
        if (x == std::string::npos) fail("size must be WxH: " + eng::quoted(s));
        const int w = integer(s.substr(0, x)), h = integer(s.substr(x + 1));
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) fail("size out of range: " + eng::quoted(s));
        return {w, h};
    }

    // Both the length and the full parse are needed: "12345G" has six characters but stops at the
    // G, and "FFF" would parse but is too short. Upper and lower case digits both work; a "0x"
    // prefix does not.
    std::uint32_t colour(const std::string& s) const {
        if (s.size() != 6) fail("colour must be RRGGBB: " + eng::quoted(s));
        std::uint32_t v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + 6, v, 16);
        if (ec != std::errc() || p != s.data() + 6) fail("colour must be RRGGBB: " + eng::quoted(s));
        return v;
    }

    // image() passes the list's own size, having checked the count itself, and so uses only the
    // test for empty fields.
    void expect(const std::vector<std::string>& f, std::size_t n, const char* what) const {
        if (f.size() != n) fail(std::string(what) + " needs " + std::to_string(n) + " fields, got " +
                                std::to_string(f.size()));
        for (const auto& x : f)
            if (x.empty()) fail(std::string("empty field in ") + what);
    }

    void addName(const std::string& name) {
        // Names become files in the pack folder: no folders, no hidden files, no way out.
        if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos ||
            std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; }))
            fail("not a plain file name: " + eng::quoted(name));
        // An image and a sound cannot share a name either. The comparison is exact, so names that
        // differ in case count as two.
        if (!names_.insert(name).second) fail("duplicate name " + eng::quoted(name));
    }

    Manifest run(std::istream& in) {
        Manifest m;
        std::string section;
        // Null, or the skeleton that slot, bone and anim lines add to. Adding another skeleton may
        // move the earlier ones, so the pointer is replaced by skeletonLine's result each time and
        // must not be kept elsewhere.
        SkeletonSpec* skel = nullptr;
        for (std::string raw; std::getline(in, raw);) {
            // Counted before any line is skipped, so that error messages match the line numbers an
            // editor shows.
            ++line_;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const std::string line = trim(raw);
            // A # starts a comment only at the front of a line; further on it is part of a field.
            if (line.empty() || line[0] == '#') continue;
            if (line.front() == '[') {
                // A lone "[" fails here too, so the line has at least two characters and the
                // length taken below cannot wrap.
                if (line.back() != ']') fail("bad section header");
                section = line.substr(1, line.size() - 2);
                if (section != "images" && section != "sounds" && section != "particles" && section != "skeleton")
                    fail("unknown section [" + eng::excerpt(section) + "]");
                // Any header closes the open skeleton, even a repeated [skeleton], so a new
                // skeleton line must follow before further slots.
                skel = nullptr;
                continue;
            }
            const auto f = splitFields(line);
            if (section == "images") image(m, f, line);
            else if (section == "sounds") sound(m, f, line);
            else if (section == "particles") particle(m, f, line);
            else if (section == "skeleton") skel = skeletonLine(m, skel, f, line);
            else fail("line outside any section");
        }
        // Can only be judged once all lines are in, since slots and animations follow their
        // skeleton line in any order. The error therefore carries the number of the last line
        // read, not the skeleton's own.
        for (const auto& s : m.skeletons) {
            if (s.slots.empty()) fail("skeleton " + eng::quoted(s.base) + " has no slots");
            if (s.anims.empty()) fail("skeleton " + eng::quoted(s.base) + " has no animations");
        }
        return m;
    }

private:
    // Fields are name, size, colour, shape, label and an optional role. The size has to be stored
    // before the role is read, because point() checks against it.
    void image(Manifest& m, const std::vector<std::string>& f, const std::string& line) {
        if (f.size() != 5 && f.size() != 6)
            fail("image needs 5 fields (6 with a role), got " + std::to_string(f.size()));
        expect(f, f.size(), "image");
        ImageSpec s;
        s.name = f[0];
        std::tie(s.width, s.height) = size(f[1]);
        s.rgb = colour(f[2]);
        s.shape = f[3];
        s.label = f[4];
        if (f.size() == 6) role(s, f[5]);
        // Tool shapes and end points must come together: a tool without them fails, and so does
        // another shape that has them. Other shape names pass unchecked, as drawImage has a
        // fallback for them.
        const bool tool = std::find(std::begin(kToolShapes), std::end(kToolShapes), s.shape) != std::end(kToolShapes);
        if (tool && !s.hasEnd) fail("a " + eng::excerpt(s.shape) + " needs the role \"end X,Y grip X,Y\"");
        if (!tool && s.hasEnd) fail("\"end X,Y grip X,Y\" is for a drawn tool, not a " + eng::excerpt(s.shape));
        s.source = line;
        // Must come before the push below, which moves the name out of s.
        addName(s.name);
        m.images.push_back(std::move(s));
    }

    // The word count is part of each match, so "badge 3 4" falls through to the last error. Bad
    // glyphs and marks have to be stopped here because drawImage ignores the false that drawGlyph
    // and drawMark return.
    void role(ImageSpec& s, const std::string& field) const {
        const auto w = words(field);
        if (w.size() == 2 && w[0] == "glyph") {
            if (std::find(std::begin(kGlyphNames), std::end(kGlyphNames), w[1]) == std::end(kGlyphNames))
                fail("unknown glyph " + eng::quoted(w[1]));
            s.glyph = w[1];
        } else if (w.size() == 2 && w[0] == "badge") {
            s.badge = integer(w[1]);
            // Starts at 1 because drawImage takes 0 to mean no badge; the same holds for marks.
            if (s.badge < 1 || s.badge > 99) fail("badge number out of range: " + eng::quoted(w[1]));
        } else if (w.size() == 2 && w[0] == "mark") {
            s.mark = integer(w[1]);
            if (s.mark < 1 || s.mark > kMarkCount) fail("mark number out of range: " + eng::quoted(w[1]));
        } else if (w.size() == 4 && w[0] == "end" && w[2] == "grip") {
            s.end = point(s, w[1]);
            s.grip = point(s, w[3]);
            s.hasEnd = true;
        } else {
            fail("role must be \"glyph NAME\", \"badge N\", \"mark N\" or \"end X,Y grip X,Y\": " + eng::quoted(field));
        }
    }

    // "X,Y" inside the picture.
    PixelPoint point(const ImageSpec& s, const std::string& field) const {
        const auto comma = field.find(',');
        if (comma == std::string::npos) fail("point must be X,Y: " + eng::quoted(field));
        const PixelPoint p{integer(field.substr(0, comma)), integer(field.substr(comma + 1))};
        // Pixels count from 0, so a picture 100 wide takes x from 0 to 99.
        if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height) fail("point outside the picture: " + eng::quoted(field));
        return p;
    }

    // Fields are name, kind, seconds, speaker and text. Music and effects must fill the last two
    // as well, since expect() refuses empty fields.
    void sound(Manifest& m, const std::vector<std::string>& f, const std::string& line) {
        expect(f, 5, "sound");
        SoundSpec s;
        s.name = f[0];
        if (f[1] == "voice") s.kind = SoundKind::Voice;
        else if (f[1] == "music") s.kind = SoundKind::Music;
        else if (f[1] == "effect") s.kind = SoundKind::Effect;
        else fail("unknown sound kind " + eng::quoted(f[1]));
        s.seconds = number(f[2]);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too. Both limits are exclusive.
        if (!(s.seconds > 0.05 && s.seconds < 60)) fail("sound length out of range");
        s.speaker = f[3];
        s.text = f[4];
        s.source = line;
        addName(s.name);
        m.sounds.push_back(std::move(s));
    }

    void particle(Manifest& m, const std::vector<std::string>& f, const std::string& line) {
        expect(f, 5, "particle");
        ParticleSpec s;
        s.name = f[0];
        const auto style = words(f[1]);
        if (style.size() == 1 && style[0] == "endless") {
            s.burst = false;
            s.duration = -1;
        } else if (style.size() == 2 && style[0] == "burst") {
            s.burst = true;
            s.duration = number(style[1]);
            if (!(s.duration > 0)) fail("burst length must be positive");
        } else {
            fail("particle style must be \"endless\" or \"burst SECONDS\"");
        }
        s.rgb = colour(f[2]);
        s.size = number(f[3]);
        // "life=2 gravity=0,-200" gives two entries; a value cannot hold a space. The split is at
        // the first equals sign, and a repeated key keeps its last value. Values are not checked
        // here but read when the particle file is built.
        for (const auto& kv : words(f[4])) {
            const auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) fail("motion key must be key=value: " + eng::quoted(kv));
            s.keys[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        s.source = line;
        addName(s.name);
        m.particles.push_back(std::move(s));
    }

    // Takes the open skeleton and returns the one that is open after this line: a new one for a
    // skeleton line, otherwise the same.
    SkeletonSpec* skeletonLine(Manifest& m, SkeletonSpec* skel, const std::vector<std::string>& f,
                               const std::string& line) {
        const std::string& what = f[0];
        if (what == "skeleton") {
            expect(f, 5, "skeleton");
            SkeletonSpec s;
            s.base = f[1];
            std::tie(s.width, s.height) = size(f[2]);
            s.rgb = colour(f[3]);
            s.label = f[4];
            s.source = line + "\n";
            // A skeleton claims two names, and neither may clash with a name from any section.
            addName(s.jsonName());
            addName(s.atlasName());
            m.skeletons.push_back(std::move(s));
            return &m.skeletons.back();
        }
        if (!skel) fail(eng::quoted(what) + " before the skeleton line");
        // Collects the skeleton's lines, one per row, without the comments and blank lines that
        // run() drops.
        skel->source += line + "\n";
        if (what == "bone") {
            expect(f, 5, "bone");
            skel->bones.push_back({f[1], f[2], number(f[3]), number(f[4])});
        } else if (what == "slot") {
            expect(f, 6, "slot");
            SlotSpec s;
            s.name = f[1];
            s.bone = f[2];
            std::tie(s.width, s.height) = size(f[3]);
            const auto xy = words(f[4]);
            if (xy.size() != 2) fail("slot position must be \"x y\"");
            s.x = number(xy[0]);
            s.y = number(xy[1]);
            // One flag at most; "-" stands for none because an empty field would be refused.
            if (f[5] == "back") s.back = true;
            else if (f[5] == "hidden") s.hidden = true;
            else if (f[5] == "body") s.body = true;
            else if (f[5] != "-") fail("unknown slot flag " + eng::quoted(f[5]));
            // Slot names, like animation names below, need to be unique only within their own
            // skeleton, so they stay out of names_.
            for (const auto& other : skel->slots)
                if (other.name == s.name) fail("duplicate slot " + eng::quoted(s.name));
            skel->slots.push_back(std::move(s));
        } else if (what == "anim") {
            expect(f, 4, "anim");
            AnimSpec a{f[1], number(f[2]), f[3]};
            // The negated test also catches NaN.
            if (!(a.seconds > 0)) fail("animation length must be positive");
            for (const auto& other : skel->anims)
                if (other.name == a.name) fail("duplicate animation " + eng::quoted(a.name));
            skel->anims.push_back(std::move(a));
        } else {
            fail("unknown skeleton line " + eng::quoted(what));
        }
        return skel;
    }

    std::string origin_;
    // Number of the last line read, counted from 1; 0 before the first.
    int line_ = 0;
    std::set<std::string> names_;
};

}  // namespace

// "fire.plist" gives "fire_particle.png". Without a dot, rfind returns npos and the whole name is
// kept.
std::string ParticleSpec::textureName() const {
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + "_particle.png";
}

// More lenient than the parser's number(): text that does not start with a number leaves v at the
// fallback, and trailing text is ignored, so "2s" reads as 2.
double ParticleSpec::number(const std::string& key, double fallback) const {
    const auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    double v = fallback;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return v;
}

// Grouped by kind, not in manifest order. Particle textures and skeleton pages are left out here
// and added by outputFiles.
std::vector<std::string> Manifest::gameNames() const {
    std::vector<std::string> out;
    for (const auto& s : images) out.push_back(s.name);
    for (const auto& s : sounds) out.push_back(s.name);
    for (const auto& s : particles) out.push_back(s.name);
    for (const auto& s : skeletons) {
        out.push_back(s.jsonName());
        out.push_back(s.atlasName());
    }
    return out;
}

std::vector<std::string> Manifest::outputFiles() const {
    auto out = gameNames();
    for (const auto& s : particles) out.push_back(s.textureName());
    for (const auto& s : skeletons) out.push_back(s.pageName());
    return out;
}

Manifest parseManifest(std::istream& in, const std::string& origin) {
    return Parser(origin).run(in);
}

Manifest loadManifest(const std::filesystem::path& path) {
    // Binary mode leaves carriage returns in place on every platform; run() strips them.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError(path.string(), 0, "cannot open");
    return parseManifest(in, path.string());
}

std::filesystem::path defaultManifestPath() {
#ifdef RESGEN_MANIFEST
    // The macro has to expand to something a path can be made from, such as a quoted string. The
    // other branch is relative to the working directory.
    return RESGEN_MANIFEST;
#else
    return "assets/manifest";
#endif
}

std::vector<std::string> manifestNames(const std::filesystem::path& path) {
    return loadManifest(path).gameNames();
}

// Keeps the order of `names`, and a name listed twice is reported twice.
std::vector<std::string> missingFrom(const std::vector<std::string>& names, const std::filesystem::path& packDir) {
    // Compare against the folder listing, so that a case-insensitive file system cannot pass
    // "Other button.mp3" for "other button.mp3".
    std::set<std::string> present;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, so every name is then reported missing. Only regular files directly in the folder
    // count.
    for (const auto& e : std::filesystem::directory_iterator(packDir, ec))
        if (e.is_regular_file(ec)) present.insert(e.path().filename().string());
    std::vector<std::string> out;
    for (const auto& n : names)
        if (!present.count(n)) out.push_back(n);
    return out;
}

}  // namespace resgen
