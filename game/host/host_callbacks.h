#pragma once

#include <functional>
#include <string>
#include <vector>

/// The host app's callbacks into the game, one per native method of its advertising and app-list classes.
/// Each may be called from any thread: it only posts its work onto the engine's main thread, where the work
/// runs at the start of the next frame. What each callback does there is set by the game above the bridge.
class HostCallbacks final {
public:
    HostCallbacks() = delete;

    /// Told on the main thread as each callback's work runs: its native method name and its text argument.
    using ArrivalObserver = std::function<void(const std::string& name, const std::string& argument)>;
    /// A callback's work, given its text argument.
    using Handler = std::function<void(const std::string& argument)>;

    /// A rewarded video was closed before its reward.
    static void onRewardVideoClose();
    /// A rewarded video was watched to its reward and closed.
    static void onRewardVideoCloseComplete();
    /// A rewarded video is loaded and ready.
    static void onRewardVideoSuccess();
    /// The host lost its network.
    static void noNetwork();
    /// The host has a network.
    static void isNetwork();
    /// An interstitial was closed.
    static void onInterstitialCloseComplete();
    /// An interstitial is loaded and ready.
    static void onInterstitialSuccess();
    /// A banner is loaded.
    static void onBannerSuccess();
    /// The player closed the banner.
    static void onBannerClose();
    /// The packages installed on the device, joined by ",".
    static void setAppList(const std::string& packages);

    /// Posts the callback of that native method name (the argument is used by setAppList only); false,
    /// posting nothing, for a name the host does not have.
    static bool fire(const std::string& name, const std::string& argument = "");
    /// The native method names, in the order of the host's classes.
    static std::vector<std::string> names();
    /// Replaces the observer of arriving callbacks; an empty one removes it.
    static void setArrivalObserver(ArrivalObserver observer);
    /// Sets the work of the callback of that native method name, run as each of its calls arrives; an empty
    /// one does nothing. False, setting nothing, for a name the host does not have.
    static bool setHandler(const std::string& name, Handler handler);
};
