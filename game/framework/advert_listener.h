#pragma once

/// Which kind of full-window advertisement the host showed.
enum class AdvertKind {
    RewardVideo,
    Interstitial,
};

/// The part of the game that waits on advertisements (the item locks): told of every close, and keeper of
/// the flag that a rewarded video is ready. Installed with SDKManager::setAdvertListener.
class AdvertListener {
public:
    AdvertListener() = default;
    virtual ~AdvertListener() = default;
    AdvertListener(const AdvertListener&) = delete;
    AdvertListener& operator=(const AdvertListener&) = delete;

    /// An advertisement of that kind closed; `success` when a video's reward was earned or an interstitial
    /// was shown to its end.
    virtual void onRewardVideoClose(bool success, AdvertKind kind) = 0;
    /// Whether a rewarded video is ready to play.
    virtual bool getRewardVideoSuccess() const = 0;
    virtual void setRewardVideoSuccess(bool ready) = 0;
};
