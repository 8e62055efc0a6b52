/*
 * Keeps one process-wide JavaVM pointer and gets the calling thread's JNIEnv from it. setJavaVM()
 * has to run first; until then currentEnv() gives null. A thread the VM does not know is attached
 * on its first request, and a thread-local object detaches it when it ends.
 */
#include "JniEnv.h"

#include <atomic>

#include "eng/Log.h"

namespace eng::jni {
namespace {

std::atomic<JavaVM*> vmKept{nullptr};

// Detaches a thread this library attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

void setJavaVM(JavaVM* vm) { vmKept = vm; }

JavaVM* javaVM() { return vmKept; }

JNIEnv* currentEnv() {
    JavaVM* vm = vmKept;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Reached only on threads attached just above, so a thread that Java started is never detached
    // here.
    thread_local AttachedThread attached;
    attached.vm = vm;
    return env;
}

bool clearPendingException(JNIEnv* env, const std::string& doing) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    logTagged("JniHelper", LogPriority::Error, "exception cleared after %s", doing.c_str());
    return true;
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env, "reading a string");
        return {};
    }
    // Copied before the release, after which chars may no longer be read.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace eng::jni
