// The library's load hook and the native methods the Java side declares. Each entry copies
// its arguments and posts the work to the engine's main thread.
#include <jni.h>

#include <memory>

#include "JniEnv.h"
#include "JniNativeBridge.h"
#include "eng/AppHost.h"
#include "eng/Director.h"
#include "eng/NativeBridge.h"
#include "eng/NativeEntries.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::jni::setJavaVM(vm);
    // The director exists before any entry point can post to it from another thread.
    eng::Director::getInstance();
    eng::NativeBridge::setInstance(std::make_unique<eng::jni::JniNativeBridge>());
    eng::runAppInit();
    return JNI_VERSION_1_6;
}

// com.quillmere.game.MakerBridge

JNIEXPORT void JNICALL Java_com_quillmere_game_MakerBridge_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    eng::postScaleMyView(eng::jni::toStdString(env, text));
}

JNIEXPORT void JNICALL Java_com_quillmere_game_MakerBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    eng::postAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_quillmere_game_MakerBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    eng::postAdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_quillmere_game_MakerBridge_saveShareCallback(JNIEnv*, jclass) {
    eng::postSaveShareCallback();
}

// com.quillmere.game.GameSurfaceView: the activity leaving and coming back to the screen.

JNIEXPORT void JNICALL Java_com_quillmere_game_GameSurfaceView_nativeOnPause(JNIEnv*, jclass) {
    eng::AppHost::postEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quillmere_game_GameSurfaceView_nativeOnResume(JNIEnv*, jclass) {
    eng::AppHost::postEnterForeground();
}

}  // extern "C"
