// Test-only natives of com.quillmere.test.NativeProbe: frames on the virtual clock, recording
// handlers and application, and calls through the installed bridge.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../JniEnv.h"
#include "eng/AppHost.h"
#include "eng/Application.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/NativeBridge.h"
#include "eng/NativeEntries.h"

namespace {

// The harness's activity class, which records the dialogs it is asked to show.
constexpr const char* kDialogClass = "com/quillmere/game/GameActivity";

// Guards record, which can be written and taken on different threads. It is not recursive, so
// nothing may log or call note() while holding it: the log sink set in install also ends in
// note().
std::mutex recordMutex;
std::vector<std::string> record;

void note(std::string line) {
    std::lock_guard lock(recordMutex);
    record.push_back(std::move(line));
}

// Turns the application's life-cycle calls into record lines, so Java can check that they came and
// in which order.
class ProbeApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        note("launch");
        return true;
    }
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }
};

// Held here so the application outlives the install call that creates it.
std::unique_ptr<ProbeApplication> application;

// The array is returned to Java and so stays a plain local reference; a LocalRef would delete it
// before the caller got it.
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& lines) {
    eng::jni::LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Released on every pass, so a long record does not fill the local reference table.
        eng::jni::LocalRef<jstring> s(env, env->NewStringUTF(lines[i].c_str()));
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s.get());
    }
    return out;
}

// String, Boolean, Integer and Float arguments from Java.
std::vector<eng::BridgeValue> toBridgeArgs(JNIEnv* env, jobjectArray args) {
    std::vector<eng::BridgeValue> out;
    // A null array means no arguments.
    if (!args) return out;
    eng::jni::LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    eng::jni::LocalRef<jclass> boolClass(env, env->FindClass("java/lang/Boolean"));
    eng::jni::LocalRef<jclass> intClass(env, env->FindClass("java/lang/Integer"));
    eng::jni::LocalRef<jclass> floatClass(env, env->FindClass("java/lang/Float"));
    // Method IDs stay valid while their classes are loaded, so one lookup serves the whole loop.
    const jmethodID boolValue = env->GetMethodID(boolClass.get(), "booleanValue", "()Z");
    const jmethodID intValue = env->GetMethodID(intClass.get(), "intValue", "()I");
    const jmethodID floatValue = env->GetMethodID(floatClass.get(), "floatValue", "()F");
    const jsize n = env->GetArrayLength(args);
    for (jsize i = 0; i < n; ++i) {
        eng::jni::LocalRef<jobject> item(env, env->GetObjectArrayElement(args, i));
        // String has to be tested first: JNI's IsInstanceOf is true for a null object with any
        // class, so a null element ends here as "" rather than in an unboxing call on null. An
        // element of another class adds nothing, and the list comes out shorter.
        if (env->IsInstanceOf(item.get(), stringClass.get()))
            out.emplace_back(eng::jni::toStdString(env, static_cast<jstring>(item.get())));
        else if (env->IsInstanceOf(item.get(), boolClass.get()))
            out.emplace_back(env->CallBooleanMethod(item.get(), boolValue) == JNI_TRUE);
        else if (env->IsInstanceOf(item.get(), intClass.get()))
            out.emplace_back(static_cast<int>(env->CallIntMethod(item.get(), intValue)));
        else if (env->IsInstanceOf(item.get(), floatClass.get()))
            out.emplace_back(static_cast<float>(env->CallFloatMethod(item.get(), floatValue)));
        env->ExceptionCheck();  // unboxing does not throw
    }
    return out;
}

// Converts everything to C++ values first, so the bridge gets nothing tied to this env.
std::optional<eng::BridgeValue> call(JNIEnv* env, jstring cls, jstring method, jstring sig, jobjectArray args) {
    return eng::NativeBridge::getInstance()->callStatic(eng::jni::toStdString(env, cls), eng::jni::toStdString(env, method),
                                                       eng::jni::toStdString(env, sig), toBridgeArgs(env, args));
}

}  // namespace

extern "C" {

// Sink, handlers and application are in place before launch(), so what it sets off can be
// recorded. They stay installed after the call returns.
JNIEXPORT void JNICALL Java_com_quillmere_test_NativeProbe_install(JNIEnv*, jclass) {
    eng::setLogSink([](const std::string& line) { note("log " + line); });
    auto& h = *eng::NativeEntryHandlers::get();
    h.scaleMyView = [](const std::string& text) { note("ScaleMyView " + text); };
    h.adColonyAdAvailable = [] { note("isAdColonyAdAvailable"); };
    h.adColonyVideoShown = [] { note("AdColonyVideoShown"); };
    h.saveShareCallback = [] { note("saveShareCallback"); };
    application = std::make_unique<ProbeApplication>();
    eng::AppHost::launch();
}

JNIEXPORT void JNICALL Java_com_quillmere_test_NativeProbe_stepFrame(JNIEnv*, jclass) {
    // A fixed step, independent of real time: 60 calls advance one second.
    eng::Director::getInstance()->stepFrame(1.0 / 60.0);
}

JNIEXPORT jobjectArray JNICALL Java_com_quillmere_test_NativeProbe_takeRecord(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        // Swapping under the lock empties record in one step, so each line is handed out once, and
        // the JNI work below runs without the lock.
        std::lock_guard lock(recordMutex);
        lines.swap(record);
    }
    return toJavaArray(env, lines);
}

// The result as text ("void", "true", "13", "\"text\""), or "missing" when the bridge gave nothing.
JNIEXPORT jstring JNICALL Java_com_quillmere_test_NativeProbe_callStatic(JNIEnv* env, jclass, jstring cls, jstring method,
                                                                         jstring sig, jobjectArray args) {
    const auto result = call(env, cls, method, sig, args);
    // The described string is a temporary that lives to the end of this statement, long enough for
    // NewStringUTF to copy it.
    return env->NewStringUTF(result ? eng::describeBridgeValue(*result).c_str() : "missing");
}

// The same call many times inside one native frame: local references that were not deleted
// would pile up past the frame's capacity.
JNIEXPORT jint JNICALL Java_com_quillmere_test_NativeProbe_callStaticRepeatedly(JNIEnv* env, jclass, jint times,
                                                                                jstring cls, jstring method,
                                                                                jstring sig, jobjectArray args) {
    // Counts the calls that gave a value. A method that throws counts too, as the JNI bridge then
    // gives a default; only nullopt does not.
    jint answered = 0;
    for (jint i = 0; i < times; ++i)
        if (call(env, cls, method, sig, args)) ++answered;
    return answered;
}

// The same call from a thread the JVM has never seen: the bridge attaches it (and it is
// detached when it ends).
JNIEXPORT jstring JNICALL Java_com_quillmere_test_NativeProbe_callStaticFromNewThread(JNIEnv* env, jclass, jstring cls,
                                                                                      jstring method, jstring sig,
                                                                                      jstring arg) {
    // Read on this thread: env and the jstrings belong to it and may not be used from the new one.
    const std::string c = eng::jni::toStdString(env, cls), m = eng::jni::toStdString(env, method),
                      s = eng::jni::toStdString(env, sig), a = eng::jni::toStdString(env, arg);
    std::optional<eng::BridgeValue> result;
    // Passes exactly one String argument, so the signature must take one. join() waits for the
    // thread's end, including its detaching, so result is complete and the captured locals outlive
    // their use.
    std::thread([&] { result = eng::NativeBridge::getInstance()->callStatic(c, m, s, {a}); }).join();
    return env->NewStringUTF(result ? eng::describeBridgeValue(*result).c_str() : "missing");
}

JNIEXPORT void JNICALL Java_com_quillmere_test_NativeProbe_messageBox(JNIEnv* env, jclass, jstring text, jstring title) {
    eng::MessageBox(kDialogClass, eng::jni::toStdString(env, text), eng::jni::toStdString(env, title));
}

}  // extern "C"
