/*
 * Receives the host app's Java native calls and forwards each to the HostCallbacks method of the
 * same name. That method only queues the work for the engine's main thread, so these functions
 * return to Java before the game has reacted.
 */
#include "game/host/jni/host_native_callbacks.h"

#include "game/host/host_callbacks.h"
#include "game/host/jni/jni_string.h"

extern "C" {

// The VM finds this function by its symbol: Java, package, class and method joined by underscores.
// Renaming any of these on one side only breaks the link.
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoClose(JNIEnv*, jobject) {
    HostCallbacks::onRewardVideoClose();
}
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoCloseComplete(JNIEnv*,
                                                                                                jobject) {
    HostCallbacks::onRewardVideoCloseComplete();
}
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoSuccess(JNIEnv*, jobject) {
    HostCallbacks::onRewardVideoSuccess();
}
// Both network events arrive through the rewarded-video class, so its name is part of their
// symbols.
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_noNetwork(JNIEnv*, jobject) {
    HostCallbacks::noNetwork();
}
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_isNetwork(JNIEnv*, jobject) {
    HostCallbacks::isNetwork();
}

JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADInterstialManager_onInterstitialCloseComplete(JNIEnv*,
                                                                                                jobject) {
    HostCallbacks::onInterstitialCloseComplete();
}
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADInterstialManager_onInterstitialSuccess(JNIEnv*, jobject) {
    HostCallbacks::onInterstitialSuccess();
}

JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADBannerManager_onBannerSuccess(JNIEnv*, jobject) {
    HostCallbacks::onBannerSuccess();
}
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADBannerManager_onBannerClose(JNIEnv*, jobject) {
    HostCallbacks::onBannerClose();
}

// The string is read here, on the calling thread, where its reference is valid; null reads as no packages.
JNIEXPORT void JNICALL Java_org_brimlowe_engine_APPListManager_setAppList(JNIEnv* env, jobject,
                                                                          jstring packages) {
    // The conversion yields a string of its own, so the queued work holds no Java reference after
    // this call returns.
    HostCallbacks::setAppList(JniString::toUtf8(env, packages));
}

}  // extern "C"
