/*
 * Turns the command-line arguments into one options object, or into an error text and no object.
 * The main loop handles the few flags that take no value and looks up other names in a table that
 * pairs an option name with a setter. A setter checks its text and stores the result, and a
 * refusal ends the parse, so an option half written by a failed setter never reaches the caller.
 * Rules that join two options are checked after the loop, which lets the options come in either
 * order.
 */
#include "desktop/desktop_options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "desktop/stand_in_service.h"
#include "game/host/host_method.h"

namespace desktop {
namespace {

// A whole decimal number, all of the text, that a long long holds; a NUL byte inside ends nothing early.
bool parseWhole(const std::string& text, long long* value) {
    // Both cases would pass the end test below: empty text would read as 0, and "12", a NUL and
    // "5" would read as 12.
    if (text.empty() || text.find('\0') != std::string::npos) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    *value = std::strtoll(text.c_str(), &end, 10);
    // Trailing characters fail, as in "12x" or "7 ", while strtoll itself accepts leading blanks
    // and a sign, so " 7" and "+7" pass.
    return *end == '\0' && errno != ERANGE;
}

// A whole number from `least` to `most`.
bool parseWholeIn(const std::string& text, long long least, long long most, long long* value) {
    // The value is written before the range is tested, so it may hold an out-of-range number when
    // this returns false.
    return parseWhole(text, value) && *value >= least && *value <= most;
}

// Splits at the first 'x': "720x1280" gives 720 by 1280, while "720x12x3" fails because "12x3" is
// no whole number. The size is left as it was on failure.
bool parseSize(const std::string& text, engine::Size* size) {
    const auto x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseWhole(text.substr(0, x), &w) || !parseWhole(text.substr(x + 1), &h)) {
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxWindowSidePixels || h > kMaxWindowSidePixels) return false;
    *size = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// Splits KEY=TYPE:VALUE and checks the value against its type: "level=int:5" gives "level", "int"
// and "5". The preset may be partly filled when this returns false.
bool parsePreset(const std::string& text, StorePreset* preset) {
    const auto equals = text.find('=');
    // The colon is sought after the equals sign and the rest is kept whole, so "a:b=string:x:y"
    // has the key "a:b" and the value "x:y".
    const auto colon = text.find(':', equals);
    if (equals == std::string::npos || equals == 0 || colon == std::string::npos) return false;
    preset->key = text.substr(0, equals);
    preset->type = text.substr(equals + 1, colon - equals - 1);
    preset->value = text.substr(colon + 1);
    // The number serves only the check that it fits an int; the preset keeps the text.
    long long number = 0;
    if (preset->type == "bool") return preset->value == "true" || preset->value == "false";
    if (preset->type == "int")
        return parseWholeIn(preset->value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                            &number);
    return preset->type == "string";
}

bool isHostMethod(const std::string& name) {
    for (const HostMethod& method : kHostMethods) {
        if (method.name == name) return true;
    }
    return false;
}

// Empty names between commas are dropped: "a,,b" gives "a" and "b", and "," gives an empty list.
std::vector<std::string> splitPackages(const std::string& text) {
    std::vector<std::string> packages;
    std::string package;
    // The added comma closes the last name, which would otherwise stay in the accumulator and be
    // lost.
    for (const char c : text + ",") {
        if (c != ',') {
            package += c;
        } else if (!package.empty()) {
            packages.push_back(std::exchange(package, ""));
        }
    }
    return packages;
}

using Setter = std::function<bool(DesktopOptions&, const std::string&)>;

// Options that take a value.
const std::map<std::string, Setter>& valueOptions() {
    // Built on the first call and shared afterwards. Setters written with a comma operator store
    // the text first and then return whether it is non-empty.
    static const std::map<std::string, Setter> options = {
        {"--size", [](DesktopOptions& o, const std::string& v) { return parseSize(v, &o.windowPixels); }},
        {"--data", [](DesktopOptions& o, const std::string& v) { return o.dataDir = v, !v.empty(); }},
        {"--resources",
         [](DesktopOptions& o, const std::string& v) { return o.resourcesDir = v, !v.empty(); }},
        {"--script", [](DesktopOptions& o, const std::string& v) { return o.scriptFile = v, !v.empty(); }},
        {"--record", [](DesktopOptions& o, const std::string& v) { return o.recordFile = v, !v.empty(); }},
        {"--frame-stats",
         [](DesktopOptions& o, const std::string& v) { return o.frameStatsFile = v, !v.empty(); }},
        {"--service",
         [](DesktopOptions& o, const std::string& v) { return o.serviceAddress = v, !v.empty(); }},
        {"--service-mode",
         [](DesktopOptions& o, const std::string& v) {
             return o.serviceMode = v, standInModeNamed(v).has_value();
         }},
        {"--seed",
         [](DesktopOptions& o, const std::string& v) {
             long long seed = 0;
             // The seed is limited to what a signed long long holds. seedGiven tells an explicit 0
             // from the default 0.
             o.seedGiven = parseWhole(v, &seed) && seed >= 0;
             o.seed = static_cast<std::uint64_t>(seed);
             return o.seedGiven;
         }},
        {"--safe-top",
         [](DesktopOptions& o, const std::string& v) {
             long long top = 0;
             // Checked as a long long first, so the cast to int cannot lose digits.
             if (!parseWholeIn(v, 0, kMaxWindowSidePixels, &top)) return false;
             o.safeTopPixels = static_cast<int>(top);
             return true;
         }},
        {"--host-missing",
         [](DesktopOptions& o, const std::string& v) {
             if (!isHostMethod(v)) return false;
             // The option may be repeated, and each use adds a name.
             o.hostMissing.push_back(v);
             return true;
         }},
        {"--banner-height",
         [](DesktopOptions& o, const std::string& v) {
             long long pixels = 0;
             if (!parseWholeIn(v, 0, kMaxBannerHeightPixels, &pixels)) return false;
             // Storing 0 still fills the optional, so a height of 0 differs from no height given.
             o.bannerHeightPixels = static_cast<int>(pixels);
             return true;
         }},
        {"--installed",
         [](DesktopOptions& o, const std::string& v) {
             // A repeated option replaces the earlier list instead of adding to it.
             o.installedPackages = splitPackages(v);
             return !o.installedPackages.empty();
         }},
        {"--today",
         [](DesktopOptions& o, const std::string& v) {
             o.today = engine::LocalDate::parse(v.c_str());
             return o.today.isValid();
         }},
        {"--pref",
         [](DesktopOptions& o, const std::string& v) {
             StorePreset preset;
             if (!parsePreset(v, &preset)) return false;
             // Presets keep their command-line order, and a repeated key stays in the list twice.
             o.presets.push_back(preset);
             return true;
         }},
    };
    return options;
}

}  // namespace

// Stops at the first bad argument. The error text is written only on failure, and the pointer must
// then be valid.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& arguments,
                                                  std::string* error) {
    DesktopOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--no-ads") {
            options.noAds = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the help flag, so a bad argument later on the line is still an
            // error.
            options.showHelp = true;
            continue;
        }
        // Comparing iterators from two calls works because both calls return the same static map.
        auto setter = valueOptions().find(name);
        if (setter == valueOptions().end()) {
            *error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            *error = name + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and steps over it, so a value may itself
        // begin with dashes.
        const std::string& value = arguments[++i];
        if (!setter->second(options, value)) {
            *error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    // Help lifts this rule, so "--headless --help" parses; the frame statistics rule below applies
    // even with help.
    if (options.headless && options.scriptFile.empty() && !options.showHelp) {
        *error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (options.headless && !options.frameStatsFile.empty()) {
        *error = "--frame-stats needs a window: headless frames are not real time";
        return std::nullopt;
    }
    return options;
}

std::string desktopUsage() {
    // Written by hand, not built from the option table, so a new option or service mode has to be
    // added here as well.
    return "usage: brimlowe [--headless] [--script FILE] [--size WxH] [--data DIR] [--resources DIR]\n"
           "                [--seed N] [--today YYYY-MM-DD] [--safe-top PX] [--pref "
           "KEY=bool:true|int:N|string:S]... [--record FILE]\n"
           "                [--service URL] [--host-missing METHOD]... [--no-ads] [--banner-height PX]\n"
           "                [--installed PKG,PKG...] [--frame-stats FILE]\n"
           "                [--service-mode "
           "normal|fail|slow|garbage|dead|long-names|blank-policy|big-icons|\n"
           "                                redirect-link-local]\n"
           "A script plays on the virtual clock with --headless, in real time in the window without it.\n"
           "--frame-stats writes each window frame's screen and update and draw times in milliseconds.\n";
}

}  // namespace desktop
