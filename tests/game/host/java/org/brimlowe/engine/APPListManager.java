package org.brimlowe.engine;

/** Test double of the host's app-list class: its native method, which the game exports. */
public final class APPListManager {
    public native void setAppList(String packages);
}
