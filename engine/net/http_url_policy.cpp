/*
 * Decides on URLs by parsing them with libcurl's own parser and testing the pieces. allowedUrl()
 * and allowedRedirect() share check() and return the normalized URL, or an empty string with the
 * reason in `why`. Callers should go on with the returned text, not their input, so that what was
 * checked is what is fetched. Nothing is kept between calls.
 */
#include "engine/net/http_url_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr unsigned char kLoopbackNet = 127;
const std::string kLocalhost = "localhost";

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string result = text;
    // libcurl allocated the text, so its own function must free it.
    curl_free(text);
    return result;
}

// The pieces of a URL as libcurl itself reads them, so that the decision and the transfer agree.
struct ParsedUrl {
    std::string scheme;
    std::string host;
    std::string normalized;
};

bool parse(const std::string& text, ParsedUrl& parsed) {
    UrlHandle url(curl_url());
    // Without flags a scheme is required: "example.com/a" fails here, and so would a relative
    // redirect target.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    parsed.scheme = part(url.get(), CURLUPART_SCHEME);
    parsed.host = part(url.get(), CURLUPART_HOST);
    parsed.normalized = part(url.get(), CURLUPART_URL);
    return !parsed.normalized.empty();
}

std::string check(const ParsedUrl& url, std::string& why) {
    if (url.scheme != "http" && url.scheme != "https") {
        why = "only http and https are fetched";
        return {};
    }
    if (url.host.empty()) {
        why = "no host in the address";
        return {};
    }
    if (url.scheme == "http" && !HttpUrlPolicy::isLoopbackHost(url.host)) {
        why = "plain http is refused except to this machine";
        return {};
    }
    return url.normalized;
}

}  // namespace

bool HttpUrlPolicy::isLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), kLocalhost.c_str()) == 0) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return reinterpret_cast<const unsigned char*>(&v4.s_addr)[0] == kLoopbackNet;
    }
    // IPv6 counts only in brackets: "[::1]" is unwrapped to "::1" below, while a bare "::1" is
    // refused.
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    in6_addr v6{};
    const std::string inner = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 &&
           std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

std::string HttpUrlPolicy::allowedUrl(const std::string& url, std::string& why) {
    ParsedUrl parsed;
    if (!parse(url, parsed)) {
        why = "not a valid address";
        return {};
    }
    return check(parsed, why);
}

std::string HttpUrlPolicy::allowedRedirect(const std::string& from, const std::string& to, std::string& why) {
    ParsedUrl target;
    if (!parse(to, target)) {
        why = "redirected to an invalid address";
        return {};
    }
    if (isHttps(from) && target.scheme != "https") {
        why = "redirect from https to " + target.scheme + " refused";
        return {};
    }
    return check(target, why);
}

std::string HttpUrlPolicy::hostOf(const std::string& url) {
    ParsedUrl parsed;
    return parse(url, parsed) ? parsed.host : std::string();
}

bool HttpUrlPolicy::isHttps(const std::string& url) {
    ParsedUrl parsed;
    return parse(url, parsed) && parsed.scheme == "https";
}

}  // namespace engine
