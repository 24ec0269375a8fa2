#include "game/host/host_callbacks.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/app/director.h"

namespace {

// By the host's classes: ADRewardVideoManager, ADInterstialManager, ADBannerManager, APPListManager.
constexpr std::array<const char*, 10> kNames = {
    "onRewardVideoClose",
    "onRewardVideoCloseComplete",
    "onRewardVideoSuccess",
    "noNetwork",
    "isNetwork",
    "onInterstitialCloseComplete",
    "onInterstitialSuccess",
    "onBannerSuccess",
    "onBannerClose",
    "setAppList",
};

HostCallbacks::ArrivalObserver& arrivalObserver() {
    static HostCallbacks::ArrivalObserver observer;
    return observer;
}

// The work of each callback, by its place in kNames.
std::array<HostCallbacks::Handler, kNames.size()>& handlers() {
    static std::array<HostCallbacks::Handler, kNames.size()> works;
    return works;
}

// The place of the name in kNames; kNames.size() for a name the host does not have.
std::size_t find(const std::string& name) {
    std::size_t index = 0;
    while (index < kNames.size() && name != kNames[index]) ++index;
    return index;
}

// The host may call from its own threads; the game's state belongs to the engine's main thread. The work is
// looked up when it runs.
void post(std::size_t index, std::string argument) {
    engine::Director::getInstance()->runOnMainThread([index, argument = std::move(argument)] {
        if (arrivalObserver()) arrivalObserver()(kNames[index], argument);
        if (const HostCallbacks::Handler& work = handlers()[index]) work(argument);
    });
}

void postByName(const char* name, std::string argument = "") {
    post(find(name), std::move(argument));
}

}  // namespace

void HostCallbacks::onRewardVideoClose() {
    postByName("onRewardVideoClose");
}
void HostCallbacks::onRewardVideoCloseComplete() {
    postByName("onRewardVideoCloseComplete");
}
void HostCallbacks::onRewardVideoSuccess() {
    postByName("onRewardVideoSuccess");
}
void HostCallbacks::noNetwork() {
    postByName("noNetwork");
}
void HostCallbacks::isNetwork() {
    postByName("isNetwork");
}
void HostCallbacks::onInterstitialCloseComplete() {
    postByName("onInterstitialCloseComplete");
}
void HostCallbacks::onInterstitialSuccess() {
    postByName("onInterstitialSuccess");
}
void HostCallbacks::onBannerSuccess() {
    postByName("onBannerSuccess");
}
void HostCallbacks::onBannerClose() {
    postByName("onBannerClose");
}
void HostCallbacks::setAppList(const std::string& packages) {
    postByName("setAppList", packages);
}

bool HostCallbacks::fire(const std::string& name, const std::string& argument) {
    const std::size_t index = find(name);
    if (index == kNames.size()) return false;
    post(index, argument);
    return true;
}

std::vector<std::string> HostCallbacks::names() {
    return std::vector<std::string>(kNames.begin(), kNames.end());
}

void HostCallbacks::setArrivalObserver(ArrivalObserver observer) {
    arrivalObserver() = std::move(observer);
}

bool HostCallbacks::setHandler(const std::string& name, Handler handler) {
    const std::size_t index = find(name);
    if (index == kNames.size()) return false;
    handlers()[index] = std::move(handler);
    return true;
}
