#pragma once

#include <string>

namespace engine {

/// Which addresses the HTTP client may fetch: https anywhere, plain http to this machine's loopback only.
class HttpUrlPolicy final {
public:
    /// The URL in the form the transfer uses, or empty when it may not be fetched (`why` says why).
    static std::string allowedUrl(const std::string& url, std::string& why);
    /// The redirect target in the form the transfer uses, or empty when a transfer of `from` may not
    /// follow it: besides the rules above, https never steps down to http.
    static std::string allowedRedirect(const std::string& from, const std::string& to, std::string& why);
    /// Whether a host as written in a URL (IPv6 in brackets) is a loopback name or address.
    static bool isLoopbackHost(const std::string& host);
    /// The host of the URL as libcurl reads it (IPv6 in brackets); empty when it has none.
    static std::string hostOf(const std::string& url);
    /// Whether the URL uses https (compared on the parsed scheme).
    static bool isHttps(const std::string& url);
};

}  // namespace engine
