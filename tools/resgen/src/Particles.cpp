/*
 * Writes a particle effect as two files: a soft white dot in PNG form and an XML property list of
 * emitter settings that refers to it. makeParticles saves the texture first, then the text from
 * particlePlist under a temporary name that is renamed at the end. Motion keys that the spec lacks
 * get their defaults in particlePlist. The texture is drawn afresh for the file and for the
 * embedded copy, and both come from particleTexture so that they agree.
 */
#include "Particles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Canvas.h"

namespace resgen {

namespace fs = std::filesystem;

namespace {

// Every three bytes become four characters of six bits each. Missing bytes at the end count as
// zero and show as equals signs: the single byte 1 gives "AQ==".
std::string base64(const unsigned char* data, std::size_t n) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < n; i += 3) {
        const std::uint32_t v = (data[i] << 16) | ((i + 1 < n ? data[i + 1] : 0) << 8) | (i + 2 < n ? data[i + 2] : 0);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < n ? k[(v >> 6) & 63] : '=';
        out += i + 2 < n ? k[v & 63] : '=';
    }
    return out;
}

std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// White, so that tinting it with a particle's colour gives just that colour.
Canvas particleTexture() {
    Canvas c(32, 32);
    c.softDisc(16, 16, 16, Rgba{255, 255, 255, 255});
    return c;
}

std::string particlePlist(const ParticleSpec& p) {
    const Rgba col = fromRgb(p.rgb);
    const double life = p.number("life", 1.0);
    const double count = p.number("count", 50);
    const double speed = p.number("speed", 100);
    const double alpha = p.number("alpha", 1.0);
    double gx = 0, gy = 0;
    // "0,-200" sets both parts; a lone "5" sets only the first and leaves the other at 0. The area
    // below is read the same way.
    if (auto it = p.keys.find("gravity"); it != p.keys.end()) std::sscanf(it->second.c_str(), "%lf,%lf", &gx, &gy);
    double ax = 0, ay = 0;
    if (auto it = p.keys.find("area"); it != p.keys.end()) std::sscanf(it->second.c_str(), "%lf,%lf", &ax, &ay);
    const bool additive = p.keys.count("blend") && p.keys.at("blend") == "add";

    // The texture is also embedded (zlib-compressed PNG) for readers that prefer it.
    const auto z = zlibCompress(particleTexture().encodePng());
    const std::string embedded = base64(z.data(), z.size());

    std::ostringstream o;
    auto key = [&](const char* k, double v) { o << "  <key>" << k << "</key><real>" << real(v) << "</real>\n"; };
    auto ikey = [&](const char* k, long v) { o << "  <key>" << k << "</key><integer>" << v << "</integer>\n"; };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    const auto dot = p.name.rfind('.');
    o << "  <key>configName</key><string>" << p.name.substr(0, dot) << "</string>\n";
    ikey("emitterType", 0);
    // Rounded to a whole number, as the entry is an integer: count=12.5 gives 13.
    ikey("maxParticles", std::lround(count));
    key("duration", p.burst ? p.duration : -1);
    key("particleLifespan", life);
    // Variances scale with their base value, so a life of 2 gets 0.4 and changing one key keeps
    // the effect's proportions.
    key("particleLifespanVariance", life * 0.2);
    key("angle", p.number("angle", 90));
    key("angleVariance", p.number("spread", 30));
    key("sourcePositionx", 0);
    key("sourcePositiony", 0);
    key("sourcePositionVariancex", ax);
    key("sourcePositionVariancey", ay);
    key("startParticleSize", p.size);
    key("startParticleSizeVariance", p.size * 0.25);
    // Particles shrink to half their size while the finish alpha of 0 below fades them out, so
    // they do not vanish abruptly. The colour itself stays the same from start to finish.
    key("finishParticleSize", p.size * 0.5);
    key("finishParticleSizeVariance", 0);
    key("startColorRed", col.r / 255.0);
    key("startColorGreen", col.g / 255.0);
    key("startColorBlue", col.b / 255.0);
    key("startColorAlpha", alpha);
    key("startColorVarianceRed", 0.05);
    key("startColorVarianceGreen", 0.05);
    key("startColorVarianceBlue", 0.05);
    key("startColorVarianceAlpha", 0);
    key("finishColorRed", col.r / 255.0);
    key("finishColorGreen", col.g / 255.0);
    key("finishColorBlue", col.b / 255.0);
    key("finishColorAlpha", 0);
    key("finishColorVarianceRed", 0);
    key("finishColorVarianceGreen", 0);
    key("finishColorVarianceBlue", 0);
    key("finishColorVarianceAlpha", 0);
    key("rotationStart", 0);
    key("rotationStartVariance", 180);
    key("rotationEnd", 0);
    key("rotationEndVariance", 180);
    key("speed", speed);
    key("speedVariance", speed * 0.25);
    key("gravityx", gx);
    key("gravityy", gy);
    key("radialAcceleration", 0);
    key("radialAccelVariance", 0);
    key("tangentialAcceleration", 0);
    key("tangentialAccelVariance", 0);
    key("maxRadius", 0);
    key("maxRadiusVariance", 0);
    key("minRadius", 0);
    key("minRadiusVariance", 0);
    key("rotatePerSecond", 0);
    key("rotatePerSecondVariance", 0);
    ikey("blendFuncSource", 770);
    // blend=add changes this factor alone; any other value, or no key, gives the normal one.
    ikey("blendFuncDestination", additive ? 1 : 771);
    o << "  <key>textureFileName</key><string>" << p.textureName() << "</string>\n";
    o << "  <key>textureImageData</key><string>" << embedded << "</string>\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// Returns an empty string on success, otherwise the message to show.
std::string makeParticles(const ParticleSpec& spec, const fs::path& dir) {
    // Goes first so that a plist newly put in place already has its texture beside it.
    if (!particleTexture().writePng(dir / spec.textureName())) return "cannot write " + spec.textureName();
    // Lies in the target folder so that the rename stays within one file system.
    const fs::path tmp = dir / (spec.name + ".part");
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << particlePlist(spec);
        if (!out) return "cannot write " + spec.name;
    }
    std::error_code ec;
    // Replaces a plist left by an earlier run. If it fails, the .part file stays behind.
    fs::rename(tmp, dir / spec.name, ec);
    return ec ? "cannot move " + spec.name + " into place" : std::string();
}

}  // namespace resgen
