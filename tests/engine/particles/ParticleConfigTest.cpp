// Reading particle property lists into emitter settings, and the embedded image.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "eng/ParticleData.h"

// Its zlib compressor makes the streams the embedded-image tests inflate.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// A fixture that cannot be opened gives an empty string, which the parser refuses, so the test
// fails at its first check of the config.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A list holding one key with the given value element after the spark list's keys.
std::string withReplacedValue(std::string xml, const std::string& key, const std::string& valueElement) {
    // Swaps everything between the key and the end of its line, so key and value must share a line
    // in the list. With "speed" and "<real/>" the line becomes <key>speed</key><real/>. A key that
    // is not found leaves the text as it was.
    const std::string open = "<key>" + key + "</key>";
    const auto at = xml.find(open);
    if (at == std::string::npos) return xml;
    const auto valueStart = at + open.size();
    const auto lineEnd = xml.find('\n', valueStart);
    return xml.replace(valueStart, lineEnd - valueStart, valueElement);
}

// Cuts from the newline before the key up to the one after it, so exactly one line goes and the
// neighbours stay apart. The key must be in the list and must not be on its first line.
std::string withoutKey(std::string xml, const std::string& key) {
    const auto at = xml.find("<key>" + key + "</key>");
    const auto lineStart = xml.rfind('\n', at);
    const auto lineEnd = xml.find('\n', at);
    return xml.erase(lineStart, lineEnd - lineStart);
}

TEST(ParticleConfig, SparkListGivesEveryValue) {
    const auto result = eng::parseParticleConfig(readFixture("spark.plist"));
    // The config is empty when parsing failed; the ASSERT stops before it is dereferenced and
    // prints the reason.
    ASSERT_TRUE(result.config) << result.error;
    EXPECT_TRUE(result.missingKeys.empty());
    const eng::ParticleConfig& c = *result.config;
    EXPECT_EQ(c.configName, "spark-fixture");
    EXPECT_EQ(c.mode, eng::EmitterMode::Gravity);
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.life, 1.5f);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVariance, 15);
    EXPECT_EQ(c.sourcePosition, eng::Vec2(160, 240));
    EXPECT_EQ(c.sourcePositionVariance, eng::Vec2(8, 0));  // the empty <integer></integer>
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 4);
    // Negative values such as this one and the duration are kept as written; parsing does not
    // replace them.
    EXPECT_FLOAT_EQ(c.finishSize, -1);
    EXPECT_EQ(c.startColor, (eng::Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(c.startColorVariance, (eng::Color4F{0, 0.1f, 0.1f, 0}));
    EXPECT_EQ(c.finishColor, (eng::Color4F{1, 0.2f, 0, 0}));
    EXPECT_EQ(c.finishColorVariance, (eng::Color4F{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(c.startSpinVariance, 180);
    EXPECT_FLOAT_EQ(c.endSpin, 360);
    EXPECT_FLOAT_EQ(c.gravity.speed, 120);
    EXPECT_FLOAT_EQ(c.gravity.speedVariance, 30);
    EXPECT_EQ(c.gravity.gravity, eng::Vec2(0, -200));
    EXPECT_FLOAT_EQ(c.gravity.tangentialAccel, 10);
    EXPECT_FLOAT_EQ(c.gravity.tangentialAccelVariance, 5);
    // The list is in gravity mode, yet the radius settings are filled too: the mode does not
    // decide which keys are read.
    EXPECT_FLOAT_EQ(c.radius.maxRadius, 100);
    EXPECT_FLOAT_EQ(c.radius.maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(c.radius.rotatePerSecond, 90);
    EXPECT_EQ(c.blend, eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_FALSE(c.textureImageData.empty());
    EXPECT_FLOAT_EQ(c.emissionRate(), 40);  // 60 particles over a mean life of 1.5 s
}

TEST(ParticleConfig, EmitterTypeOneIsRadiusMode) {
    const auto result = eng::parseParticleConfig(readFixture("radial.plist"));
    ASSERT_TRUE(result.config);
    EXPECT_EQ(result.config->mode, eng::EmitterMode::Radius);
    EXPECT_EQ(result.config->configName, "ring-fixture");
}

struct NumberCase {
    const char* element;
    float expected;
};

TEST(ParticleConfig, NumbersInEveryEncoding) {
    // An element that is empty, not finite, too large for the type or no number at all reads as 0
    // and does not make the list fail.
    const NumberCase cases[] = {
        {"<integer>7</integer>", 7},   {"<real>7.25</real>", 7.25f}, {"<integer></integer>", 0},
        {"<integer/>", 0},             {"<real/>", 0},               {"<real>-1</real>", -1},
        {"<integer>-3</integer>", -3}, {"<real>1e1</real>", 10},   {"<real>nan</real>", 0},
        {"<real>1e999</real>", 0},     {"<string>x</string>", 0},
    };
    const std::string spark = readFixture("spark.plist");
    // The keys cover a plain field, a field of the gravity group and one component of a vector. A
    // duration that is present but unreadable is 0, unlike a missing one, which becomes -1.
    for (const char* key : {"duration", "finishParticleSize", "speed", "gravityy"}) {
        for (const NumberCase& nc : cases) {
            const auto result = eng::parseParticleConfig(withReplacedValue(spark, key, nc.element));
            ASSERT_TRUE(result.config) << key << " " << nc.element;
            const eng::ParticleConfig& c = *result.config;
            // The key is turned into a std::string because comparing two const char* would compare
            // addresses and not text.
            const float got = std::string(key) == "duration"             ? c.duration
                              : std::string(key) == "finishParticleSize" ? c.finishSize
                              : std::string(key) == "speed"              ? c.gravity.speed
                                                                         : c.gravity.gravity.y;
            EXPECT_FLOAT_EQ(got, nc.expected) << key << " " << nc.element;
        }
    }
}

// A missing key reads as 0 and is reported; a missing duration runs forever, a missing blend
// factor gives normal alpha blending.
TEST(ParticleConfig, MissingKeysReadAsZeroAndAreListed) {
    const std::string spark = readFixture("spark.plist");
    // Pairs a key with a function that reads the field it fills. Lambdas without captures convert
    // to the plain function pointer.
    struct Case {
        const char* key;
        float (*read)(const eng::ParticleConfig&);
    };
    const Case cases[] = {
        {"particleLifespan", [](const eng::ParticleConfig& c) { return c.life; }},
        {"speed", [](const eng::ParticleConfig& c) { return c.gravity.speed; }},
        {"startColorGreen", [](const eng::ParticleConfig& c) { return c.startColor.g; }},
        {"sourcePositionVariancex", [](const eng::ParticleConfig& c) { return c.sourcePositionVariance.x; }},
        {"maxParticles", [](const eng::ParticleConfig& c) { return static_cast<float>(c.maxParticles); }},
    };
    for (const Case& k : cases) {
        const auto result = eng::parseParticleConfig(withoutKey(spark, k.key));
        ASSERT_TRUE(result.config) << k.key;
        EXPECT_FLOAT_EQ(k.read(*result.config), 0) << k.key;
        // The whole list is compared, so removing one key must report that key and no other.
        EXPECT_EQ(result.missingKeys, std::vector<std::string>{k.key});
    }
    const auto noDuration = eng::parseParticleConfig(withoutKey(spark, "duration"));
    ASSERT_TRUE(noDuration.config);
    EXPECT_FLOAT_EQ(noDuration.config->duration, -1);
    EXPECT_EQ(noDuration.missingKeys, std::vector<std::string>{"duration"});
    const auto noBlend = eng::parseParticleConfig(withoutKey(spark, "blendFuncDestination"));
    ASSERT_TRUE(noBlend.config);
    // The list's own pair is additive. Without the destination, the source stays SRC_ALPHA and the
    // destination falls back to ONE_MINUS_SRC_ALPHA, which together is this blend.
    EXPECT_EQ(noBlend.config->blend, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(noBlend.missingKeys, std::vector<std::string>{"blendFuncDestination"});
}

TEST(ParticleConfig, UnknownKeysAndKeyOrderDoNotMatter) {
    std::string spark = readFixture("spark.plist");
    // Move the first key to the end and add one nobody knows.
    const std::string first = "  <key>configName</key><string>spark-fixture</string>\n";
    // The line must match the fixture to the byte, including its two leading spaces; otherwise
    // find returns npos and erase throws.
    spark.erase(spark.find(first), first.size());
    // Inserted just before the closing tag, so both keys are still inside the dictionary.
    spark.insert(spark.find("</dict>"), first + "  <key>somethingNew</key><real>3</real>\n");
    const auto result = eng::parseParticleConfig(spark);
    ASSERT_TRUE(result.config);
    EXPECT_TRUE(result.missingKeys.empty());
    EXPECT_EQ(result.config->configName, "spark-fixture");
    EXPECT_EQ(result.config->maxParticles, 60);
}

TEST(ParticleConfig, BlendFactorsAreTheTenGLValues) {
    // Each text holds the source element, a bar and the destination element. Together the rows use
    // 0, 1 and 768 to 775, and one factor is written as a real to show that the number counts and
    // not its element.
    const std::pair<const char*, eng::BlendFunc> pairs[] = {
        {"<integer>770</integer>|<integer>771</integer>", eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"<integer>1</integer>|<integer>771</integer>", eng::BlendFunc::ALPHA_PREMULTIPLIED},
        {"<real>770</real>|<integer>1</integer>", eng::BlendFunc::ADDITIVE},
        {"<integer>774</integer>|<integer>0</integer>", {eng::blend::DST_COLOR, eng::blend::ZERO}},
        {"<integer>768</integer>|<integer>775</integer>", {eng::blend::SRC_COLOR, eng::blend::ONE_MINUS_DST_COLOR}},
        {"<integer>772</integer>|<integer>773</integer>", {eng::blend::DST_ALPHA, eng::blend::ONE_MINUS_DST_ALPHA}},
        {"<integer>769</integer>|<integer>1</integer>", {eng::blend::ONE_MINUS_SRC_COLOR, eng::blend::ONE}},
    };
    const std::string spark = readFixture("spark.plist");
    for (const auto& [elements, expected] : pairs) {
        const std::string e = elements;
        // Splits at the bar: the inner call below puts in the source and the outer one the
        // destination.
        const auto bar = e.find('|');
        const auto result = eng::parseParticleConfig(withReplacedValue(
            withReplacedValue(spark, "blendFuncSource", e.substr(0, bar)), "blendFuncDestination", e.substr(bar + 1)));
        ASSERT_TRUE(result.config) << elements;
        EXPECT_EQ(result.config->blend, expected) << elements;
        EXPECT_TRUE(result.missingKeys.empty()) << elements;
    }
    // 767 and 776 lie just outside the range 768 to 775, and 2 just above the pair 0 and 1.
    for (long bad : {2L, 767L, 776L, -1L, 0x8000L}) EXPECT_FALSE(eng::isBlendFactor(bad)) << bad;

    const auto unknown = eng::parseParticleConfig(
        withReplacedValue(readFixture("spark.plist"), "blendFuncSource", "<integer>5</integer>"));
    ASSERT_TRUE(unknown.config);
    EXPECT_EQ(unknown.config->blend.src, eng::blend::SRC_ALPHA);
    EXPECT_EQ(unknown.config->blend.dst, eng::blend::ONE);
    // A factor that is present but unknown is listed just like a missing one. Only that factor
    // falls back; the destination keeps the list's ONE.
    EXPECT_EQ(unknown.missingKeys, std::vector<std::string>{"blendFuncSource"});
}

TEST(ParticleConfig, UnusableContainersAreRefusedWithAReason) {
    const std::string spark = readFixture("spark.plist");
    // Covers a root that is no dictionary, a key without a value, two keys in a row, a value
    // without a key, an empty text and a dictionary without the outer plist element.
    const std::string cases[] = {
        readFixture("corrupt.plist"),
        "bplist00\x01\x02",
        "<plist><array><string>a</string></array></plist>",
        "<plist><dict><key>angle</key></dict></plist>",
        "<plist><dict><key>angle</key><key>speed</key><real>1</real></dict></plist>",
        "<plist><dict><real>1</real></dict></plist>",
        "",
        "<dict><key>angle</key><real>1</real></dict>",
    };
    for (const std::string& xml : cases) {
        const auto result = eng::parseParticleConfig(xml);
        EXPECT_FALSE(result.config) << xml;
        // Whenever there is no config there must be a reason, because callers have nothing else to
        // log.
        EXPECT_FALSE(result.error.empty()) << xml;
    }
    // A binary list is recognised by its first bytes and gets a reason that says so.
    EXPECT_NE(eng::parseParticleConfig("bplist00").error.find("binary"), std::string::npos);
}

TEST(ParticleConfig, PoolSizeIsAWholeNumberOfZeroOrMore) {
    // Fractions are cut and not rounded, so 12.7 gives 12. Negative values give 0, and 1e30 stops
    // at the cap, although no int could hold it.
    const std::pair<const char*, int> cases[] = {
        {"<integer>60</integer>", 60}, {"<real>12.7</real>", 12},  {"<integer>-5</integer>", 0},
        {"<real>1e30</real>", eng::kMaxParticlePool}, {"<real>-1e30</real>", 0}, {"<integer/>", 0},
    };
    for (const auto& [element, expected] : cases) {
        const auto result =
            eng::parseParticleConfig(withReplacedValue(readFixture("spark.plist"), "maxParticles", element));
        ASSERT_TRUE(result.config) << element;
        EXPECT_EQ(result.config->maxParticles, expected) << element;
    }
}

TEST(ParticleConfig, DegenerateLivesGiveNoEmissionRate) {
    eng::ParticleConfig c;
    c.maxParticles = 10;
    // The rate is the pool divided by the life, so 0 would divide by zero and -1 would give a
    // negative rate; both must come out as 0.
    for (float life : {0.0f, -1.0f}) {
        c.life = life;
        EXPECT_EQ(c.emissionRate(), 0) << life;
    }
    // The other way to get nothing: a usable life but an empty pool, 0 / 2 = 0.
    c.life = 2;
    c.maxParticles = 0;
    EXPECT_EQ(c.emissionRate(), 0);
}

// The 1 x 1 white PNG of the spark list in every wrapping the lists use.
constexpr const char* kGzipWhite =
    "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0owgzMEGJOVFj3QCKW5PF8eQilvJP/hZGDh/M//N+CVzBijM4Onq57LOKaEJAGsYev5EAAAA";
constexpr const char* kZlibWhite =
    "eJzrDPBz5+WS4mJgYOD19HAJAtKMIMzBBiTlRY90AiluTxfHkIpbyT/4WRg4fzP/zfglcwYozODp6ueyzimhCQCjnQ+c";
constexpr const char* kPlainWhite =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAC0lEQVR42mP4DwQACfsD/Wj6HMwAAAAASUVORK5CYII=";
// A gzip-compressed 2 x 3 PNG.
constexpr const char* kGzip2x3 =
    "H4sIAJWVL2sC/+sM8HPn5ZLiYmBg4PX0cAkC0kxAzMzBBiR3vrrXCKQkPV0cQyrmJP84f+CDPE+jCYeJQQPD9I45bAzzPTnvtO5/fxioiMHT1c9lnVNCEwBy8udrUgAAAA==";

// Width and height from a PNG's header, or (0, 0) when the bytes are no PNG.
std::pair<unsigned, unsigned> pngSize(const std::vector<std::uint8_t>& b) {
    // The eight bytes that every PNG file starts with.
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height end at byte 24: 8 of signature, 8 of chunk length and type, then 4 each.
    // The size is tested first because the comparison and the reads below do not check bounds.
    if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin())) return {0, 0};
    // PNG numbers have the highest byte first, so 0, 0, 0, 2 reads as 2.
    auto be32 = [&](std::size_t at) {
        return (unsigned(b[at]) << 24) | (unsigned(b[at + 1]) << 16) | (unsigned(b[at + 2]) << 8) | b[at + 3];
    };
    return {be32(16), be32(20)};
}

// Breaks the text into indented lines, as in a list laid out by hand: each piece of up to width
// characters follows a newline, a tab and two spaces, and a newline ends the whole.
std::string wrapped(const std::string& s, std::size_t width) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += width) out += "\n\t  " + s.substr(i, width);
    return out + "\n";
}

TEST(EmbeddedImage, DecodesEveryWrapping) {
    // The last case is the first one broken into lines of 20 characters, so white space inside the
    // data must be skipped.
    const std::string cases[] = {kGzipWhite, kZlibWhite, kPlainWhite, wrapped(kGzipWhite, 20)};
    for (const std::string& data : cases) {
        const auto file = eng::decodeTextureImageData(data);
        ASSERT_TRUE(file) << data;
        ASSERT_GE(file->size(), 8u);
        EXPECT_EQ(pngSize(*file), std::make_pair(1u, 1u)) << data;
    }
}

TEST(EmbeddedImage, LargerImageInflatesWhole) {
    const auto file = eng::decodeTextureImageData(kGzip2x3);
    ASSERT_TRUE(file);
    // The exact size shows that the stream was inflated to its end; the header check below would
    // pass with the first 24 bytes alone.
    EXPECT_EQ(file->size(), 82u);
    EXPECT_EQ(pngSize(*file), std::make_pair(2u, 3u));
}

TEST(EmbeddedImage, BrokenDataIsAnErrorNotACrash) {
    // Used to build two of the cases. Cutting 16 characters removes 12 bytes: the 8-byte gzip
    // trailer and the last 4 bytes of the stream before it.
    const std::string gzip = kGzipWhite;
    const std::string cases[] = {
        "",
        "   \n ",
        "H4sI*AAA",                                          // not base64
        gzip.substr(0, gzip.size() - 16),                    // gzip cut short
        "H4sIAAAAAAACA+sM8HPn5ZLiYmBgAAAAAAAAAAAAAAAAAAAA",  // gzip with a broken stream
        "eJzrDPBz5+WS4mJgYOD19HAJAtKMIMzBBiTlRY90",          // zlib cut short
        gzip + "=AAAA",                                      // data after the padding
        "A",                                                 // a lone sextet
    };
    for (const std::string& data : cases) EXPECT_FALSE(eng::decodeTextureImageData(data)) << data;

    // Bytes that are not compressed come back as they are.
    const auto plain = eng::decodeTextureImageData("aGVsbG8gd29ybGQ=");
    // There is no check here that the bytes are a picture: plain text is returned too, and judging
    // it is left to whoever decodes the image.
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "hello world");
}

}  // namespace

// A lifespan that is no positive finite time is refused with a line and reads as 0, which
// emits nothing; a positive one is kept, with a line when the pool, not the rate, will decide.
TEST(ParticleConfig, LifespansThatAreNoPositiveFiniteTimeAreRefused) {
    struct Case {
        const char* element;
        float life;
        const char* adjustment;  // start of the one line, or null for none
    };
    // The message quotes a refused value as the list writes it, so an empty element shows as "".
    // For 1e-30 the value is kept, and the rate is the pool of 60 divided by it, 6e+31 a second.
    const Case cases[] = {
        {"<real>1.5</real>", 1.5f, nullptr},
        {"<real>0</real>", 0, "has particleLifespan \"0\", not a positive finite time"},
        {"<real>-2</real>", 0, "has particleLifespan \"-2\", not a positive finite time"},
        {"<real>inf</real>", 0, "has particleLifespan \"inf\", not a positive finite time"},
        {"<real>nan</real>", 0, "has particleLifespan \"nan\", not a positive finite time"},
        {"<real/>", 0, "has particleLifespan \"\", not a positive finite time"},
        {"<real>1e-30</real>", 1e-30f, "has particleLifespan 1e-30: 6e+31 particles a second"},
    };
    for (const Case& c : cases) {
        const auto result =
            eng::parseParticleConfig(withReplacedValue(readFixture("spark.plist"), "particleLifespan", c.element));
        ASSERT_TRUE(result.config) << c.element;
        // Compared exactly: a refused life must be precisely 0, and 1e-30 must not be rounded away
        // to it.
        EXPECT_EQ(result.config->life, c.life) << c.element;
        if (!c.adjustment) {
            EXPECT_TRUE(result.adjustments.empty()) << c.element;
            continue;
        }
        ASSERT_EQ(result.adjustments.size(), 1u) << c.element;
        // Only the start of the line is compared, so the table can leave out how it ends.
        EXPECT_EQ(result.adjustments[0].rfind(c.adjustment, 0), 0u) << result.adjustments[0];
        // A refused life has to give no emission. The 1e-30 case is passed over, since its rate is
        // huge.
        if (c.life == 0) {
            EXPECT_EQ(result.config->emissionRate(), 0) << c.element;
        }
    }
}

TEST(ParticleConfig, PoolAboveTheCapIsCappedWithALine) {
    const auto result =
        eng::parseParticleConfig(withReplacedValue(readFixture("spark.plist"), "maxParticles", "<real>1e9</real>"));
    ASSERT_TRUE(result.config);
    EXPECT_EQ(result.config->maxParticles, eng::kMaxParticlePool);
    // The message quotes 1e9 in the list's own notation. It goes to adjustments and not to
    // missingKeys, because the key was there and readable.
    EXPECT_EQ(result.adjustments, std::vector<std::string>{"asks for 1e9 particles; the pool is capped at 4000"});
}

// Numbers beyond any integer are checked before they are converted: no factor at all.
TEST(ParticleConfig, BlendFactorsBeyondAnyIntegerAreUnknown) {
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid factor, so it shows that
    // the range is checked before any narrowing.
    for (const char* element : {"<real>1e30</real>", "<real>-1e30</real>", "<real>4294967297</real>"}) {
        const auto result =
            eng::parseParticleConfig(withReplacedValue(readFixture("spark.plist"), "blendFuncSource", element));
        ASSERT_TRUE(result.config) << element;
        EXPECT_EQ(result.missingKeys, std::vector<std::string>{"blendFuncSource"}) << element;
    }
}

namespace {

// Collects bits in acc and takes them out six at a time; bits counts those not yet written. Older
// bits are not cleared but drift off the top, and the mask with 63 ignores them. The single byte
// 0x4D gives 19 ('T') with 2 bits left, which are padded to 16 ('Q'), and the result is "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) out += kAlphabet[(acc >> (bits -= 6)) & 63];
    }
    // Leftover bits, 2 or 4 of them, are moved to the top of a last group of six and filled up
    // with zeros.
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

// `size` zero bytes, zlib-compressed (a few kilobytes for megabytes).
std::vector<std::uint8_t> zlibZeros(std::size_t size) {
    std::vector<std::uint8_t> zeros(size);
    int length = 0;
    // The compressor takes its length as an int, so size must fit one. It returns a buffer that
    // the caller has to free.
    unsigned char* packed = stbi_zlib_compress(zeros.data(), static_cast<int>(size), &length, 8);
    std::vector<std::uint8_t> out(packed, packed + length);
    // Released with the library's own macro, so that it matches the allocator the library used,
    // and only after the bytes have been copied into out.
    STBIW_FREE(packed);
    return out;
}

// The same deflate stream in a gzip wrapper whose trailer gives `claimed` as the length.
std::vector<std::uint8_t> gzipOf(const std::vector<std::uint8_t>& zlib, std::uint32_t claimed) {
    // The gzip mark 1F 8B, method 8 for deflate, then no flags and no time, so the compressed data
    // follows directly after these ten bytes.
    static constexpr std::uint8_t kHeader[10] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
    // Made a little too large at first. Of the zlib bytes only size - 6 are copied, so 6 at the
    // end stay unused until the resize below.
    std::vector<std::uint8_t> out(zlib.size() + 10);
    std::copy(std::begin(kHeader), std::end(kHeader), out.begin());
    // Leaves out the 2-byte zlib header and the 4-byte checksum at the end; what lies between is
    // the bare deflate stream that gzip expects.
    std::copy(zlib.begin() + 2, zlib.end() - 4, out.begin() + 10);
    // 10 header bytes plus size - 6 of stream make size + 4. The trailer must follow the stream
    // directly, so the spare bytes are cut off here.
    out.resize(zlib.size() + 4);
    for (int i = 0; i < 4; ++i) out.push_back(0);  // CRC, not checked
    // The length goes lowest byte first: 3 MiB is 0x300000 and is written as 00 00 30 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(claimed >> (8 * i)));
    return out;
}

}  // namespace

// A stream that inflates to megabytes is refused instead of being given the memory: a
// particle's picture is a few kilobytes.
TEST(EmbeddedImage, StreamsInflatingPastFourMegabytesAreRefused) {
    // 3 MiB and 5 MiB, one on each side of the limit of four.
    constexpr std::size_t kSmall = 3u << 20, kLarge = 5u << 20;
    const auto small = eng::decodeTextureImageData(base64(zlibZeros(kSmall)));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), kSmall);
    // A zlib stream does not state its inflated length, so this one can be refused only on what
    // comes out of it.
    EXPECT_FALSE(eng::decodeTextureImageData(base64(zlibZeros(kLarge))));

    // The trailer tells the truth here and in the next case, so the limit must hold for gzip data
    // just as it does for zlib.
    const auto gzipped = eng::decodeTextureImageData(base64(gzipOf(zlibZeros(kSmall), kSmall)));
    ASSERT_TRUE(gzipped);
    EXPECT_EQ(gzipped->size(), kSmall);
    EXPECT_FALSE(eng::decodeTextureImageData(base64(gzipOf(zlibZeros(kLarge), kLarge))));
    // A trailer claiming less than the stream holds stops the inflating at the claim.
    EXPECT_FALSE(eng::decodeTextureImageData(base64(gzipOf(zlibZeros(kLarge), 1000))));
}
