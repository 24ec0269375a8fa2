/*
 * Decides whether a request may go to a host or an address, by sorting addresses into kinds:
 * public, private, link-local, loopback. A restricted rule asks two things of a host: that its
 * name is listed and that its kind is allowed. Host text is judged without any lookup, so an
 * ordinary name passes as public; where it really leads shows only when the socket address itself
 * is given to allowsAddress.
 */
#include "engine/net/http_address_rule.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

const std::string kLocalhost = "localhost";

// An IPv4 range: the address's top `bits` bits equal the network's.
struct Range4 {
    std::uint32_t network;
    // From 1 to 32: kindOf4 shifts by 32 - bits, and shifting a 32-bit value by 32 is undefined.
    int bits;
    HttpAddressRule::Kind kind;
};

// Everything not public that a request could be pointed at; the rest of the space counts as public.
const std::array<Range4, 10> kRanges4 = {{
    {0x00000000, 8, HttpAddressRule::Kind::Private},     // "this network"
    {0x0A000000, 8, HttpAddressRule::Kind::Private},     // 10/8
    {0x64400000, 10, HttpAddressRule::Kind::Private},    // shared address space
    {0x7F000000, 8, HttpAddressRule::Kind::Loopback},    // 127/8
    {0xA9FE0000, 16, HttpAddressRule::Kind::LinkLocal},  // 169.254/16
    {0xAC100000, 12, HttpAddressRule::Kind::Private},    // 172.16/12
    {0xC0000000, 24, HttpAddressRule::Kind::Private},    // protocol assignments
    {0xC0A80000, 16, HttpAddressRule::Kind::Private},    // 192.168/16
    {0xC6120000, 15, HttpAddressRule::Kind::Private},    // benchmarking
    {0xE0000000, 3, HttpAddressRule::Kind::Private},     // multicast and reserved
}};

HttpAddressRule::Kind kindOf4(std::uint32_t address) {
    for (const Range4& range : kRanges4) {
        const std::uint32_t mask = ~std::uint32_t{0} << (32 - range.bits);
        if ((address & mask) == range.network) return range.kind;
    }
    return HttpAddressRule::Kind::Public;
}

HttpAddressRule::Kind kindOf6(const in6_addr& address) {
    const unsigned char* b = address.s6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        std::uint32_t v4 = 0;
        std::memcpy(&v4, b + 12, sizeof v4);
        return kindOf4(ntohl(v4));
    }
    if (IN6_IS_ADDR_LOOPBACK(&address)) return HttpAddressRule::Kind::Loopback;
    // fe80::/10: the second byte may run from 0x80 to 0xbf.
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return HttpAddressRule::Kind::LinkLocal;
    // Unique local, multicast, and the unspecified address.
    if ((b[0] & 0xfe) == 0xfc || b[0] == 0xff || IN6_IS_ADDR_UNSPECIFIED(&address))
        return HttpAddressRule::Kind::Private;
    return HttpAddressRule::Kind::Public;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Hosts are kept in lower case because allowsHost lowers what it looks up. Public is always added,
// so a listed "localhost" still needs Loopback among the extra kinds.
HttpAddressRule HttpAddressRule::onlyHosts(std::vector<std::string> hosts, std::vector<Kind> extraKinds) {
    HttpAddressRule rule;
    rule.restricted_ = true;
    for (std::string& host : hosts) rule.hosts_.push_back(lowered(std::move(host)));
    rule.kinds_ = std::move(extraKinds);
    rule.kinds_.push_back(Kind::Public);
    return rule;
}

bool HttpAddressRule::allowsKind(Kind kind) const {
    return !restricted_ || std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
}

bool HttpAddressRule::allowsHost(const std::string& host, std::string& why) const {
    if (!restricted_) return true;
    if (std::find(hosts_.begin(), hosts_.end(), lowered(host)) == hosts_.end()) {
        why = "host " + host + " is not one this request may reach";
        return false;
    }
    const Kind kind = kindOfHost(host);
    if (!allowsKind(kind)) {
        why = std::string("host ") + host + " is a " + nameOf(kind) + " address";
        return false;
    }
    return true;
}

bool HttpAddressRule::allowsAddress(const sockaddr& address, std::string& why) const {
    // Other families, such as local sockets, have no kind to judge, so only an unrestricted rule
    // lets them through.
    if (address.sa_family != AF_INET && address.sa_family != AF_INET6) {
        if (!restricted_) return true;
        why = "not an internet address";
        return false;
    }
    const Kind kind = kindOf(address);
    if (allowsKind(kind)) return true;
    why = std::string("connection to a ") + nameOf(kind) + " address refused";
    return false;
}

// Reads the full sockaddr_in or sockaddr_in6 behind the reference, so the caller's storage must be
// that large; a sockaddr_in6 is bigger than a plain sockaddr.
HttpAddressRule::Kind HttpAddressRule::kindOf(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof v4);
        return kindOf4(ntohl(v4.sin_addr.s_addr));
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &address, sizeof v6);
        return kindOf6(v6.sin6_addr);
    }
    return Kind::Private;
}

HttpAddressRule::Kind HttpAddressRule::kindOfHost(const std::string& host) {
    if (strcasecmp(host.c_str(), kLocalhost.c_str()) == 0) return Kind::Loopback;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return kindOf4(ntohl(v4.s_addr));
    // IPv6 is recognised only in brackets, as in "[::1]"; whatever else is left counts as a name.
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return Kind::Public;
    in6_addr v6{};
    const std::string inner = host.substr(1, host.size() - 2);
    // A zone ("%eth0") follows only link-local addresses.
    const std::string address = inner.substr(0, inner.find('%'));
    // Brackets around something that is no IPv6 address count as Private, which a restricted rule
    // refuses unless that kind was added.
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return Kind::Private;
    return kindOf6(v6);
}

const char* HttpAddressRule::nameOf(Kind kind) {
    // Indexed by the value of Kind, so the texts must stay in the order of its enumerators.
    static const char* const kNames[] = {"public", "private", "link-local", "loopback"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace engine
