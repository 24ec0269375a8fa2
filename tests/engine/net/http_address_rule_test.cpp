/*
 * Checks how HttpAddressRule sorts socket addresses and written hosts into kinds, and how a rule
 * built from hosts and kinds then allows or refuses them. Tables of cases drive the tests, and
 * socketAddress turns their text into the binary form that the address functions take.
 */
#include "engine/net/http_address_rule.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace {

using engine::HttpAddressRule;
using Kind = HttpAddressRule::Kind;

sockaddr_storage socketAddress(const std::string& text) {
    // sockaddr_storage is large enough and aligned for both families, which is what lets it be
    // viewed as either type here and as a plain sockaddr by the callers.
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return storage;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr), 1) << text;
    v6->sin6_family = AF_INET6;
    return storage;
}

struct KindCase {
    const char* address;
    Kind kind;
};

TEST(HttpAddressRuleTest, AddressesFallIntoTheirRanges) {
    const KindCase cases[] = {
        {"93.184.216.34", Kind::Public},
        {"8.8.8.8", Kind::Public},
        {"127.0.0.1", Kind::Loopback},
        {"127.200.0.9", Kind::Loopback},
        {"169.254.169.254", Kind::LinkLocal},
        {"169.254.0.1", Kind::LinkLocal},
        {"10.1.2.3", Kind::Private},
        {"172.16.0.1", Kind::Private},
        {"172.31.255.255", Kind::Private},
        {"172.32.0.1", Kind::Public},
        {"192.168.1.1", Kind::Private},
        {"100.64.0.1", Kind::Private},
        {"0.0.0.0", Kind::Private},
        {"224.0.0.1", Kind::Private},
        {"255.255.255.255", Kind::Private},
        {"::1", Kind::Loopback},
        {"fe80::1", Kind::LinkLocal},
        {"fd00::7", Kind::Private},
        {"::", Kind::Private},
        {"2001:4860:4860::8888", Kind::Public},
        {"::ffff:169.254.169.254", Kind::LinkLocal},
        {"::ffff:8.8.8.8", Kind::Public},
    };
    for (const KindCase& c : cases) {
        const sockaddr_storage storage = socketAddress(c.address);
        EXPECT_EQ(HttpAddressRule::kindOf(reinterpret_cast<const sockaddr&>(storage)), c.kind) << c.address;
    }
}

TEST(HttpAddressRuleTest, HostsAsWrittenInAddresses) {
    // Hosts are judged as text: letter case does not matter, and IPv6 comes in brackets, possibly
    // with a zone after "%25". A name counts as public, while brackets around something unreadable
    // count as private, the stricter answer.
    const KindCase cases[] = {
        {"localhost", Kind::Loopback},         {"LocalHost", Kind::Loopback},
        {"127.0.0.1", Kind::Loopback},         {"[::1]", Kind::Loopback},
        {"169.254.169.254", Kind::LinkLocal},  {"[fe80::1%25eth0]", Kind::LinkLocal},
        {"[fe80::1]", Kind::LinkLocal},        {"192.168.0.10", Kind::Private},
        {"service.example.com", Kind::Public}, {"[nonsense]", Kind::Private},
    };
    for (const KindCase& c : cases) EXPECT_EQ(HttpAddressRule::kindOfHost(c.address), c.kind) << c.address;
}

TEST(HttpAddressRuleTest, ARuleHoldsHostsAndKinds) {
    // The first rule names no extra kinds, so it accepts only public addresses. The second needs
    // Loopback listed besides its host. A default-made rule restricts nothing.
    const HttpAddressRule remote = HttpAddressRule::onlyHosts({"Service.Example.com"}, {});
    const HttpAddressRule local = HttpAddressRule::onlyHosts({"127.0.0.1"}, {Kind::Loopback});
    const HttpAddressRule open;
    struct Case {
        const HttpAddressRule* rule;
        const char* host;
        bool allowed;
    } const cases[] = {
        {&remote, "service.example.com", true}, {&remote, "SERVICE.example.COM", true},
        {&remote, "cdn.example.com", false},    {&remote, "169.254.169.254", false},
        {&remote, "127.0.0.1", false},          {&local, "127.0.0.1", true},
        {&local, "169.254.169.254", false},     {&open, "169.254.169.254", true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(c.rule->allowsHost(c.host, why), c.allowed) << c.host;
        // The reason is filled exactly when the host is refused, and it starts empty for each
        // case.
        EXPECT_EQ(why.empty(), c.allowed) << c.host;
    }
    struct AddressCase {
        const HttpAddressRule* rule;
        const char* address;
        bool allowed;
    } const addresses[] = {
        {&remote, "93.184.216.34", true}, {&remote, "127.0.0.1", false}, {&remote, "169.254.169.254", false},
        {&remote, "10.0.0.1", false},     {&local, "127.0.0.1", true},   {&local, "169.254.169.254", false},
        {&local, "192.168.0.1", false},   {&open, "10.0.0.1", true},
    };
    for (const AddressCase& c : addresses) {
        const sockaddr_storage storage = socketAddress(c.address);
        std::string why;
        EXPECT_EQ(c.rule->allowsAddress(reinterpret_cast<const sockaddr&>(storage), why), c.allowed)
            << c.address;
    }
}

}  // namespace
