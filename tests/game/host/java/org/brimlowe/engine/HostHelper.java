package org.brimlowe.engine;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Test double of the host app's helper class: records every call and answers what the test set. It lacks
 * "onMore" and "showSplash", so that the game's skipping of missing methods can be seen, and "onCommon" throws.
 */
public final class HostHelper {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private HostHelper() {}

    /** Sets the text a method answers; a method without an answer returns null. */
    public static synchronized void setAnswer(String method, String answer) {
        answers.put(method, answer);
    }

    /** The calls so far, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** Forgets the calls and the answers. */
    public static synchronized void clear() {
        calls.clear();
        answers.clear();
    }

    private static synchronized String record(String call, String method) {
        calls.add(call);
        return answers.get(method);
    }

    // The host's methods, named and typed as the game calls them.
    public static void showBanner() { record("showBanner", null); }
    public static void hideBanner() { record("hideBanner", null); }
    public static String getBannerHeight() { return record("getBannerHeight", "getBannerHeight"); }
    public static void setBannerY(String y) { record("setBannerY " + y, null); }
    public static void showInterstitial() { record("showInterstitial", null); }
    public static void showRewardVideo() { record("showRewardVideo", null); }
    public static void onExit() { record("onExit", null); }
    public static void showCommon() { record("showCommon", null); }
    public static String getLanguage() { return record("getLanguage", "getLanguage"); }
    public static void onAllInit() { record("onAllInit", null); }
    public static String getSDPictures() { return record("getSDPictures", "getSDPictures"); }
    public static void savePrintScreen() { record("savePrintScreen", null); }
    public static void sendEmailPrintScreen() { record("sendEmailPrintScreen", null); }

    /** Records the link with its length in code points, so the test sees how the text arrived. */
    public static void onApp(String link) {
        record("onApp " + link + " [" + link.codePointCount(0, link.length()) + "]", null);
    }

    public static void onDownApp(String link) { record("onDownApp " + link, null); }

    /** A host whose rating page fails. */
    public static void onCommon() {
        record("onCommon", null);
        throw new IllegalStateException("no rating page here");
    }
}
