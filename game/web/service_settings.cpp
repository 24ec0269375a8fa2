/*
 * Checks web addresses and store links as plain text and keeps the web service's address that
 * requests and icons are measured against. setServiceBaseAddress stores the base and its host
 * together or clears both; the icon check and the two request rules then read that host beside the
 * icon host list. hostOf does the parsing for the setter and the icon check, and answers with a
 * lower-case host or an empty string, which both take as a refusal. Store links go their own way
 * through isStoreLink, which needs no settings.
 */
#include "game/web/service_settings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/base/log.h"
#include "engine/net/http_url_policy.h"

namespace {

const std::string kSubsystem = "SERVICE";
const std::array<std::string, 2> kStoreLinkStarts = {"market://details?id=",
                                                     "https://play.google.com/store/apps/details?id="};
const std::array<std::string, 2> kWebSchemes = {"http://", "https://"};
constexpr std::size_t kMinPackageSegments = 2;

std::string lowered(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Printable ASCII without blanks or backslashes: nothing a parser could read two ways.
bool isPlainAddress(const std::string& text, std::size_t maxBytes) {
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are not
    // below 0x7f).
    return !text.empty() && text.size() <= maxBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f && c != '\\'; });
}

bool isDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

// Wants at least two segments between dots, each a letter followed by letters, digits or
// underscores: "com.game2" passes, "game" and "com.2game" do not.
bool isPackageName(const std::string& name) {
    if (name.empty() || name.size() > ServiceSettings::kMaxPackageBytes) return false;
    std::size_t segments = 0;
    std::size_t start = 0;
    // start may equal the size, so a trailing dot gives one last empty segment and is refused:
    // "com." has size 4 and comes round again with start 4.
    while (start <= name.size()) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string segment = name.substr(start, dot - start);
        if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment[0])) ||
            !std::all_of(segment.begin(), segment.end(),
                         [](unsigned char c) { return isNameCharacter(c); })) {
            return false;
        }
        ++segments;
        start = dot + 1;
    }
    return segments >= kMinPackageSegments;
}

// "&key=value" pairs of plain characters, or nothing.
bool isPlainQueryTail(const std::string& tail) {
    std::size_t start = 0;
    // An empty tail skips the loop and passes. "&a=" passes too, since only the key has to be
    // non-empty; "&", "&=b" and "&a=b=c" fail.
    while (start < tail.size()) {
        if (tail[start] != '&') return false;
        const std::size_t end = std::min(tail.find('&', start + 1), tail.size());
        const std::string pair = tail.substr(start + 1, end - start - 1);
        const std::size_t equals = pair.find('=');
        if (equals == 0 || equals == std::string::npos || pair.find('=', equals + 1) != std::string::npos)
            return false;
        if (!std::all_of(pair.begin(), pair.end(), [](unsigned char c) {
                return isNameCharacter(c) || c == '.' || c == '-' || c == '=';
            })) {
            return false;
        }
        start = end;
    }
    return true;
}

}  // namespace

void ServiceSettings::setServiceBaseAddress(const std::string& address) {
    std::string base = address;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string why;
    const std::string host = hostOf(base);
    const bool bare = !host.empty() && base.find_first_of("?#", 0) == std::string::npos;
    // When the host test fails, allowedUrl is not called and why stays empty, hence the fallback
    // words in the warning.
    if (base.empty() || !bare || engine::HttpUrlPolicy::allowedUrl(base, why).empty()) {
        if (!base.empty()) {
            engine::Log::warning(kSubsystem, "[" + address + "]: not a service address (" +
                                                 (why.empty() ? "needs scheme and host only" : why) +
                                                 "); service off");
        } else {
            engine::Log::info(kSubsystem,
                              "no service address: promoted apps and the policy text are not fetched");
        }
        // Both go together, so a host accepted earlier does not go on admitting icons once an
        // address is refused.
        serviceBaseAddress.clear();
        serviceHost.clear();
        return;
    }
    serviceBaseAddress = base;
    serviceHost = host;
}

void ServiceSettings::setIconHosts(std::vector<std::string> hosts) {
    iconHosts.clear();
    // Lowered here because isAllowedIconAddress compares exactly with the lower-case result of
    // hostOf.
    for (const std::string& host : hosts) iconHosts.push_back(lowered(host));
}

bool ServiceSettings::isAllowedIconAddress(const std::string& url) const {
    const std::string host = hostOf(url);
    // Has to come before the comparison below: an empty host would equal the empty serviceHost of
    // a service that is off.
    if (host.empty()) return false;
    std::string why;
    if (engine::HttpUrlPolicy::allowedUrl(url, why).empty()) return false;
    return host == serviceHost || std::find(iconHosts.begin(), iconHosts.end(), host) != iconHosts.end();
}

namespace {

// A public host adds no kinds; any other adds just its own, so a service on a loopback address
// does not admit the remaining kinds.
std::vector<engine::HttpAddressRule::Kind> kindsOfServiceHost(const std::string& host) {
    const engine::HttpAddressRule::Kind kind = engine::HttpAddressRule::kindOfHost(host);
    if (kind == engine::HttpAddressRule::Kind::Public) return {};
    return {kind};
}

}  // namespace

engine::HttpAddressRule ServiceSettings::serviceRule() const {
    return engine::HttpAddressRule::onlyHosts({serviceHost}, kindsOfServiceHost(serviceHost));
}

engine::HttpAddressRule ServiceSettings::iconRule() const {
    // A copy, so that adding the service's host leaves the stored list as it was set.
    std::vector<std::string> hosts = iconHosts;
    hosts.push_back(serviceHost);
    return engine::HttpAddressRule::onlyHosts(std::move(hosts), kindsOfServiceHost(serviceHost));
}

bool ServiceSettings::isStoreLink(const std::string& link) {
    if (!isPlainAddress(link, kMaxStoreLinkBytes)) return false;
    for (const std::string& start : kStoreLinkStarts) {
        if (!startsWith(link, start)) continue;
        const std::string rest = link.substr(start.size());
        // For "com.game&x=1" amp is 8, giving the name "com.game" and the tail "&x=1"; without an
        // "&" the tail is empty, which passes.
        const std::size_t amp = std::min(rest.find('&'), rest.size());
        return isPackageName(rest.substr(0, amp)) && isPlainQueryTail(rest.substr(amp));
    }
    return false;
}

std::string ServiceSettings::hostOf(const std::string& url) {
    if (!isPlainAddress(url, kMaxAddressBytes)) return {};
    // Without "//" the sum wraps round from npos to 1, and the single character left matches no
    // scheme.
    const std::string scheme = lowered(url.substr(0, url.find("//") + 2));
    if (std::find(kWebSchemes.begin(), kWebSchemes.end(), scheme) == kWebSchemes.end()) return {};
    const std::size_t begin = scheme.size();
    const std::size_t end = std::min(url.find_first_of("/?#", begin), url.size());
    const std::string authority = url.substr(begin, end - begin);
    // With an "@" the text in front could be a user name instead of the host, so it is refused,
    // not parsed.
    if (authority.find_first_of("@%") != std::string::npos) return {};

    const bool bracketed = !authority.empty() && authority[0] == '[';
    // "Host:80" gives 4, and "[::1]:80" gives 5 with the brackets kept in the host. A missing "]"
    // wraps npos + 1 to 0, which the next line refuses.
    const std::size_t hostEnd =
        bracketed ? authority.find(']') + 1 : std::min(authority.find(':'), authority.size());
    if (bracketed && hostEnd == 0) return {};
    const std::string host = authority.substr(0, hostEnd);
    const std::string port = authority.substr(hostEnd);
    // The port is checked but not returned. A lone ":" is refused, as is anything other than a
    // port after "]".
    if (host.empty() || (!port.empty() && (port[0] != ':' || !isDigits(port.substr(1))))) return {};
    const bool plainName = std::all_of(
        host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
    if (!bracketed && !plainName) return {};
    return lowered(host);
}
