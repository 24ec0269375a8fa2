#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/calendar.h"
#include "engine/base/geometry.h"

namespace desktop {

/// The longest window side the program opens, pixels; no inset or size on the command line is larger.
inline constexpr int kMaxWindowSidePixels = 8192;
/// The tallest banner the stand-in host may be given, pixels.
inline constexpr int kMaxBannerHeightPixels = 4096;

/// A store entry written before the game starts: --pref KEY=bool:true|int:N|string:S.
struct StorePreset {
    std::string key;
    std::string type;  ///< "bool", "int" or "string"
    std::string value;
};

/// What the desktop program was asked to do on its command line.
struct DesktopOptions {
    engine::Size windowPixels{720, 1280};
    bool headless = false;
    std::string dataDir;       ///< store, photos, e-mails; empty: the per-user data folder
    std::string resourcesDir;  ///< empty: the folder the build made
    std::string scriptFile;
    std::string recordFile;
    std::string frameStatsFile;          ///< each window frame's update and draw times (--frame-stats)
    std::string serviceAddress;          ///< the maker's web service; empty: the embedded stand-in
    std::string serviceMode = "normal";  ///< how the embedded stand-in answers (--service-mode)
    std::uint64_t seed = 0;
    bool seedGiven = false;
    /// The date the game takes for today; invalid for the wall calendar.
    engine::LocalDate today;
    int safeTopPixels = 0;
    std::vector<std::string> hostMissing;        ///< host methods the stand-in host lacks (--host-missing)
    bool noAds = false;                          ///< the stand-in host's advertisements never load (--no-ads)
    std::optional<int> bannerHeightPixels;       ///< the stand-in host's banner height (--banner-height)
    std::vector<std::string> installedPackages;  ///< what the stand-in host reports installed (--installed)
    std::vector<StorePreset> presets;
    bool showHelp = false;
};

/// Reads the command line; nothing on an error, which `error` then describes.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& arguments,
                                                  std::string* error);

/// The text printed for --help.
std::string desktopUsage();

}  // namespace desktop
