package org.brimlowe.engine;

/** Test double of the host's rewarded-video class: its native methods, which the game exports. */
public final class ADRewardVideoManager {
    public native void onRewardVideoClose();
    public native void onRewardVideoCloseComplete();
    public native void onRewardVideoSuccess();
    public native void noNetwork();
    public native void isNetwork();
}
