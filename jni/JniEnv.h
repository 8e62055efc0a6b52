#pragma once
// The JavaVM kept by the library's load hook, the calling thread's JNIEnv, and small helpers
// that keep local references and pending exceptions in order.
#include <jni.h>

#include <string>

namespace eng::jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's environment, attaching the thread when needed (it is detached when the
// thread ends). Null without a VM.
JNIEnv* currentEnv();

// Clears a pending exception, logging what was being done. Returns whether there was one.
bool clearPendingException(JNIEnv* env, const std::string& doing);

// A Java string's text (modified UTF-8, as the game's names are ASCII); "" for null.
std::string toStdString(JNIEnv* env, jstring text);

// Deletes the local reference when it goes out of scope, on every path.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) { other.ref_ = nullptr; }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

}  // namespace eng::jni
