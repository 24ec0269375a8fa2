#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/http_address_rule.h"
#include "game/base/singleton.h"

/// Where the maker's web service lives, which hosts its icons may come from, and the checks every address
/// and link from its untrusted replies passes before the game uses it.
class ServiceSettings final : public Singleton<ServiceSettings> {
public:
    ServiceSettings(const ServiceSettings&) = delete;
    ServiceSettings& operator=(const ServiceSettings&) = delete;

    /// Scheme and host of the web service ("https://host" or a loopback "http://127.0.0.1:PORT"), without a
    /// trailing slash; an empty or refused address switches the service off, with a log line.
    void setServiceBaseAddress(const std::string& address);
    /// The address the request paths are appended to; empty while the service is off.
    const std::string& getServiceBaseAddress() const { return serviceBaseAddress; }
    /// Hosts, besides the service's own, that icons may be fetched from (compared without case).
    void setIconHosts(std::vector<std::string> hosts);

    /// Whether `url` may be fetched as an icon: https (plain http to loopback only) from the service's own
    /// host or an allowed one, with no user part, blanks or non-ASCII characters.
    bool isAllowedIconAddress(const std::string& url) const;
    /// The rule every list, policy and statistics request and each of its redirects is held to: the
    /// service's own host, and no private, link-local or loopback address unless the service is on one.
    engine::HttpAddressRule serviceRule() const;
    /// The same for icons, whose hosts are the service's and the allowed icon hosts.
    engine::HttpAddressRule iconRule() const;
    /// Whether `link` is a well-formed store link: "market://details?id=PACKAGE" or
    /// "https://play.google.com/store/apps/details?id=PACKAGE", optionally followed by plain "&key=value"
    /// pairs.
    static bool isStoreLink(const std::string& link);
    /// The host part of an http or https address in lower case; empty when it has none or is unusual.
    static std::string hostOf(const std::string& url);

    static constexpr std::size_t kMaxAddressBytes = 2048;
    static constexpr std::size_t kMaxStoreLinkBytes = 512;
    static constexpr std::size_t kMaxPackageBytes = 255;

private:
    friend class Singleton<ServiceSettings>;
    ServiceSettings() = default;

    std::string serviceBaseAddress;
    std::string serviceHost;
    std::vector<std::string> iconHosts;
};
