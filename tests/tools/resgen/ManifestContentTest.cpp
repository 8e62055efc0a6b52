// The committed manifest against what the game reads: every name once, and the sizes and
// lengths the game's timing and hit areas depend on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "PackChecks.h"
#include "resgen/Manifest.h"

using namespace resgen;
namespace fs = std::filesystem;

namespace {

// Compares the manifest in assets/manifest with fixed tables of sizes, lengths and part names, and
// with two text lists from the test data folder. No pack is generated: the tests look only at what
// the manifest says. It is loaded once, on first use, and shared by the tests; the lookup
// functions return pointers into it, or null for an unknown name. Several loops also count what
// they checked, so that they cannot pass by matching nothing.
const fs::path kManifest = fs::path(TEST_REPO_DIR) / "assets" / "manifest";

// The static is built on the first call and lives until the program ends, so the pointers handed
// out by the lookups below stay valid. If loading throws, the next call tries again, and each test
// that needs the manifest fails by itself.
const Manifest& manifest() {
    static const Manifest m = loadManifest(kManifest);
    return m;
}

// Compares names byte for byte, case and stray spaces included. The loop variable has to be a
// reference, since the address returned must be that of the stored element and not of a copy.
const SoundSpec* sound(const std::string& name) {
    for (const auto& s : manifest().sounds)
        if (s.name == name) return &s;
    return nullptr;
}

const ImageSpec* image(const std::string& name) {
    for (const auto& s : manifest().images)
        if (s.name == name) return &s;
    return nullptr;
}

const SkeletonSpec* skeleton(const std::string& base) {
    for (const auto& s : manifest().skeletons)
        if (s.base == base) return &s;
    return nullptr;
}

// Gives 0 for an unknown animation, so a check for > 0 covers a missing name as well as a missing
// length.
double animLength(const SkeletonSpec& s, const std::string& anim) {
    for (const auto& a : s.anims)
        if (a.name == anim) return a.seconds;
    return 0;
}

// tolower() is undefined for negative values other than EOF, which a plain char may hold for bytes
// above 127; hence the cast.
std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(ManifestContent, ListsEveryNameTheGameReadsExactlyOnce) {
    const auto expected = test::readLines(fs::path(TEST_SOURCE_DIR) / "data" / "issue_names.txt");
    ASSERT_EQ(expected.size(), 1440u);
    const auto names = manifest().gameNames();
    std::map<std::string, int> count;
    for (const auto& n : names) ++count[n];
    for (const auto& [n, c] : count) EXPECT_EQ(c, 1) << n;
    // Left out on purpose: the game's own screenshot, the title girl's blink voice (she speaks
    // "Idle" only because the canteen's close-up girl needs that clip), and most of the hair
    // girl's animation voices (the level plays one only where the pack has it).
    const std::set<std::string> absent = {"Image_Save.png",
                                          "Idle_Eb.mp3",
                                          "Hair_Care_View_Idle.mp3",
                                          "Hair_Care_View_Left.mp3",
                                          "Hair_Care_View_Lipsing.mp3",
                                          "Hair_Care_View_Random_1.mp3",
                                          "Hair_Care_View_Rendom_2.mp3",
                                          "Hair_Care_View_Right.mp3"};
    for (const auto& n : expected) {
        if (absent.contains(n)) continue;
        // Asks only whether the name is a key of the map, giving 0 or 1; repeats were already
        // rejected by the loop over the counts.
        EXPECT_EQ(count.count(n), 1u) << "missing: \"" << n << "\"";
    }
    for (const auto& n : absent) EXPECT_EQ(count.count(n), 0u) << n;
    for (const char* chosen : {"RoundFade_Mask.png", "MS_Tittle_Word_1.png", "MS_Tittle_Word_2.png",
                               "MS_Tittle_Word_3.png", "MS_Tittle_Word_4.png", "MS_Tittle_Word_5.png"})
        EXPECT_EQ(count.count(chosen), 1u) << chosen;
    // 1440 expected - 8 absent + 6 chosen = 1438. Together with the checks above, this catches a
    // name that is in none of the lists.
    EXPECT_EQ(names.size(), expected.size() - absent.size() + 6);
    EXPECT_EQ(manifestNames(kManifest), names);
    // Compares the files the two paths lead to, so a different spelling of the same path is
    // accepted.
    EXPECT_TRUE(fs::equivalent(defaultManifestPath(), kManifest));
}

TEST(ManifestContent, GeneratedFilesNeverCollideEvenIgnoringCase) {
    std::map<std::string, std::vector<std::string>> folded;
    // Two names with the same lower-case form would overwrite each other on a file system that
    // ignores case. outputFiles() is used because, unlike gameNames(), it also holds the extras
    // such as particle textures.
    for (const auto& f : manifest().outputFiles()) folded[lower(f)].push_back(f);
    for (const auto& [key, group] : folded) {
        if (key == "other button.mp3") {
            EXPECT_EQ(group.size(), 2u);  // the one pair the game itself needs
            continue;
        }
        EXPECT_EQ(group.size(), 1u) << key;
    }
}

TEST(ManifestContent, NarrationsLastAsLongAsTheStoryTable) {
    const std::pair<const char*, double> story[] = {
        {"spa view.mp3", 5.55},      {"bath view.mp3", 3.83},     {"hair care view.mp3", 6.23},
        {"nail care view.mp3", 5.63}, {"makeup view.mp3", 5.47},   {"dressup.mp3", 6.65},
        {"canteen view.mp3", 4.72},  {"card view.mp3", 5.06},     {"car wash.mp3", 6.18},
        {"ice cream.mp3", 4.85},     {"pop corn view.mp3", 7.51}, {"day outing.mp3", 6.12},
        {"night outing.mp3", 5.63},  {"photo shoot.mp3", 6.46}};
    for (const auto& [name, secs] : story) {
        const auto* s = sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->kind, SoundKind::Voice) << name;
        // Allows 10 ms either way: 5.55 passes from about 5.54 to 5.56.
        EXPECT_NEAR(s->seconds, secs, 0.01) << name;
    }
}

TEST(ManifestContent, TimedSoundsMatchTheirPausesAndHolds) {
    const std::pair<const char*, double> timed[] = {
        {"face mask.mp3", 1.02},          {"shower.mp3", 2.53},           {"dark circle remove.mp3", 1.07},
        {"blusher.mp3", 3.34},            {"shampoo drop.mp3", 0.45},     {"Egg Crack.mp3", 0.8},
        {"Mixer lid open.mp3", 0.29},     {"Whoo,Poping Sound.mp3", 1.84}, {"flavour sprinkle .mp3", 0.42},
        {"thank you so much for your help.mp3", 2.4}, {"add it into the mixer jar.mp3", 2.16},
        {"lets paint the nails .mp3", 1.72}, {"guitar.mp3", 4.004}, {"pop corn take in bucket.mp3", 1.25}};
    for (const auto& [name, secs] : timed) {
        const auto* s = sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_NEAR(s->seconds, secs, 0.01) << name;
    }
    // Lines that the next step or voice follows after a fixed time must be over by then.
    const std::pair<const char*, double> capped[] = {
        {"Choose an amzing shape of nail.mp3", 2.0},  {"choose a nice shade of lipstick.mp3", 3.0},
        {"ow lets check whats wrong with it.mp3", 2.5}, {"IT'S TIME FOR THE HAIR TREATMENT.mp3", 3.0},
        {"a perfect place and a perfect momennt.mp3", 2.7},
        {"hey don't let this little things bether you we are ready to go now.mp3", 3.0}};
    // Only an upper limit: a line capped at 2.0 s may be shorter, but not longer.
    for (const auto& [name, most] : capped) {
        ASSERT_NE(sound(name), nullptr) << name;
        EXPECT_LE(sound(name)->seconds, most) << name;
    }
}

TEST(ManifestContent, CharacterVoicesFitInsideTheirAnimations) {
    struct Voiced {
        const char* skeleton;
        const char* prefix;
    };
    // A voice is looked up as prefix + animation name + ".mp3". Canteen_Girl stands here twice
    // because her animations are tried both with "Girl_" and with no prefix.
    const Voiced voiced[] = {{"Canteen_Girl", "Girl_"}, {"Canteen_Girl", ""}, {"Boy_2_Canteen", "Boy_2_"},
                             {"boy-3 body ani", "Boy_3_"}, {"1_", "Hair_Care_View_"}, {"CC1", ""}};
    int checked = 0;
    for (const auto& v : voiced) {
        const auto* sk = skeleton(v.skeleton);
        ASSERT_NE(sk, nullptr) << v.skeleton;
        // Animations without a voice are passed over. CC1 has Idle_Eb, for example, but
        // Idle_Eb.mp3 is one of the names the manifest must not list, so sound() gives null and
        // nothing is compared.
        for (const auto& a : sk->anims)
            if (const auto* s = sound(v.prefix + a.name + ".mp3")) {
                EXPECT_LE(s->seconds, a.seconds) << s->name << " longer than " << v.skeleton << " " << a.name;
                ++checked;
            }
    }
    // Since unmatched names are skipped, wrong prefixes would leave the loop with nothing to check
    // and still let it pass; this minimum prevents that.
    EXPECT_GT(checked, 50);
    ASSERT_NE(skeleton("Girl_1"), nullptr);
    // Stands apart from the table because the voice has a small h and the animation a capital H,
    // so joining the names as above would find nothing. A missing animation has length 0 and fails
    // the comparison.
    EXPECT_LE(sound("Girl_1_happy.mp3")->seconds, animLength(*skeleton("Girl_1"), "Happy"));
}

TEST(ManifestContent, SkeletonsCarryTheNamedSlotsBonesAndAnimations) {
    const auto* girl = skeleton("girl");
    ASSERT_NE(girl, nullptr);
    std::set<std::string> slots;
    for (const auto& s : girl->slots) slots.insert(s.name);
    for (const char* n : {"Dress/images/8_Back_PArt", "Hair/Defult_Hair", "Hair/B_defult", "Shoes/DF_Shoes",
                          "Braclate/2_2", "Purse/1_Dress_4", "Back_Patta", "Thumb_Black", "Earing/10_R",
                          "Hair_10_Hat_10", "Shoes/1_Df", "Glass/PopCorn_BOx"})
        EXPECT_EQ(slots.count(n), 1u) << n;
    // The 198 outfit slots each fall in exactly the groups the dress-up rules hide by substring.
    const char* groups[] = {"Braclate", "Dress/images", "Earing", "Hair", "Hat", "necklace", "Purse", "Shoes"};
    int outfit = 0;
    for (const auto& s : girl->slots) {
        if (s.body || s.name == "Glass/PopCorn_BOx") continue;
        ++outfit;
        int in = 0;
        // Every group name found anywhere in the slot name adds 1, the bool turning into 0 or 1.
        for (const char* g : groups) in += s.name.find(g) != std::string::npos;
        const bool hat = s.name.find("_Hat_") != std::string::npos;
        const bool exact = s.name == "Thumb_Black" || s.name == "Back_Patta";
        // "Hair_10_Hat_10" holds both Hair and Hat and must give 2, "Earing/10_R" gives 1, and
        // "Thumb_Black" holds no group name and must give 0. A higher number would mean that
        // hiding one group also hides a piece of another.
        EXPECT_EQ(in, exact ? 0 : hat ? 2 : 1) << s.name;
    }
    EXPECT_EQ(outfit, 198);
    // Works both ways: the popcorn box must start hidden, and no other slot may.
    for (const auto& s : girl->slots)
        EXPECT_EQ(s.hidden, s.name == "Glass/PopCorn_BOx") << s.name;

    const auto* bath = skeleton("bath view final");
    ASSERT_NE(bath, nullptr);
    std::set<std::string> bones;
    for (const auto& b : bath->bones) bones.insert(b.name);
    // Sets are compared whole, so an extra bone fails just as a missing one does.
    EXPECT_EQ(bones, (std::set<std::string>{"Mask", "Up_Hair"}));
    EXPECT_GT(animLength(*bath, "Apply_Shower&Shampoo"), 0);

    const auto* hair = skeleton("1_");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->slots.size(), 34u + 1u);  // 34 named plus the figure

    const std::pair<const char*, const char*> anims[] = {
        {"CC1", "Idle_Eb"},        {"Boy_2_Canteen", "Playing_Guitar_3"}, {"boy-3 body ani", "Rendom"},
        {"girl", "Nackless"},      {"Sitting_Boy_2", "sitting_Rendom_3"},  {"Germ_3", "Animation2"},
        {"Car_Boy_3", "Eat_Idle_popcorn"}, {"Canteen_Girl", "7_Saay_2"}};
    for (const auto& [sk, a] : anims) {
        ASSERT_NE(skeleton(sk), nullptr) << sk;
        EXPECT_GT(animLength(*skeleton(sk), a), 0) << sk << " " << a;
    }
    const auto* girl1 = skeleton("Girl_1");
    const double kiss = animLength(*girl1, "Kiss_Step_1") + animLength(*girl1, "Kiss_Step_2") +
                        animLength(*girl1, "Kiss_Step_3");
    // The three steps together must last 3.4 to 3.6 s; how they share that time is left open.
    EXPECT_NEAR(kiss, 3.5, 0.1);
}

TEST(ManifestContent, SkeletonsHaveEveryPartTheGameNames) {
    // skeleton | anim, slot or bone | name: every animation, slot and bone the game asks for.
    int checked = 0;
    for (const auto& line : test::readLines(fs::path(TEST_SOURCE_DIR) / "data" / "skeleton_parts.txt")) {
        if (line[0] == '#') continue;
        // The second search starts 3 characters after the first hit, past the separator. For "girl
        // | anim | Nackless", a is 4 and b is 11: the kind is the 4 characters from 7, and the
        // name is everything from 14 on.
        const auto a = line.find(" | "), b = line.find(" | ", a + 3);
        ASSERT_NE(b, std::string::npos) << line;
        const std::string base = line.substr(0, a), kind = line.substr(a + 3, b - a - 3), name = line.substr(b + 3);
        const auto* sk = skeleton(base);
        ASSERT_NE(sk, nullptr) << base;
        bool found = false;
        // An animation must also have a length above 0. Any kind other than "anim" or "slot" is
        // looked up among the bones.
        if (kind == "anim")
            for (const auto& x : sk->anims) found = found || (x.name == name && x.seconds > 0);
        else if (kind == "slot")
            for (const auto& x : sk->slots) found = found || x.name == name;
        else
            for (const auto& x : sk->bones) found = found || x.name == name;
        EXPECT_TRUE(found) << base << " lacks " << kind << " \"" << name << "\"";
        ++checked;
    }
    // 416 in all. The fixed total catches a list that was cut short, and has to change when parts
    // are added to it.
    EXPECT_EQ(checked, 173 + 241 + 2);
}

TEST(ManifestContent, PicturesHaveTheSizesTheirPlacementsNeed) {
    struct Size {
        const char* name;
        int w, h;
    };
    const Size sizes[] = {{"Splash.png", 1024, 768},          {"MS_Bg.png", 1792, 768},
                          {"Level_Full_background.png", 1024, 2048}, {"Bv_Bg.png", 1280, 768},
                          {"Spa_bg.png", 1024, 768},          {"Makeup_bg.png", 1280, 768},
                          {"Complete_PopupBg.png", 1280, 768}, {"Nail_Art_Bg.png", 1024, 768}};
    for (const auto& s : sizes) {
        const auto* im = image(s.name);
        ASSERT_NE(im, nullptr) << s.name;
        EXPECT_EQ(im->width, s.w) << s.name;
        EXPECT_EQ(im->height, s.h) << s.name;
    }
    const auto* iris = image("RoundFade_Mask.png");
    ASSERT_NE(iris, nullptr);
    EXPECT_GE(iris->width, 1024);
    EXPECT_GE(iris->height, 768);
    EXPECT_EQ(iris->shape, "iris");
    // The painter reads every colour picture at the size of the first and at most 770 x 1100.
    const auto* first = image("Nail_Art_usind_color_1 copy.png");
    for (int k = 1; k <= 7; ++k) {
        const auto* c = image("Nail_Art_usind_color_" + std::to_string(k) + " copy.png");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->width, first->width);
        EXPECT_EQ(c->height, first->height);
        EXPECT_LE(c->width, 770);
        EXPECT_LE(c->height, 1100);
    }
    EXPECT_LE(image("Pencil_Brush.png")->width, 133);
    EXPECT_GE(image("Car_Body.png")->width, 460);
    EXPECT_GE(image("Car_Body.png")->height, 345);
    // Makeup thumbnails stand 120 apart; they must not overlap.
    EXPECT_LT(image("MakeupThumb_1_0.png")->height, 120);
    // Card category buttons stand as little as 68 apart, one above the other.
    for (int k = 1; k <= 7; ++k) EXPECT_LT(image("ph1_card_MainpanelThumb_" + std::to_string(k) + ".png")->height, 68);
    // Map trees (anchor 0.65, 0.1) are drawn over the badges: tree 5 at x 816 must stay clear
    // of badge 10 at x 676.
    EXPECT_GT(816 - 0.65 * image("Level_tree.png")->width, 676 + image("Level_Number_9.png")->width / 2.0);
    // The five title words stand close together in the cloud; none may cover another.
    const std::pair<double, double> words[] = {{298, 294}, {166, 212}, {437, 242}, {175, 130}, {400, 155}};
    // Visits each of the ten pairs once. Indexes start at 0, file numbers at 1.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            const auto* wa = image("MS_Tittle_Word_" + std::to_string(a + 1) + ".png");
            const auto* wb = image("MS_Tittle_Word_" + std::to_string(b + 1) + ".png");
            // Two boxes are clear of each other when, on at least one axis, their centres differ
            // by half the summed sizes or more; touching edges pass. Words 2 and 4 are only 9
            // apart in x but 82 in y, so heights of 80 and 84 just pass, whatever widths of normal
            // size they have.
            const bool apartX = std::abs(words[a].first - words[b].first) >= (wa->width + wb->width) / 2.0;
            const bool apartY = std::abs(words[a].second - words[b].second) >= (wa->height + wb->height) / 2.0;
            EXPECT_TRUE(apartX || apartY) << "title words " << a + 1 << " and " << b + 1 << " overlap";
        }
    // Nail tap hints stand about 110 apart.
    EXPECT_LT(image("NailView_taphint.png")->width, 110);
}
