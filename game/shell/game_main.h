#pragma once

/// Builds the game's one scene: search paths, the scene, the persisted state, the six layers and the two
/// hidden banner sprites.
class GameMain final {
public:
    GameMain() = delete;

    /// Builds the scene and runs it; a second call while the game already runs changes nothing.
    static void onRun();
    /// Whether the running scene already holds the game's layers.
    static bool isBuilt();
    /// Stretches the banner backdrop over the bottom strip of the window up to the banner height (window
    /// pixels) and puts the advertisement image's top edge on it, so that both agree with the lift of the
    /// main layer; nothing when the scene or the sprites are missing.
    static void placeBannerSprites(float bannerHeightPixels);

    /// Names and pictures of the two hidden sprites above the layers.
    static constexpr const char* kBannerBackdropName = "banner_bg";
    static constexpr const char* kBannerBackdropPicture = "hei.png";
    static constexpr const char* kAdsImageName = "__ads";
    static constexpr const char* kAdsImagePicture = "ads.png";
    /// The backdrop picture is this many pixels a side, so a scale of length / kBackdropPicturePixels
    /// stretches it to that length.
    static constexpr float kBackdropPicturePixels = 10;
};
