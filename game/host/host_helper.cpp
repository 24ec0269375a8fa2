/*
 * Keeps one process-wide, unowned host pointer and routes calls through it; whoever installs a
 * host must keep it alive until it is replaced or removed with null.
 */
#include "game/host/host_helper.h"

namespace {

HostHelper* installedHost = nullptr;

}  // namespace

HostHelper* HostHelper::getInstance() {
    return installedHost;
}

void HostHelper::setInstance(HostHelper* host) {
    installedHost = host;
}

std::optional<std::string> HostHelper::call(const HostMethod& method,
                                            const std::vector<std::string>& arguments) {
    if (installedHost == nullptr) return std::nullopt;
    return installedHost->callStaticMethod(std::string(method.name), std::string(method.signature),
                                           arguments);
}
