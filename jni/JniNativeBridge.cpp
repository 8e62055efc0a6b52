/*
 * Calls a static Java method with engine values: it checks the arguments against the signature,
 * gets the thread's JNIEnv, resolves class and method, converts, calls, and converts the result
 * back. Failures before the call give nullopt, while an exception from the method itself gives the
 * result type's default. Failed JNI steps clear their pending exception before returning, because
 * most JNI calls may not be made while one is pending.
 */
#include "JniNativeBridge.h"

#include <vector>

#include "JniEnv.h"
#include "eng/Log.h"

namespace eng::jni {

std::optional<BridgeValue> JniNativeBridge::callStatic(const std::string& className, const std::string& method,
                                                       const std::string& signature,
                                                       const std::vector<BridgeValue>& args) {
    const std::string what = className + "." + method + signature;
    const auto sig = parseBridgeSignature(signature);
    bool fits = sig && sig->params.size() == args.size();
    // Checked before JNI sees anything: the A-form calls read each jvalue by the method's
    // signature and cannot notice a wrong type or count.
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = bridgeValueFits(args[i], sig->params[i]);
    if (!fits) {
        log("bridge: arguments do not fit %s", what.c_str());
        return std::nullopt;
    }
    JNIEnv* env = currentEnv();
    if (!env) {
        log("bridge: no Java environment for %s", what.c_str());
        return std::nullopt;
    }

    LocalRef<jclass> klass(env, env->FindClass(className.c_str()));
    if (!klass) {
        clearPendingException(env, "looking up class " + className);
        return std::nullopt;
    }
    const jmethodID id = env->GetStaticMethodID(klass.get(), method.c_str(), signature.c_str());
    if (!id) {
        clearPendingException(env, "looking up static method " + what);
        return std::nullopt;
    }

    std::vector<jvalue> values(args.size() + 1);  // never empty, so data() is never null
    // Owns the string references until the method returns; values holds only bare copies of them.
    std::vector<LocalRef<jstring>> strings;
    strings.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* b = std::get_if<bool>(&args[i])) values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        if (const auto* n = std::get_if<int>(&args[i])) values[i].i = *n;
        if (const auto* f = std::get_if<float>(&args[i])) values[i].f = *f;
        if (const auto* s = std::get_if<std::string>(&args[i])) {
            strings.emplace_back(env, env->NewStringUTF(s->c_str()));
            if (!strings.back()) {
                clearPendingException(env, "making a string for " + what);
                return std::nullopt;
            }
            values[i].l = strings.back().get();
        }
    }

    BridgeValue result;
    switch (sig->result) {
    case BridgeType::Void: env->CallStaticVoidMethodA(klass.get(), id, values.data()); break;
    case BridgeType::Bool: result = env->CallStaticBooleanMethodA(klass.get(), id, values.data()) == JNI_TRUE; break;
    case BridgeType::Int: result = static_cast<int>(env->CallStaticIntMethodA(klass.get(), id, values.data())); break;
    case BridgeType::Float: result = static_cast<float>(env->CallStaticFloatMethodA(klass.get(), id, values.data())); break;
    case BridgeType::String:
    case BridgeType::Object: {
        LocalRef<jobject> object(env, env->CallStaticObjectMethodA(klass.get(), id, values.data()));
        // Text is read only when nothing was thrown, as toStdString() makes JNI calls. An Object
        // result is just released, and result keeps its initial value.
        if (sig->result == BridgeType::String && !env->ExceptionCheck())
            result = toStdString(env, static_cast<jstring>(object.get()));
        break;
    }
    }
    // Drops whatever the call returned, since a JNI return value means nothing after a throw.
    if (clearPendingException(env, "calling " + what)) return defaultBridgeValue(sig->result);
    return result;
}

}  // namespace eng::jni
