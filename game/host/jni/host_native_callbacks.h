#pragma once

#include <jni.h>

// The native methods of the host app's advertising and app-list classes (package org.brimlowe.engine),
// named by JNI's rule. Each hands its event to HostCallbacks, which posts it onto the engine's main thread.
extern "C" {

// ADRewardVideoManager
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoClose(JNIEnv* env,
                                                                                        jobject caller);
JNIEXPORT void JNICALL
Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoCloseComplete(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_onRewardVideoSuccess(JNIEnv* env,
                                                                                          jobject caller);
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_noNetwork(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADRewardVideoManager_isNetwork(JNIEnv* env, jobject caller);

// ADInterstialManager
JNIEXPORT void JNICALL
Java_org_brimlowe_engine_ADInterstialManager_onInterstitialCloseComplete(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADInterstialManager_onInterstitialSuccess(JNIEnv* env,
                                                                                          jobject caller);

// ADBannerManager
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADBannerManager_onBannerSuccess(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_brimlowe_engine_ADBannerManager_onBannerClose(JNIEnv* env, jobject caller);

// APPListManager
JNIEXPORT void JNICALL Java_org_brimlowe_engine_APPListManager_setAppList(JNIEnv* env, jobject caller,
                                                                          jstring packages);
}
