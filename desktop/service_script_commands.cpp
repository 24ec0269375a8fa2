/*
 * Gives a script three commands for following the game's traffic with its web service. Each
 * command returns true on success, or writes its reason to the error string and returns false. One
 * steps the game frame by frame until the HTTP client has gone quiet, one searches the running
 * scene for a label and its text, and one changes the mode of an embedded service. The last is
 * registered only when a service is passed in.
 */
#include "desktop/service_script_commands.h"

#include <chrono>
#include <cstdlib>

#include "desktop/node_path.h"
#include "desktop/script_driver.h"
#include "desktop/stand_in_service.h"
#include "engine/app/director.h"
#include "engine/net/http_client.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

constexpr double kDefaultNetworkWaitSeconds = 5;
constexpr int kPollMilliseconds = 5;
// A loopback service answers in milliseconds; this bounds a script against one that never does.
constexpr auto kRealTimeLimit = std::chrono::seconds(30);
// The icons are asked for one at a time, the next a frame after the last came: the network counts as quiet
// once this many frames have passed with nothing out.
constexpr int kQuietFrames = 3;

bool waitNetwork(ScriptDriver& driver, const ScriptDriver::Arguments& args, std::string* error) {
    // The comma operator stores the message first and then makes false the returned value; the
    // other error returns here work the same way.
    if (args.size() > 1) return *error = "usage: wait-network [S]", false;
    char* end = nullptr;
    const double limit = args.empty() ? kDefaultNetworkWaitSeconds : std::strtod(args[0].c_str(), &end);
    // strtod leaves end at the start when it reads no number and at the first stray character
    // otherwise, so both "abc" and "5x" are refused.
    if (!args.empty() && (end == args[0].c_str() || *end != '\0' || limit < 0))
        return *error = "bad duration", false;

    engine::Director* director = engine::Director::getInstance();
    engine::HttpClient& client = engine::HttpClient::getInstance();
    // This limit is in game time, which the loop moves on by playing frames; the deadline below is
    // in real time and bounds the loop independently of it.
    const double until = director->getTotalTime() + limit;
    const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
    int quietFrames = 0;
    while (client.pendingCount() > 0 || quietFrames < kQuietFrames) {
        if (director->getTotalTime() >= until || std::chrono::steady_clock::now() > deadline) {
            // Running out of time with nothing out still counts as success: "wait-network 0" on an
            // idle client returns true without playing a frame.
            if (client.pendingCount() == 0) return true;
            return *error = std::to_string(client.pendingCount()) + " request(s) still out", false;
        }
        // A request started by a frame sets the count back to 0, so a chain of requests is
        // followed to its end.
        quietFrames = client.pendingCount() > 0 ? 0 : quietFrames + 1;
        client.waitForActivity(kPollMilliseconds);
        driver.advanceFrame();
    }
    return true;
}

bool expectText(const ScriptDriver::Arguments& args, std::string* error) {
    if (args.size() < 2) return *error = "usage: expect-text PATH TEXT", false;
    // The text arrives split into words and is joined again with single spaces.
    std::string text = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    engine::Node* node = findNodeByPath(engine::Director::getInstance()->getRunningScene(), args[0], error);
    if (node == nullptr) return false;
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label == nullptr) return *error = args[0] + " is no label", false;
    // A partial match is enough: expecting "10" also passes on a label that shows "100".
    if (label->getString().find(text) == std::string::npos) {
        return *error = args[0] + " does not show \"" + text + "\"", false;
    }
    return true;
}

bool switchMode(StandInService* service, const ScriptDriver::Arguments& args, std::string* error) {
    if (args.size() != 1)
        return *error =
                   "usage: service-mode normal|fail|slow|garbage|dead|long-names|blank-policy|big-icons|"
                   "redirect-link-local",
               false;
    const std::optional<StandInMode> mode = standInModeNamed(args[0]);
    if (!mode) return *error = "unknown service mode \"" + args[0] + "\"", false;
    service->setMode(*mode);
    return true;
}

}  // namespace

void addServiceScriptCommands(ScriptDriver& driver, StandInService* service) {
    driver.addCommand("wait-network", [&driver](const ScriptDriver::Arguments& args, std::string* error) {
        return waitNetwork(driver, args, error);
    });
    driver.addCommand("expect-text", expectText);
    if (service != nullptr) {
        // The command keeps the bare pointer, so the service must outlive any run of this command.
        driver.addCommand("service-mode", [service](const ScriptDriver::Arguments& args, std::string* error) {
            return switchMode(service, args, error);
        });
    }
}

}  // namespace desktop
