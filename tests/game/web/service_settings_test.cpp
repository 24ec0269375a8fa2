/*
 * Checks how the settings singleton judges addresses: the service's base address, icon addresses,
 * redirect targets and store links. The first three hang together, since the base address decides
 * which hosts the icon check and both rules accept, and setIconHosts adds more for icons. The
 * store link check is static and needs no settings. The singleton is reset before and after a
 * test, so that one test's address and hosts don't reach the next.
 */
#include "game/web/service_settings.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceSettings::reset(); }
    void TearDown() override { ServiceSettings::reset(); }
    ServiceSettings* settings() const { return ServiceSettings::getInstance(); }
};

TEST_F(ServiceSettingsTest, ServiceAddressIsHttpsOrLoopbackWithSchemeAndHostOnly) {
    struct Case {
        std::string given;
        std::string kept;
    };
    // A refused address is stored as an empty string, not trimmed to its good part: a lone
    // trailing slash is dropped, yet a path with a query clears the whole address.
    const Case cases[] = {
        {"https://service.example", "https://service.example"},
        {"https://service.example/", "https://service.example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://service.example", ""},
        {"https://service.example/port?x=1", ""},
        {"ftp://service.example", ""},
        {"https://user@service.example", ""},
        {"service.example", ""},
        {"", ""},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        // A good address goes in first, so that a refused one has to clear it. If the setter
        // merely returned early, the getter would still give the earlier address and the case
        // would fail.
        settings()->setServiceBaseAddress("https://before.example");
        settings()->setServiceBaseAddress(c.given);
        EXPECT_EQ(settings()->getServiceBaseAddress(), c.kept) << c.given;
    }
    EXPECT_TRUE(log.contains("service off"));
}

TEST_F(ServiceSettingsTest, IconsComeOnlyFromTheServiceHostOrAllowedHosts) {
    settings()->setServiceBaseAddress("https://service.example");
    settings()->setIconHosts({"Icons.Example"});
    // The host has to match as a whole. Text before an @ is user information and the real host
    // follows it, so comparing only how the address starts would accept the wrong host. Port 443
    // is the https default and matches an address without a port.
    const std::pair<std::string, bool> cases[] = {
        {"https://service.example/icons/a.png", true},
        {"https://SERVICE.example:443/icons/a.png", true},
        {"https://icons.example/a.png?size=2", true},
        {"https://elsewhere.example/a.png", false},
        {"https://service.example.evil.example/a.png", false},
        {"https://service.example@evil.example/a.png", false},
        {"http://service.example/icons/a.png", false},
        {"file:///etc/passwd", false},
        {"https://service.example/a b.png", false},
        {"https://service.example\\@evil.example/a.png", false},
        {"https://service.example:x/a.png", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(settings()->isAllowedIconAddress(url), allowed) << url;

    settings()->setServiceBaseAddress("http://127.0.0.1:4000");
    EXPECT_TRUE(settings()->isAllowedIconAddress("http://127.0.0.1:4000/icons/a.png"));
    EXPECT_FALSE(settings()->isAllowedIconAddress("http://10.0.0.1:4000/icons/a.png"));
}

TEST_F(ServiceSettingsTest, RedirectsAreHeldToTheHostsAndAddressesOfTheService) {
    struct Case {
        const char* service;
        bool icons;
        const char* host;
        bool allowed;
    } const cases[] = {
        {"https://service.example", false, "service.example", true},
        {"https://service.example", false, "icons.example", false},
        {"https://service.example", true, "icons.example", true},
        {"https://service.example", true, "elsewhere.example", false},
        {"https://service.example", true, "169.254.169.254", false},
        {"https://service.example", false, "127.0.0.1", false},
        {"http://127.0.0.1:4000", false, "127.0.0.1", true},
        {"http://127.0.0.1:4000", true, "127.0.0.1", true},
        {"http://127.0.0.1:4000", true, "169.254.169.254", false},
        {"http://127.0.0.1:4000", false, "192.168.1.1", false},
    };
    for (const Case& c : cases) {
        settings()->setServiceBaseAddress(c.service);
        // Both settings are made again for each row, so nothing carries over. The numeric
        // link-local host is listed here, yet its rows expect a refusal: being listed isn't enough
        // for such an address.
        settings()->setIconHosts({"icons.example", "169.254.169.254"});
        const engine::HttpAddressRule rule = c.icons ? settings()->iconRule() : settings()->serviceRule();
        std::string why;
        EXPECT_EQ(rule.allowsHost(c.host, why), c.allowed) << c.service << " " << c.host << ": " << why;
    }
}

TEST_F(ServiceSettingsTest, StoreLinksAreWellFormed) {
    // The id needs at least two parts joined by dots, none empty or starting with a digit, and
    // further parameters need the name=value form. The whole string has to match, so a trailing
    // newline spoils an otherwise good link.
    const std::pair<std::string, bool> cases[] = {
        {"market://details?id=com.moxwell.puddlepets", true},
        {"https://play.google.com/store/apps/details?id=com.moxwell.cupcakecorner&hl=en", true},
        {"market://details?id=com.a_b.c1&referrer=promo-1.2", true},
        {"market://details?id=", false},
        {"market://details?id=nodots", false},
        {"market://details?id=com..double", false},
        {"market://details?id=com.1starts.with.digit", false},
        {"market://details?id=com.a.b&x", false},
        {"market://details?id=com.a.b&x=<script>", false},
        {"market://details?id=com.a.b#top", false},
        {"market://search?q=com.a.b", false},
        {"https://play.google.com.evil.example/store/apps/details?id=com.a.b", false},
        {"http://play.google.com/store/apps/details?id=com.a.b", false},
        {"intent://details?id=com.a.b", false},
        {"market://details?id=com.a.b\n", false},
        {"market://details?id=com.\xc3\xa9t\xc3\xa9.b", false},
        {"market://details?id=com.a." + std::string(300, 'b'), false},
    };
    for (const auto& [link, good] : cases) EXPECT_EQ(ServiceSettings::isStoreLink(link), good) << link;
}

}  // namespace
