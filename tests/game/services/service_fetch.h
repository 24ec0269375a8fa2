#pragma once

#include <chrono>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace testing_support {

/// What one GET through the engine's HTTP client came back with.
struct Fetched {
    bool answered = false;
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    std::string errorText;
};

/// Waits on real I/O, not on time: bounded, and long enough for any loopback reply.
constexpr auto kFetchLimit = std::chrono::seconds(20);
constexpr int kFetchPollMilliseconds = 5;

/// Runs the engine's HTTP client until `done` holds or the limit passes; whether it held.
template <class Done>
bool pumpHttpUntil(Done done) {
    engine::HttpClient& client = engine::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + kFetchLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.waitForActivity(kFetchPollMilliseconds);
        client.update();
    }
    return true;
}

/// One GET of `url` through the engine's HTTP client, waited for outside any frame loop; it and its redirects
/// go to the stand-in's loopback host only.
inline Fetched fetch(const std::string& url) {
    Fetched fetched;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setAddressRule(
        engine::HttpAddressRule::onlyHosts({"127.0.0.1"}, {engine::HttpAddressRule::Kind::Loopback}));
    request->setCallback([&fetched](engine::HttpClient*, engine::HttpResponse* response) {
        fetched.answered = true;
        fetched.succeeded = response->isSucceed();
        fetched.statusCode = response->getStatusCode();
        fetched.body.assign(response->getBody().begin(), response->getBody().end());
        fetched.errorText = response->getErrorText();
    });
    engine::HttpClient::getInstance().send(request);
    pumpHttpUntil([&fetched] { return fetched.answered; });
    engine::AutoreleasePool::getInstance().drain();
    return fetched;
}

}  // namespace testing_support
