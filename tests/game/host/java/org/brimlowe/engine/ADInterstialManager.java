package org.brimlowe.engine;

/** Test double of the host's interstitial class: its native methods, which the game exports. */
public final class ADInterstialManager {
    public native void onInterstitialCloseComplete();
    public native void onInterstitialSuccess();
}
