package org.brimlowe.engine;

/** Calls the game's native callbacks from Java, the way the host's classes do. */
public final class HostCallbackDriver {
    private HostCallbackDriver() {}

    /** Binds the native methods to the test program, which carries the game's callbacks. */
    public static void loadGame() {
        System.loadLibrary("brimlowe_host_test");
    }

    /** Calls one native callback by name on this thread; setAppList takes the argument. */
    public static void fire(String callback, String argument) {
        switch (callback) {
            case "onRewardVideoClose": new ADRewardVideoManager().onRewardVideoClose(); break;
            case "onRewardVideoCloseComplete": new ADRewardVideoManager().onRewardVideoCloseComplete(); break;
            case "onRewardVideoSuccess": new ADRewardVideoManager().onRewardVideoSuccess(); break;
            case "noNetwork": new ADRewardVideoManager().noNetwork(); break;
            case "isNetwork": new ADRewardVideoManager().isNetwork(); break;
            case "onInterstitialCloseComplete": new ADInterstialManager().onInterstitialCloseComplete(); break;
            case "onInterstitialSuccess": new ADInterstialManager().onInterstitialSuccess(); break;
            case "onBannerSuccess": new ADBannerManager().onBannerSuccess(); break;
            case "onBannerClose": new ADBannerManager().onBannerClose(); break;
            case "setAppList": new APPListManager().setAppList(argument); break;
            default: throw new IllegalArgumentException("no callback " + callback);
        }
    }

    /** Calls one native callback from a thread of its own, as an advertising library would, and waits for it. */
    public static void fireOnOwnThread(String callback, String argument) throws InterruptedException {
        Thread thread = new Thread(() -> fire(callback, argument), "host-callbacks");
        thread.start();
        thread.join();
    }
}
