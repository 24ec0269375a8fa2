#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/http_url_policy.h"
#include "fuzz/fuzz_support.h"
#include "game/web/app_manager.h"
#include "game/web/service_settings.h"

// Any text as an icon address, a store link and a redirect: what the checks let through is plain, has a
// host, names a package, and a redirect lands on an address the client itself would send. The input's
// first line is the address, the rest the link and the redirect target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    static const bool configured = [] {
        ServiceSettings::getInstance()->setServiceBaseAddress("https://service.example");
        ServiceSettings::getInstance()->setIconHosts({"icons.example"});
        return true;
    }();
    static_cast<void>(configured);
    const std::string input = fuzz_support::text(bytes, size);
    const std::size_t newline = input.find('\n');
    const std::string address = input.substr(0, newline);
    const std::string rest = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    const ServiceSettings* settings = ServiceSettings::getInstance();
    for (const std::string& url : {address, rest}) {
        const std::string host = ServiceSettings::hostOf(url);
        if (settings->isAllowedIconAddress(url) && host.empty()) __builtin_trap();
        if (ServiceSettings::isStoreLink(url)) {
            const std::string package = AppManager::getPackageName(url);
            if (package.empty() || package.size() > ServiceSettings::kMaxPackageBytes ||
                package.find_first_of("&=/?# ") != std::string::npos) {
                __builtin_trap();
            }
        }
    }
    std::string why;
    const std::string from = engine::HttpUrlPolicy::allowedUrl(address, why);
    if (!from.empty()) {
        const std::string next = engine::HttpUrlPolicy::allowedRedirect(from, rest, why);
        std::string again;
        if (!next.empty() && engine::HttpUrlPolicy::allowedUrl(next, again).empty()) __builtin_trap();
    }
    return 0;
}
