// The Android side's stand-in, the method signatures, the message box and the native entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/DesktopNativeBridge.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/NativeEntries.h"

namespace {

using eng::BridgeCall;
using eng::BridgeType;
using eng::BridgeValue;
using eng::DesktopNativeBridge;
using eng::NativeBridge;

// Class paths as a game would name its Android classes.
namespace android {
constexpr const char* kApp = "org/example/game/App";
constexpr const char* kActivity = "org/example/game/Activity";
constexpr const char* kBridge = "org/example/game/Bridge";
constexpr const char* kTracker = "org/example/game/Tracker";
}  // namespace android

// Gives each test a fresh bridge and collects the log lines written meanwhile. The bridge and the
// log sink are global, so both are put back afterwards.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::resetInstance();
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
        // Setting a sink returns the one before it, which TearDown needs.
        previousSink = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink);
        NativeBridge::resetInstance();
    }
    static DesktopNativeBridge& standIn() { return *eng::desktopNativeBridge(); }

    std::vector<std::string> logs;
    eng::LogSink previousSink;
};

TEST_F(NativeBridgeTest, SignaturesGiveTheirParameterAndResultTypes) {
    struct Case {
        const char* signature;
        std::vector<BridgeType> params;
        BridgeType result;
    };
    // String is the one class with a type of its own. Other classes and arrays, even an array of
    // strings, come out as Object, and only as results.
    const Case cases[] = {
        {"()V", {}, BridgeType::Void},
        {"(Ljava/lang/String;)V", {BridgeType::String}, BridgeType::Void},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {BridgeType::String, BridgeType::String}, BridgeType::Void},
        {"(ZIF)Z", {BridgeType::Bool, BridgeType::Int, BridgeType::Float}, BridgeType::Bool},
        {"()I", {}, BridgeType::Int},
        {"()F", {}, BridgeType::Float},
        {"()Ljava/lang/String;", {}, BridgeType::String},
        {"()Lcom/quillmere/game/AppActivity;", {}, BridgeType::Object},
        {"()[Ljava/lang/String;", {}, BridgeType::Object},
        {"()[B", {}, BridgeType::Object},
    };
    for (const Case& c : cases) {
        const auto sig = eng::parseBridgeSignature(c.signature);
        // Stops the test on a failed parse, since the next lines dereference the result.
        ASSERT_TRUE(sig) << c.signature;
        EXPECT_EQ(sig->params, c.params) << c.signature;
        EXPECT_EQ(sig->result, c.result) << c.signature;
    }
    // J and D are valid JNI letters, but long and double are not supported here. Object and array
    // parameters are refused although the same types pass as results. The rest are malformed: no
    // parentheses, no result, void as a parameter, an empty class name, a missing semicolon, a
    // second result, an unclosed list and an unknown letter.
    for (const char* bad : {"", "V", "()", "(V)V", "(J)V", "(D)V", "(Lcom/x/Y;)V", "([I)V", "(L;)V",
                            "(Ljava/lang/String)V", "()VV", "(I", "()Q"})
        EXPECT_FALSE(eng::parseBridgeSignature(bad)) << bad;
}

TEST_F(NativeBridgeTest, TheStandInRecordsEachCallAndAnswersTheDefaults) {
    struct Case {
        const char* signature;
        BridgeValue answer;
    };
    const Case cases[] = {
        {"()V", std::monostate{}},
        {"()Z", false},
        {"()I", 0},
        {"()F", 0.0f},
        {"()Ljava/lang/String;", std::string()},
        {"()Lcom/quillmere/game/AppActivity;", std::monostate{}},
    };
    for (const Case& c : cases) {
        const auto answer = NativeBridge::getInstance()->callStatic(android::kApp, "showMore", c.signature, {});
        ASSERT_TRUE(answer) << c.signature;
        EXPECT_EQ(*answer, c.answer) << c.signature;
    }
    // Drops the six calls of the loop, so that the record and the listener, which is set only now,
    // cover the same two calls.
    standIn().clearCalls();
    std::vector<BridgeCall> heard;
    standIn().setListener([&](const BridgeCall& call) { heard.push_back(call); });
    NativeBridge::getInstance()->callStatic(android::kApp, "call_multilang", "(Ljava/lang/String;)V",
                                           {std::string("13")});
    NativeBridge::getInstance()->callStatic(android::kBridge, "SaveImageToGallery", "(Ljava/lang/String;)V",
                                           {std::string("Image_Save.png")});
    const std::vector<BridgeCall> expected = {
        {android::kApp, "call_multilang", "(Ljava/lang/String;)V", {std::string("13")}},
        {android::kBridge, "SaveImageToGallery", "(Ljava/lang/String;)V", {std::string("Image_Save.png")}},
    };
    EXPECT_EQ(standIn().calls(), expected);
    EXPECT_EQ(heard, expected);
}

TEST_F(NativeBridgeTest, AMissingMethodOrArgumentsThatDoNotFitReachNothing) {
    // A method is marked missing by class and name, without a signature.
    standIn().setMissing(android::kTracker, "sendScreen");
    EXPECT_FALSE(NativeBridge::getInstance()->callStatic(android::kTracker, "sendScreen", "(Ljava/lang/String;)V",
                                                        {std::string("Quillmere : MainScreen")}));
    struct Case {
        const char* signature;
        std::vector<BridgeValue> args;
    };
    // The cases are too few arguments, an int for a String, one argument too many, an int for a
    // bool, and a signature that does not parse. Types must match exactly: 1 is not taken as true.
    const Case misfits[] = {
        {"(Ljava/lang/String;)V", {}},
        {"(Ljava/lang/String;)V", {13}},
        {"()V", {std::string("extra")}},
        {"(Z)V", {1}},
        {"(I", {}},
    };
    for (const Case& c : misfits)
        EXPECT_FALSE(NativeBridge::getInstance()->callStatic(android::kApp, "call_multilang", c.signature, c.args))
            << c.signature;
    EXPECT_TRUE(standIn().calls().empty());
    // One line for each misfit. The call to the missing method adds none, or the count would be
    // six instead of five.
    EXPECT_EQ(logs.size(), std::size(misfits));
}

TEST_F(NativeBridgeTest, MessageBoxIsShownByTheActivity) {
    eng::MessageBox(android::kActivity, "AdColony ad Available", "AdColony ad Available");
    // The text comes first here, but showDialog takes the title first. The call above uses equal
    // strings and cannot show the swap; this one can.
    eng::MessageBox(android::kActivity, "text", "title");
    const std::vector<BridgeCall> expected = {
        {android::kActivity, "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("AdColony ad Available"), std::string("AdColony ad Available")}},
        {android::kActivity, "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("title"), std::string("text")}},
    };
    EXPECT_EQ(standIn().calls(), expected);
}

TEST_F(NativeBridgeTest, AnInstalledBridgeReplacesTheStandIn) {
    class Fixed : public NativeBridge {
    public:
        std::optional<BridgeValue> callStatic(const std::string&, const std::string&, const std::string&,
                                              const std::vector<BridgeValue>&) override {
            // The int becomes the Int alternative of the value, whatever class, method or
            // signature was asked for.
            return 7;
        }
    };
    NativeBridge::setInstance(std::make_unique<Fixed>());
    EXPECT_EQ(eng::desktopNativeBridge(), nullptr);
    EXPECT_EQ(NativeBridge::getInstance()->callStatic("a/B", "m", "()I", {}), BridgeValue(7));
    NativeBridge::resetInstance();
    EXPECT_NE(eng::desktopNativeBridge(), nullptr);
}

TEST_F(NativeBridgeTest, ValuesDescribeThemselves) {
    EXPECT_EQ(eng::describeBridgeValue(std::monostate{}), "void");
    EXPECT_EQ(eng::describeBridgeValue(true), "true");
    EXPECT_EQ(eng::describeBridgeValue(13), "13");
    EXPECT_EQ(eng::describeBridgeValue(1.5f), "1.5");
    // Strings are quoted, so the text 13 can be told from the number 13.
    EXPECT_EQ(eng::describeBridgeValue(std::string("Image_Save.png")), "\"Image_Save.png\"");
}

// The entry handlers and the director with its posted calls are global, so both are cleared around
// each test.
class NativeEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::resetInstance();
        eng::NativeEntryHandlers::reset();
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference. Those are gone by now, so no
        // handler may stay installed.
        eng::NativeEntryHandlers::reset();
        eng::Director::resetInstance();
    }
    static void frame() { eng::Director::getInstance()->stepFrame(1.0 / 60.0); }
};

TEST_F(NativeEntriesTest, EntriesRunTheirHandlersAtTheNextFrame) {
    std::vector<std::string> ran;
    auto& h = *eng::NativeEntryHandlers::get();
    h.scaleMyView = [&](const std::string& text) { ran.push_back("scale " + text); };
    h.adColonyAdAvailable = [&] { ran.push_back("available"); };
    h.adColonyVideoShown = [&] { ran.push_back("shown"); };
    h.saveShareCallback = [&] { ran.push_back("shared"); };

    std::string text = "90";
    eng::postScaleMyView(text);
    // The posted call must hold its own copy of the text: the handler still gets 90 a frame later.
    text = "changed after the call";
    eng::postAdColonyAdAvailable();
    eng::postAdColonyVideoShown();
    eng::postSaveShareCallback();
    EXPECT_TRUE(ran.empty());
    // Posted calls have to run in a paused director too, as the application may be in the
    // background when they arrive.
    eng::Director::getInstance()->pause();
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"scale 90", "available", "shown", "shared"}));
    frame();
    // The first frame used up the queue. A call that stayed in it would have run again and raised
    // the count above four.
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(NativeEntriesTest, HandlersAreLookedUpWhenThePostedCallRuns) {
    eng::postSaveShareCallback();  // no handler yet, and none when it runs: nothing happens
    // The call is used up here although it found no handler. Were it kept, the handler set below
    // would run twice.
    frame();
    int shared = 0;
    eng::postSaveShareCallback();
    // Set after the post but before the frame, and still called, so posting does not capture the
    // handler.
    eng::NativeEntryHandlers::get()->saveShareCallback = [&] { ++shared; };
    frame();
    EXPECT_EQ(shared, 1);

    int inits = 0;
    eng::runAppInit();
    eng::NativeEntryHandlers::get()->appInit = [&] { ++inits; };
    // Unlike the posted entries, this one runs at once, with no frame in between. The earlier call
    // without a handler is not made up for, so the count is 1.
    eng::runAppInit();
    EXPECT_EQ(inits, 1);
}

}  // namespace
