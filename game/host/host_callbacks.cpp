#include "game/host/host_callbacks.h"

#include <utility>

#include "engine/app/director.h"
#include "game/host/sdk_manager.h"

namespace {

using Work = void (*)(const std::string& argument);

struct Callback {
    const char* name;
    Work work;
};

void nothing(const std::string&) {}

// By the host's classes: ADRewardVideoManager, ADInterstialManager, ADBannerManager, APPListManager.
constexpr Callback kCallbacks[] = {
    {"onRewardVideoClose", [](const std::string&) { SDKManager::onRewardVideoClose(false); }},
    {"onRewardVideoCloseComplete", [](const std::string&) { SDKManager::onRewardVideoClose(true); }},
    {"onRewardVideoSuccess", [](const std::string&) { SDKManager::onRewardVideoSuccess(); }},
    {"noNetwork", nothing},
    {"isNetwork", nothing},
    {"onInterstitialCloseComplete", [](const std::string&) { SDKManager::onInterstitialCloseComplete(); }},
    {"onInterstitialSuccess", [](const std::string&) { SDKManager::onInterstitialSuccess(); }},
    {"onBannerSuccess", [](const std::string&) { SDKManager::onBannerSuccess(); }},
    {"onBannerClose", [](const std::string&) { SDKManager::onBannerClose(); }},
    {"setAppList", [](const std::string& packages) { SDKManager::setAppList(packages); }},
};

HostCallbacks::ArrivalObserver& arrivalObserver() {
    static HostCallbacks::ArrivalObserver observer;
    return observer;
}

// The host may call from its own threads; the game's state belongs to the engine's main thread.
void post(const Callback& callback, std::string argument) {
    engine::Director::getInstance()->runOnMainThread([&callback, argument = std::move(argument)] {
        if (arrivalObserver()) arrivalObserver()(callback.name, argument);
        callback.work(argument);
    });
}

const Callback* find(const std::string& name) {
    for (const Callback& callback : kCallbacks) {
        if (name == callback.name) return &callback;
    }
    return nullptr;
}

void postByName(const char* name, std::string argument = "") {
    post(*find(name), std::move(argument));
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
    const Callback* callback = find(name);
    if (callback == nullptr) return false;
    post(*callback, argument);
    return true;
}

std::vector<std::string> HostCallbacks::names() {
    std::vector<std::string> result;
    for (const Callback& callback : kCallbacks) result.emplace_back(callback.name);
    return result;
}

void HostCallbacks::setArrivalObserver(ArrivalObserver observer) {
    arrivalObserver() = std::move(observer);
}
