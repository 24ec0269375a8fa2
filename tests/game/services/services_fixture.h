#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/stand_in_service.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "game/web/service_settings.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

/// A headless game with the stand-in web service on a loopback port: the built catalogue (which a test may
/// change before startService()), every request the game sends recorded with the game time it left at, and
/// loops that play frames while waiting on the real network between them.
class ServicesTest : public GameTest {
protected:
    /// One request as the game sent it.
    struct Sent {
        std::string url;
        std::string tag;
        double atSeconds = 0;
    };

    static constexpr int kPollMilliseconds = 2;
    static constexpr auto kRealTimeLimit = std::chrono::seconds(30);

    void SetUp() override {
        GameTest::SetUp();
        std::optional<desktop::StandInCatalogue> loaded =
            desktop::StandInCatalogue::load(BRIMLOWE_RESOURCE_DIR);
        ASSERT_TRUE(loaded.has_value());
        catalogue = *loaded;
        engine::HttpClient::getInstance().setRequestObserver(
            [this](const std::string& url, const std::string& tag) {
                sent.push_back({url, tag, director()->getTotalTime()});
            });
    }

    void TearDown() override {
        GameTest::TearDown();
        service.reset();
    }

    /// Starts the stand-in with `catalogue` (on `port`, 0 for a free one) and points the game at it.
    void startService(int port = 0) {
        if (!service) service = std::make_unique<desktop::StandInService>(catalogue);
        ASSERT_TRUE(service->start(port));
        ServiceSettings::getInstance()->setServiceBaseAddress(service->getBaseAddress());
    }

    /// Plays frames, waiting on the network before each, until `done` holds or `maxSeconds` of game time
    /// pass; whether it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        engine::HttpClient& client = engine::HttpClient::getInstance();
        const double until = director()->getTotalTime() + maxSeconds;
        const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
        while (!done()) {
            if (director()->getTotalTime() >= until - 1e-9 || std::chrono::steady_clock::now() > deadline)
                return false;
            client.waitForActivity(kPollMilliseconds);
            step(kFrameSeconds);
        }
        return true;
    }
    /// Plays `seconds` of game time, waiting on the network before each frame.
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    /// Plays frames until no request is out (at most `maxSeconds`); whether none is.
    bool runUntilQuiet(double maxSeconds = 5) {
        return runUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }, maxSeconds);
    }

    /// The requests sent whose address ends with `ending`, in order.
    std::vector<Sent> sentTo(const std::string& ending) const {
        std::vector<Sent> matching;
        for (const Sent& request : sent) {
            const std::string& url = request.url;
            if (url.size() >= ending.size() &&
                url.compare(url.size() - ending.size(), ending.size(), ending) == 0) {
                matching.push_back(request);
            }
        }
        return matching;
    }

    /// A reply to a request of `tag`, as the HTTP client would hand it over.
    static engine::RefPtr<engine::HttpResponse> reply(const std::string& tag, const std::string& body,
                                                      long status = 200, const std::string& error = "") {
        engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
        request->setTag(tag);
        engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(
            request.get(), status, std::vector<char>(body.begin(), body.end()), error));
        response->release();
        return response;
    }

    desktop::StandInCatalogue catalogue;
    std::unique_ptr<desktop::StandInService> service;
    std::vector<Sent> sent;
};

}  // namespace testing_support
