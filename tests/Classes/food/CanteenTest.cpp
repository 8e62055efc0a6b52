// The canteen played headless: the room's playlists and the chosen boy, the close-up's
// conversation, and every way out, at the places and times a player meets them.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "../support/LevelFixture.h"
#include "eng/Label.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "food/CanteenPlaylist.h"
#include "food/Canteen_view.h"
#include "food/canteen_zoom.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

namespace {

using eng::Vec2;
using levelentry::audioMark;
using levelentry::effectsPlayed;
using levelentry::effectsSince;
using levelentry::Harness;

// The voices (files and start times) played since `mark`.
struct Voice {
    std::string file;
    double t;
};
std::vector<Voice> voicesSince(const Harness& h, std::size_t mark) {
    std::vector<Voice> out;
    const auto audio = h.events("audio");
    for (std::size_t i = mark; i < audio.size(); ++i)
        if (audio[i].fields["op"] == "playEffect") out.push_back({audio[i].fields["file"], audio[i].t});
    return out;
}

std::size_t scenesOf(const Harness& h, const std::string& layer) {
    std::size_t n = 0;
    for (const auto& e : h.events("scene")) n += e.fields["layers"] == nlohmann::ordered_json::array({layer});
    return n;
}

// Each test runs once with each boy.
class CanteenTest : public levelentry::LevelTest<Canteen_view>, public ::testing::WithParamInterface<int> {
protected:
    Canteen_view*& room = level;

    // The overlay draws first, the boy second.
    eng::Scene* makeScene() override {
        eng::setRandomSequence({0, static_cast<std::uint32_t>(boy() - 1)});
        return Canteen_view::createScene();
    }
    int boy() const { return GetParam(); }
    eng::SkeletonNode* boyNode(int boy) const { return boy == 1 ? room->guitarBoyNode() : room->readingBoyNode(); }
    Vec2 centreOf(eng::Node* node) const {
        const eng::Rect box = node->getBoundingBox();
        return Vec2(box.getMidX(), box.getMidY());
    }
    canteen_zoom* closeUp() const { return dynamic_cast<canteen_zoom*>(room->getChildByTag(canteen::kCloseUpTag)); }
    // The story closed, the bubble up, and the chosen boy tapped: the close-up is open.
    canteen_zoom* openCloseUp() {
        closeStory();
        h.advanceTo(5.1);
        drive->tap(centreOf(boyNode(room->chosenBoy())));
        return closeUp();
    }
};

}  // namespace

// The boy is drawn after the story overlay draws its own number, so the second value decides.
TEST_P(CanteenTest, TheBoyIsTheSecondRandomDrawAndGoesToTheGlobal) {
    EXPECT_EQ(room->chosenBoy(), boy());
    EXPECT_EQ(whichCharacterBoy, boy());
}

// At rest the boys stand apart, so a tap meets one of them only.
TEST_P(CanteenTest, TheBoysBoxesStandApart) {
    const eng::Rect guitar = room->guitarBoyNode()->getBoundingBox();
    const eng::Rect reading = room->readingBoyNode()->getBoundingBox();
    EXPECT_LT(guitar.getMaxX(), reading.getMinX());
    EXPECT_NEAR(guitar.getMinX(), 527, 30);
    EXPECT_NEAR(reading.getMaxX(), 984, 30);
}

TEST_P(CanteenTest, TheBubbleComesUpAfterFiveSecondsAndMarksTheChosenBoyOnly) {
    {
        const int boy = this->boy();
        h.advanceTo(4.9);
        EXPECT_FALSE(room->bubbleShown());
        EXPECT_EQ(room->thoughtBubble(), nullptr);
        h.advanceTo(5.05);
        ASSERT_TRUE(room->bubbleShown());
        EXPECT_EQ(boyNode(boy)->getTag(), canteen::kChosenTag);
        EXPECT_NE(boyNode(3 - boy)->getTag(), canteen::kChosenTag);
        ASSERT_EQ(room->thoughtBubble()->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<eng::Sprite*>(room->thoughtBubble()->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture()->getSourceName(), "CV_think_Char" + std::to_string(boy) + ".png");
    }
}

// The bubble's picture of the chosen boy sits in its middle, where the girl (drawn over the
// bubble) leaves it in sight: right of her head. The pack draws her figure 420 wide with her
// hair 0.21 of that each side of her centre.
TEST_P(CanteenTest, TheChosenBoysPictureShowsInTheMiddleOfTheBubbleClearOfTheGirlsHead) {
    h.advanceTo(5.1);
    eng::Sprite* bubble = room->thoughtBubble();
    ASSERT_NE(bubble, nullptr);
    auto* picture = dynamic_cast<eng::Sprite*>(bubble->getChildren().front());
    ASSERT_NE(picture, nullptr);
    const eng::Rect inBubble = picture->getBoundingBox();
    EXPECT_NEAR(inBubble.getMidX(), bubble->getContentSize().width / 2, 0.5);
    EXPECT_NEAR(inBubble.getMidY(), bubble->getContentSize().height / 2, 0.5);
    const float pictureLeft = room->convertToNodeSpace(bubble->convertToWorldSpace(inBubble.origin)).x;
    const eng::SkeletonNode* girl = room->girlNode();
    EXPECT_GT(pictureLeft, girl->getPositionX() + 0.21f * 420 * girl->getScaleX());
}

// Only the chosen boy opens the close-up, and only after the bubble; it silences the room.
TEST_P(CanteenTest, TapsOnTheBoysOpenOneCloseUpForTheChosenBoyOnly) {
    {
        const int boy = this->boy();
        closeStory();
        h.advanceTo(4.0);
        drive->tap(centreOf(boyNode(boy)));
        EXPECT_EQ(closeUp(), nullptr) << "before the bubble";
        h.advanceTo(5.2);
        drive->tap(centreOf(boyNode(3 - boy)));
        EXPECT_EQ(closeUp(), nullptr) << "the other boy";
        const std::size_t mark = audioMark(h);
        drive->tap(centreOf(boyNode(boy)));
        ASSERT_NE(closeUp(), nullptr);
        EXPECT_EQ(closeUp()->boyNumber(), boy);
        EXPECT_EQ(closeUp()->getLocalZOrder(), canteen::kCloseUpZOrder);
        const auto audio = levelentry::audioSince(h, mark);
        ASSERT_GE(audio.size(), 2u);
        EXPECT_EQ(audio[0]["file"], "other button.mp3");
        EXPECT_EQ(audio[1]["op"], "stopAllEffects");
        // The close-up swallows the next taps: no second one opens.
        drive->tap(centreOf(boyNode(boy)));
        EXPECT_EQ(h.findAll<canteen_zoom>().size(), 1u);
    }
}

// The room's three playlists voice each started animation one frame late, each cutting its
// character's last clip; a voice holds until its animation has played through, so a name that
// follows itself is voiced again, and the guitar starts once.
TEST_P(CanteenTest, ThePlaylistsVoiceEachAnimationOnceAndTheGuitarStartsOnce) {
    h.advance(0.5);
    const std::size_t mark = audioMark(h);
    closeStory(0);
    h.step();
    EXPECT_TRUE(voicesSince(h, mark).empty()) << "the first frame of the rule is silent";
    h.step();
    EXPECT_FALSE(voicesSince(h, mark).empty()) << "the next one voices what is current";
    h.advance(12.0);
    std::vector<Voice> girl, reading;
    std::size_t guitars = 0;
    for (const Voice& v : voicesSince(h, mark)) {
        if (v.file.rfind("Girl_", 0) == 0) girl.push_back(v);
        if (v.file.rfind("Boy_3_", 0) == 0) reading.push_back(v);
        guitars += v.file == "guitar.mp3";
    }
    // The set-up animation is still current when the story closes early, so it is voiced first.
    const std::vector<std::string> girlOrder = {"Girl_1_Idle.mp3", "Girl_1_Idle.mp3", "Girl_2_Hi.mp3",
                                                "Girl_1_Idle.mp3", "Girl_1_Idle.mp3", "Girl_3_Food.mp3"};
    ASSERT_GE(girl.size(), girlOrder.size());
    for (std::size_t i = 0; i < girlOrder.size(); ++i) EXPECT_EQ(girl[i].file, girlOrder[i]) << i;
    // Each voice waits out its animation: 1_Idle is 2 s long, 2_Hi 1.5 s.
    EXPECT_NEAR(girl[1].t - girl[0].t, 2.0, 0.05);
    EXPECT_NEAR(girl[3].t - girl[2].t, 1.5, 0.05);
    ASSERT_GE(reading.size(), 2u);
    EXPECT_EQ(reading[0].file, "Boy_3_Book_Read.mp3");
    EXPECT_EQ(reading[1].file, "Boy_3_Book_Laugh.mp3");
    EXPECT_EQ(guitars, 1u);
    const unsigned guitar = levelentry::lastEffectId(h, "guitar.mp3");
    bool looping = false;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && e.fields["file"] == "guitar.mp3") looping = e.fields["loop"];
    EXPECT_TRUE(looping);
    EXPECT_FALSE(levelentry::effectStopped(h, guitar));
    // Every girl's voice but the first cut the one before it.
    const unsigned lastGirl = levelentry::lastEffectId(h, girl[girl.size() - 2].file);
    EXPECT_TRUE(levelentry::effectStopped(h, lastGirl) || girl[girl.size() - 2].file == girl.back().file);
}

// One character's voices in the order they start, with the effect each one stopped first.
struct Voiced {
    std::string name;  // the animation
    double t;
    unsigned id;
    unsigned stopped;  // 0 when nothing was stopped just before
};
std::vector<Voiced> voicedSince(const Harness& h, std::size_t mark, const std::string& prefix,
                                const std::vector<std::string>& others) {
    std::vector<Voiced> out;
    const auto audio = h.events("audio");
    for (std::size_t i = mark; i < audio.size(); ++i) {
        const auto& f = audio[i].fields;
        if (f["op"] != "playEffect") continue;
        const std::string file = f["file"];
        if (file.rfind(prefix, 0) != 0 || file.size() < prefix.size() + 4) continue;
        bool other = false;
        for (const std::string& o : others) other = other || file.rfind(o, 0) == 0;
        if (other) continue;
        unsigned stopped = 0;
        if (i > 0 && audio[i - 1].fields["op"] == "stopEffect") stopped = audio[i - 1].fields["id"];
        out.push_back({file.substr(prefix.size(), file.size() - prefix.size() - 4), audio[i].t, unsigned(f["id"]), stopped});
    }
    return out;
}

// The rule on the five voiced rows, room and close-up alike: the animation current when the
// rule starts is voiced first, then the list in order and again from its top; each voice waits
// out the animation before it (a name following itself is voiced again, a long one is not
// voiced twice) and cuts the character's clip before it.
TEST_P(CanteenTest, EveryVoicedCharacterVoicesItsPlaylistInOrderEachClipCuttingTheLast) {
    struct Row {
        const char* what;
        eng::SkeletonNode* skeleton;
        std::span<const char* const> list;
        std::string prefix;
        std::vector<std::string> others;  // prefixes of the files the row does not own
        const char* first;
    };
    const std::vector<std::string> closeUpOthers = {"Boy_", "pop up", "You are", "other button", "Tool Complete",
                                                    "Sparkle"};
    const std::size_t roomMark = audioMark(h);
    closeStory(0);
    h.step();
    EXPECT_TRUE(voicedSince(h, roomMark, "", {}).empty()) << "the room's first frame is silent";
    h.advance(12.0);
    std::vector<Row> rows = {
        {"room girl", room->girlNode(), canteen::kGirlPlaylist, "Girl_", {}, "1_Idle"},
        {"room reading boy", room->readingBoyNode(), canteen::kReadingPlaylist, "Boy_3_", {}, "Book_Read"},
    };
    std::vector<std::vector<Voiced>> heard = {voicedSince(h, roomMark, "Girl_", {}),
                                              voicedSince(h, roomMark, "Boy_3_", {})};
    h.advanceTo(17.0);
    const std::size_t closeMark = audioMark(h);
    drive->pick(centreOf(boyNode(room->chosenBoy())));
    canteen_zoom* zoom = closeUp();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(voicedSince(h, closeMark, "", closeUpOthers).empty()) << "the close-up's first frame is silent";
    drive->release();
    h.advance(12.0);
    const bool guitar = boy() == 1;
    rows.push_back({"close-up girl", zoom->girlNode(), canteen::kCloseGirlPlaylist, "", closeUpOthers, "Idle"});
    rows.push_back({"close-up boy", zoom->boyNode(), guitar ? std::span<const char* const>(canteen::kCloseGuitarPlaylist)
                                                            : std::span<const char* const>(canteen::kCloseReadingPlaylist),
                    guitar ? "Boy_2_" : "Boy_3_", {}, "Idle"});
    heard.push_back(voicedSince(h, closeMark, "", closeUpOthers));
    heard.push_back(voicedSince(h, closeMark, rows.back().prefix, {}));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const std::vector<Voiced>& v = heard[r];
        ASSERT_GE(v.size(), 6u) << row.what;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string expected = i == 0 ? row.first : row.list[(i - 1) % row.list.size()];
            EXPECT_EQ(v[i].name, expected) << row.what << " voice " << i;
            if (i == 0) continue;
            EXPECT_EQ(v[i].stopped, v[i - 1].id) << row.what << " voice " << i << " cuts the last";
            EXPECT_NEAR(v[i].t - v[i - 1].t, GetAnimationDuration(row.skeleton, v[i - 1].name.c_str()), 0.05)
                << row.what << " voice " << i;
        }
    }
}

// With the set-up animation over before the story closes, the list starts from its first name.
TEST_P(CanteenTest, AStoryClosedLateStartsThePlaylistsFromTheirFirstNames) {
    h.advance(6.0);
    const std::size_t mark = audioMark(h);
    closeStory(3);
    std::vector<std::string> voices;
    for (const auto& v : voicesSince(h, mark)) voices.push_back(v.file);
    EXPECT_EQ(levelentry::count(voices, "Girl_1_Idle.mp3"), 1u);
    EXPECT_EQ(levelentry::count(voices, "Boy_3_Book_Laugh.mp3"), 1u);
    EXPECT_EQ(levelentry::count(voices, "Boy_3_Book_Read.mp3"), 0u);
}

// The conversation: a line every 3 s in the speaker's bubble with the other's text empty, the
// end voice after the last, the big burst 1 s later, and the round fade 3 s after the last call.
TEST_P(CanteenTest, TheConversationRunsLineByLineAndEndsTheLevelOnce) {
    struct Case {
        int boy;
        std::vector<bool> girlSpeaks;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {1, {false, true, false, true, false, true, false, true}, "Hey! What's up!", "As you like dear."},
        {2, {true, false, true, false, true, false, true}, "Hi!", "Your Most welcome."},
    };
    {
        const Case& c = cases[boy() - 1];
        canteen_zoom* zoom = openCloseUp();
        ASSERT_NE(zoom, nullptr);
        const double opened = h.now();
        std::vector<std::string> said;
        for (std::size_t i = 0; i < c.girlSpeaks.size(); ++i) {
            const std::size_t mark = audioMark(h);
            h.advanceTo(opened + 3.0 * double(i + 1) + 0.25);
            eng::Label* speaking = c.girlSpeaks[i] ? zoom->girlLabel() : zoom->boyLabel();
            eng::Label* silent = c.girlSpeaks[i] ? zoom->boyLabel() : zoom->girlLabel();
            eng::Sprite* bubble = c.girlSpeaks[i] ? zoom->girlBubbleSprite() : zoom->boyBubbleSprite();
            EXPECT_FALSE(speaking->getString().empty()) << i;
            EXPECT_TRUE(silent->getString().empty()) << i;
            EXPECT_FLOAT_EQ(bubble->getScaleX(), 1.0f) << i;
            EXPECT_EQ(levelentry::count(effectsSince(h, mark), "pop up Window open.mp3"), 1u) << i;
            said.push_back(speaking->getString());
        }
        EXPECT_EQ(said.front(), c.first);
        EXPECT_EQ(said.back(), c.last);
        const double endCall = opened + 3.0 * double(c.girlSpeaks.size() + 1);
        h.advanceTo(endCall - 0.1);
        EXPECT_EQ(levelentry::count(effectsPlayed(h), "You are too good.mp3"), 0u);
        h.advanceTo(endCall + 0.25);
        EXPECT_EQ(levelentry::count(effectsPlayed(h), "You are too good.mp3"), 1u);
        EXPECT_FLOAT_EQ(zoom->girlBubbleSprite()->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(zoom->boyBubbleSprite()->getScaleX(), 0.0f);
        EXPECT_TRUE(h.findAll<eng::ParticleSystem>(zoom->burstLayerNode()).empty());
        h.advanceTo(endCall + 1.2);
        EXPECT_FALSE(h.findAll<eng::ParticleSystem>(zoom->burstLayerNode()).empty()) << "the big burst";
        h.advanceTo(endCall + 2.9);
        EXPECT_TRUE(h.events("transition").empty());
        h.advanceTo(endCall + 3.1);
        EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    }
}

// One press for both layers: tap sound, the 0.6 s bounce, then the plain 0.5 s fade, once.
void expectHomeLeavesOnce(Harness& h, leveldriver::LevelDriver& drive, Vec2 home) {
    const std::size_t mark = audioMark(h);
    drive.tap(home);
    const auto played = effectsSince(h, mark);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "other button.mp3");
    h.advance(0.55);
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(0.1);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    h.advance(4.0);
    EXPECT_EQ(h.events("transition").size(), 1u) << "no second scene change";
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GO TO Level Screen"), lines.end());
}

TEST_P(CanteenTest, TheRoomsHomeButtonPressesThenFades) {
    closeStory();
    expectHomeLeavesOnce(h, *drive, centreOf(room->homeButtonSprite()));
}

// The end of the conversation falls due during the press: it asks for nothing.
TEST_P(CanteenTest, TheCloseUpsHomeButtonPressesThenFadesAndTheEndAsksForNothing) {
    canteen_zoom* zoom = openCloseUp();
    ASSERT_NE(zoom, nullptr);
    const double endCall = h.now() + 3.0 * (boy() == 1 ? 9 : 8);
    h.advanceTo(endCall - 0.3);
    expectHomeLeavesOnce(h, *drive, centreOf(zoom->homeButtonSprite()));
}

// One back-key press reaches both handlers in the close-up; the map opens once. Before the
// close-up's own key listener exists, the room's handler alone leaves.
TEST_P(CanteenTest, TheBackKeyInTheCloseUpOpensTheMapOnce) {
    {
        const double after = boy() == 1 ? 1.0 : 4.0;  // before and after the close-up's own listener
        ASSERT_NE(openCloseUp(), nullptr);
        h.advance(after);
        h.keyBack();
        h.advance(2.5);
        const auto t = h.events("transition");
        ASSERT_FALSE(t.empty());
        for (const auto& e : t) {
            EXPECT_EQ(e.fields["kind"], "TransitionRoundFade");
            EXPECT_EQ(e.fields["duration"], 1.0);
        }
        EXPECT_EQ(scenesOf(h, "LevelScreen"), 1u);
    }
}

TEST_P(CanteenTest, TheRoomsBackKeyClosesTheStoryFirstThenLeaves) {
    h.advanceTo(3.1);
    h.keyBack();
    h.step();
    EXPECT_EQ(room->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    h.keyBack();
    h.step(2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

// A touch the system cancels ends as a lift: one numbered debug line each.
TEST_P(CanteenTest, ACancelledTouchWritesItsNumberedLineAsALift) {
    closeStory();
    drive->tap(Vec2(300, 300));
    drive->pick(Vec2(320, 310));
    drive->cancel();
    std::vector<std::string> numbered;
    for (const std::string& line : h.debugLines())
        if (!line.empty() && line[0] == '[') numbered.push_back(line);
    ASSERT_EQ(numbered.size(), 2u);
    EXPECT_EQ(numbered[0].rfind("[0] ", 0), 0u);
    EXPECT_EQ(numbered[1], "[1] Vec2(POSX*320.00,POSY*310.00)");
}

INSTANTIATE_TEST_SUITE_P(Boys, CanteenTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "Guitar" : "Reading"; });
