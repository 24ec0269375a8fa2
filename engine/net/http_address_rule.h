#pragma once

#include <string>
#include <vector>

struct sockaddr;

namespace engine {

/// Where one request and every redirect it follows may go: the hosts its addresses may name, and the
/// kinds of network address it may connect to. The default rule holds nothing back.
class HttpAddressRule final {
public:
    /// What a network address is, by its range.
    enum class Kind { Public, Private, LinkLocal, Loopback };

    HttpAddressRule() = default;
    /// Only the hosts named (compared without case, as written in a URL, IPv6 in brackets), and only
    /// public addresses besides the kinds given.
    static HttpAddressRule onlyHosts(std::vector<std::string> hosts, std::vector<Kind> extraKinds);

    /// Whether a URL naming this host may be fetched; `why` says why not. A host written as an address
    /// is also held to the kinds.
    bool allowsHost(const std::string& host, std::string& why) const;
    /// Whether a connection to the address may be opened; `why` says why not.
    bool allowsAddress(const sockaddr& address, std::string& why) const;
    /// Whether the rule holds anything back.
    bool isRestricted() const { return restricted_; }

    /// The kind of an IPv4 or IPv6 socket address (an IPv4 address mapped into IPv6 as the IPv4 one).
    static Kind kindOf(const sockaddr& address);
    /// The kind of a host as written in a URL: an address by its range, "localhost" as loopback, any
    /// other name as public.
    static Kind kindOfHost(const std::string& host);
    /// A short name of the kind for log lines.
    static const char* nameOf(Kind kind);

private:
    bool allowsKind(Kind kind) const;

    bool restricted_ = false;
    std::vector<std::string> hosts_;
    std::vector<Kind> kinds_;
};

}  // namespace engine
