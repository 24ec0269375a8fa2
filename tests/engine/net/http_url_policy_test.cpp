/*
 * Runs URLs and redirect pairs through HttpUrlPolicy and compares each verdict with a table. Both
 * calls answer with a string that is empty on refusal, and take an out parameter for the reason.
 * The loops hold no case-specific logic, so a new rule needs just a new row.
 */
#include "engine/net/http_url_policy.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpUrlPolicy;

struct UrlCase {
    const char* url;
    bool allowed;
};

TEST(HttpUrlPolicyTest, HttpsAnywherePlainHttpOnlyToLoopbackDecidedOnTheParsedHost) {
    const UrlCase cases[] = {
        {"https://example.invalid/port/api/appList?type=2", true},
        {"http://127.0.0.1:8080/ok", true},
        {"http://127.200.3.4/ok", true},
        {"http://localhost/ok", true},
        {"http://LocalHost:99/ok", true},
        {"http://[::1]:8080/ok", true},
        {"http://128.0.0.1/ok", false},
        {"http://10.0.0.1/ok", false},
        {"http://127.0.0.1.example.invalid/ok", false},
        {"http://localhost.example.invalid/ok", false},
        {"http://example.invalid/?to=127.0.0.1", false},
        {"http://127.0.0.1@example.invalid/ok", false},
        {"http://[::2]/ok", false},
        {"http://[::ffff:127.0.0.1]/ok", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/hosts", false},
        {"127.0.0.1/ok", false},
        {"", false},
        {"not a url", false},
    };
    for (const UrlCase& c : cases) {
        std::string why;
        const std::string url = HttpUrlPolicy::allowedUrl(c.url, why);
        EXPECT_EQ(!url.empty(), c.allowed) << c.url;
        // The reason must be filled exactly when the URL is refused, so a refusal that explains
        // nothing fails too.
        EXPECT_EQ(why.empty(), c.allowed) << c.url << ": " << why;
    }
}

TEST(HttpUrlPolicyTest, RedirectsNeverStepDownFromHttps) {
    struct RedirectCase {
        const char* from;
        const char* to;
        bool allowed;
    };
    // The second row's target would pass alone, being loopback; it is refused because the redirect
    // starts from https.
    const RedirectCase cases[] = {
        {"https://127.0.0.1/a", "https://127.0.0.1/b", true},
        {"https://127.0.0.1/a", "http://127.0.0.1/b", false},
        {"http://127.0.0.1/a", "https://example.invalid/b", true},
        {"http://127.0.0.1/a", "http://127.0.0.1:81/b", true},
        {"http://127.0.0.1/a", "http://example.invalid/b", false},
        {"http://127.0.0.1/a", "gopher://127.0.0.1/b", false},
    };
    for (const RedirectCase& c : cases) {
        std::string why;
        EXPECT_EQ(!HttpUrlPolicy::allowedRedirect(c.from, c.to, why).empty(), c.allowed)
            << c.from << " -> " << c.to;
    }
}

}  // namespace
