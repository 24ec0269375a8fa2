package org.brimlowe.engine;

/** Test double of the host's banner class: its native methods, which the game exports. */
public final class ADBannerManager {
    public native void onBannerSuccess();
    public native void onBannerClose();
}
