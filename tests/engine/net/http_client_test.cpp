/*
 * Each test runs the process-wide HttpClient against real httplib servers on loopback and checks
 * what its callback was given. Server threads only produce replies. The client's own work goes on
 * inside update(), which pump() calls on the test thread until nothing is pending. The usual path
 * is fetch(), which sends, pumps and returns a copied Reply; tests that care about the moment
 * between send and update call send() themselves. Because the client is a singleton, the fixture
 * resets it before and after each test, and the HTTPS fixture adds a second server with the same
 * routes and the same hit counter.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "tests/support/log_capture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

const char* const kLoopback = "127.0.0.1";
// Bounds two waits: the one for a server to start accepting and the one in pump(). A hang
// therefore ends as a failed expectation and not as a stuck test run.
constexpr auto kPumpLimit = std::chrono::seconds(10);
constexpr int kPollMilliseconds = 10;
// Lies between the 1 second client timeout and the 10 second pump limit. A client that ignored its
// timeout would get "late" with status 200 after 5 seconds and fail the checks, while pump() was
// still running.
constexpr auto kSlowReplyHold = std::chrono::seconds(5);
constexpr double kShortTimeoutSeconds = 1;

// What a callback saw, copied out of the response.
struct Reply {
    bool succeeded = false;
    // Stays 0 when no HTTP response arrived, as with a timeout, a refused connection or a refused
    // address. An HTTP error such as 404 keeps its real status.
    long statusCode = 0;
    std::string body;
    std::string errorText;
    std::string tag;
};

// Serves plain HTTP on an ephemeral loopback port from a background thread.
class TestServer {
public:
    explicit TestServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {}
    // The thread exists only if start() got as far as launching it. stop() has to come before
    // join(), since listen_after_bind() does not return until the server is stopped, and
    // destroying a thread that is still joinable would terminate the process.
    ~TestServer() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    // Routes are added through this before start(), so that the handler table is not changed while
    // the server thread reads it.
    httplib::Server& routes() { return *server_; }
    void start() {
        // Binding happens on the calling thread, before the server thread exists, so port() is
        // already valid when start() returns and needs no lock.
        port_ = server_->bind_to_any_port(kLoopback);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only reaches a server whose accept loop has begun.
        const auto deadline = std::chrono::steady_clock::now() + kPumpLimit;
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(server_->is_running());
    }
    int port() const { return port_; }

private:
    // Held by base class pointer so that the same wrapper can run an httplib::SSLServer for the
    // HTTPS tests.
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// A self-signed certificate for 127.0.0.1, kept in memory for the server and as a PEM file for the client.
struct Certificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::filesystem::path pemFile;

    Certificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 version 3, the first version that
        // may carry the extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from one hour ago to one hour ahead. The certificate is made afresh for each
        // fixture, so it never has to outlast a single test.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This pointer belongs to the certificate and must not be freed. Setting the same name as
        // issuer below makes the certificate its own issuer.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(kLoopback), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        // The client connects by address, and a host given as an IP literal is matched against an
        // IP entry here, not a DNS one.
        addExtension(NID_subject_alt_name, "IP:127.0.0.1");
        // Marks the certificate as an authority, so the PEM file can serve as the trust anchor for
        // the very certificate the server presents.
        addExtension(NID_basic_constraints, "critical,CA:TRUE");
        // The identifier is a hash of the public key, so X509_set_pubkey must have run before
        // this.
        addExtension(NID_subject_key_identifier, "hash");
        // The signature covers every field and extension, so signing comes last. A change made
        // after this line would leave the signature not matching.
        X509_sign(cert, key, EVP_sha256());
        // The process id keeps test processes that run side by side from overwriting each other's
        // file. Within one process the path is the same for every Certificate, so only one should
        // be alive at a time.
        pemFile =
            std::filesystem::temp_directory_path() / ("brimlowe_net_ca_" + std::to_string(getpid()) + ".pem");
        FILE* file = std::fopen(pemFile.c_str(), "w");
        PEM_write_X509(file, cert);
        std::fclose(file);
    }
    ~Certificate() {
        std::filesystem::remove(pemFile);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // The raw key and certificate pointers are freed in the destructor, so a copy would free them
    // twice and remove the file twice.
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;

    // The certificate stands as both subject and issuer in the context, which suits a self-signed
    // one. X509_add_ext stores its own copy, at the end because of the -1, so the extension made
    // here is still ours to free.
    void addExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
};

// A loopback port with nothing listening on it.
int closedPort() {
    const int socketId = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is still zero, which asks the kernel to pick a free one.
    // getsockname() then reads back which it chose. listen() is never called, so a connection to
    // that port is refused.
    bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketId);
    return ntohs(address.sin_port);
}

// Base fixture with one plain HTTP server. Tests change client-wide settings such as timeouts,
// observers and the CA file, and give it callbacks that capture their locals by reference, hence
// the reset on both sides of each test.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : server_(std::make_unique<httplib::Server>()) {}

    void SetUp() override {
        client().reset();
        addRoutes(server_.routes());
        server_.start();
    }
    void TearDown() override {
        // Comes first so that a handler still held in /slow returns at once. Stopping the server
        // waits for running handlers, so without this the timeout test would sit out the rest of
        // the 5 second hold.
        releaseSlowReplies();
        client().reset();
        // Drained after the reset, so requests the pool still holds are let go within the test
        // that created them.
        engine::AutoreleasePool::getInstance().drain();
    }

    static HttpClient& client() { return HttpClient::getInstance(); }

    // Called once for each server. The handlers run on server threads and share the fixture's
    // state, so hits_ counts requests for /ok on either server.
    void addRoutes(httplib::Server& routes) {
        routes.Get("/ok", [this](const httplib::Request&, httplib::Response& response) {
            ++hits_;
            response.set_content("hello", "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        routes.Get("/broken",
                   [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(slowMutex_);
            // Returns as soon as releaseSlowReplies() sets the flag, or after the hold if nobody
            // does. The predicate keeps a spurious wakeup from ending the wait early.
            slowReleased_.wait_for(lock, kSlowReplyHold, [this] { return slowDone_; });
            response.set_content("late", "text/plain");
        });
        // set_content() knows the whole body, so the reply carries a Content-Length and the client
        // can learn the size before reading any of it.
        routes.Get(R"(/sized/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.matches[1]), 'x'),
                                 "application/octet-stream");
        });
        // A chunked reply states no length, so the client finds out that the body is too large
        // only while it arrives.
        routes.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t total = std::stoul(request.matches[1]);
            response.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    static const std::string kPiece(64 * 1024, 'y');
                    // The provider is called again with a growing offset until done(). For a total
                    // of 100000 it writes 65536 bytes, then the remaining 34464, and finishes on
                    // the third call, at offset 100000.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // The minimum trims the last piece so the body has exactly the requested size,
                    // which the test at the cap depends on. A failed write returns false and ends
                    // the transfer.
                    return sink.write(kPiece.data(), std::min(kPiece.size(), total - offset));
                });
        });
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        routes.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The number is how many redirects are still to come: /hops/3 leads to /hops/2,
            // /hops/1 and /hops/0, which answers "arrived".
            const int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("arrived", "text/plain");
                return;
            }
            response.set_redirect("/hops/" + std::to_string(left - 1));
        });
        routes.Get("/away", [](const httplib::Request&, httplib::Response& response) {
            // Names under .invalid are reserved and never resolve, so no real host is contacted
            // even if the client were to try.
            response.set_redirect("http://example.invalid/");
        });
        // The pattern takes everything after /to/, slashes included, so a test can put a complete
        // URL there and have it sent back as the redirect target.
        routes.Get(R"(/to/(.+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(std::string(request.matches[1]));
        });
    }

    std::string url(const std::string& path) const {
        return "http://" + std::string(kLoopback) + ":" + std::to_string(server_.port()) + path;
    }

    // Sends a GET whose reply is copied into `reply`.
    HttpRequest* send(const std::string& address, std::optional<Reply>& reply,
                      const std::string& tag = "test", const engine::HttpAddressRule& rule = {}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(address);
        request->setAddressRule(rule);
        request->setTag(tag);
        // The callback writes through a reference, so the caller's optional has to live until the
        // reply is delivered or the request is cancelled. The body is copied because the tests
        // read it after the callback has returned.
        request->setCallback([&reply](HttpClient*, HttpResponse* response) {
            const auto& body = response->getBody();
            reply =
                Reply{response->isSucceed(), response->getStatusCode(), std::string(body.begin(), body.end()),
                      response->getErrorText(), response->getRequest()->getTag()};
        });
        client().send(request);
        return request;
    }

    // Drives the client until nothing is pending, waiting on real I/O for at most the pump limit.
    static void pump() {
        const auto deadline = std::chrono::steady_clock::now() + kPumpLimit;
        // Callbacks run inside update(), on this thread. If the limit passes with work still
        // pending the loop just ends, and the caller notices by the reply that never came.
        while (client().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            client().waitForActivity(kPollMilliseconds);
            client().update();
        }
    }

    Reply fetch(const std::string& address, const engine::HttpAddressRule& rule = {}) {
        std::optional<Reply> reply;
        send(address, reply, "test", rule);
        pump();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one. The default Reply counts as failed, so the caller's checks
        // can still run.
        EXPECT_TRUE(reply.has_value()) << address;
        return reply.value_or(Reply{});
    }

    void releaseSlowReplies() {
        {
            // The flag is set under the mutex so that a handler which has just found it false
            // cannot miss the notification before it starts to wait.
            std::lock_guard<std::mutex> lock(slowMutex_);
            slowDone_ = true;
        }
        slowReleased_.notify_all();
    }

    testing_support::LogCapture log_;
    TestServer server_;
    // Raised on server threads and read on the test thread, hence atomic.
    std::atomic<int> hits_{0};
    std::mutex slowMutex_;
    std::condition_variable slowReleased_;
    // Guarded by slowMutex_. It is never set back, so once released, /slow answers immediately for
    // the rest of the test.
    bool slowDone_ = false;
};

// Builds the request by hand, not through send(), because the callback must also record which
// client called it and on which thread.
TEST_F(HttpClientTest, DeliversBodyStatusAndTagOnTheCallingThread) {
    std::optional<Reply> reply;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url("/ok"));
    request->setTag("http_xin_app");
    request->setCallback([&](HttpClient* from, HttpResponse* response) {
        EXPECT_EQ(from, &client());
        callbackThread = std::this_thread::get_id();
        const auto& body = response->getBody();
        reply = Reply{response->isSucceed(), response->getStatusCode(), std::string(body.begin(), body.end()),
                      response->getErrorText(), response->getRequest()->getTag()};
    });
    client().send(request);
    EXPECT_EQ(client().pendingCount(), 1u);
    engine::AutoreleasePool::getInstance().drain();  // the client keeps the request alive by itself
    pump();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->body, "hello");
    EXPECT_EQ(reply->errorText, "");
    EXPECT_EQ(reply->tag, "http_xin_app");
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(client().pendingCount(), 0u);
}

// An HTTP error is still a complete answer: success is false, yet the server's status and body
// reach the callback. The empty 500 reply shows that the error text does not depend on a body.
TEST_F(HttpClientTest, ErrorStatusesFailButKeepStatusAndBody) {
    const Reply missing = fetch(url("/missing"));
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_NE(missing.errorText.find("404"), std::string::npos);
    const Reply broken = fetch(url("/broken"));
    EXPECT_FALSE(broken.succeeded);
    EXPECT_EQ(broken.statusCode, 500);
    EXPECT_FALSE(broken.errorText.empty());
}

TEST_F(HttpClientTest, SlowReplyFailsAtTheWholeRequestTimeout) {
    // Both limits are 1 second and /slow holds for 5. The loopback connection itself is made
    // quickly, so it is the waiting for the reply that runs out, and no status was received by
    // then.
    client().setTimeouts(kShortTimeoutSeconds, kShortTimeoutSeconds);
    const Reply reply = fetch(url("/slow"));
    EXPECT_FALSE(reply.succeeded);
    EXPECT_EQ(reply.statusCode, 0);
    EXPECT_NE(reply.errorText.find("timed out"), std::string::npos) << reply.errorText;
}

// The cap is inclusive: a body of exactly kMaxBodyBytes succeeds and one byte more fails. Each
// size is tried with a declared length and as chunks, because the client learns of the excess at
// different moments.
TEST_F(HttpClientTest, BodiesAreCappedWithOrWithoutALengthUpFront) {
    const std::string cap = std::to_string(HttpClient::kMaxBodyBytes);
    const std::string over = std::to_string(HttpClient::kMaxBodyBytes + 1);
    struct BodyCase {
        std::string path;
        bool succeeded;
    };
    const BodyCase cases[] = {
        {"/sized/" + cap, true},
        {"/sized/" + over, false},
        {"/chunked/" + cap, true},
        {"/chunked/" + over, false},
    };
    for (const BodyCase& c : cases) {
        const Reply reply = fetch(url(c.path));
        EXPECT_EQ(reply.succeeded, c.succeeded) << c.path << ": " << reply.errorText;
        if (c.succeeded) {
            EXPECT_EQ(reply.body.size(), HttpClient::kMaxBodyBytes) << c.path;
        } else {
            EXPECT_NE(reply.errorText.find("body larger than"), std::string::npos) << c.path;
        }
    }
}

TEST_F(HttpClientTest, ConnectionRefusedFailsWithAnErrorText) {
    const Reply reply =
        fetch("http://" + std::string(kLoopback) + ":" + std::to_string(closedPort()) + "/port/api/appList");
    EXPECT_FALSE(reply.succeeded);
    EXPECT_EQ(reply.statusCode, 0);
    // Only the presence of a text is checked here, since the wording for a refused connection may
    // differ between systems.
    EXPECT_FALSE(reply.errorText.empty());
}

TEST_F(HttpClientTest, FollowsThreeRedirectsAndNoMore) {
    std::vector<std::string> hops;
    // The observer gets the address being gone to, a hop number that starts at 1 and the status
    // that caused the redirect. For /hops/3 the first entry is therefore "1 302" followed by the
    // /hops/2 URL.
    client().setRedirectObserver([&](const std::string& address, const std::string&, int hop, long status) {
        hops.push_back(std::to_string(hop) + " " + std::to_string(status) + " " + address);
    });
    const Reply three = fetch(url("/hops/3"));
    EXPECT_TRUE(three.succeeded) << three.errorText;
    EXPECT_EQ(three.body, "arrived");
    EXPECT_EQ(hops, (std::vector<std::string>{"1 302 " + url("/hops/2"), "2 302 " + url("/hops/1"),
                                              "3 302 " + url("/hops/0")}));
    // Without clearing, the count of 3 below would include the hops of the first fetch.
    hops.clear();
    const Reply four = fetch(url("/hops/4"));
    EXPECT_FALSE(four.succeeded);
    EXPECT_NE(four.errorText.find("redirects"), std::string::npos) << four.errorText;
    EXPECT_EQ(hops.size(), 3u) << "the fourth is not followed";
    const Reply loop = fetch(url("/loop"));
    EXPECT_FALSE(loop.succeeded);
    // When the limit stops a redirect chain, the reply keeps the status of the last response
    // received, here the redirect itself.
    EXPECT_EQ(loop.statusCode, 302);
}

// Uses send() and a single update() instead of fetch() to pin down the timing: a refusal is not
// reported from inside send(), but counts as pending and is delivered by the next update.
TEST_F(HttpClientTest, PlainHttpOffThisMachineFailsBeforeAnyConnection) {
    std::vector<std::string> observed;
    client().setRequestObserver(
        [&](const std::string& address, const std::string& tag) { observed.push_back(tag + " " + address); });
    std::optional<Reply> reply;
    send("http://example.invalid/", reply, "http_yinsizhengce");
    EXPECT_FALSE(reply) << "the reply waits for the next update";
    EXPECT_EQ(client().pendingCount(), 1u);
    // One update without waitForActivity() is enough, because a refusal made from the address
    // alone has no network traffic to wait for.
    client().update();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->statusCode, 0);
    EXPECT_NE(reply->errorText.find("plain http"), std::string::npos) << reply->errorText;
    EXPECT_TRUE(log_.containsAll({"HTTP", "[http://example.invalid/]"}));
    // The request observer hears of a request even when it is refused.
    EXPECT_EQ(observed, std::vector<std::string>{"http_yinsizhengce http://example.invalid/"});

    // The first address is loopback and allowed, so this refusal can only come from the redirect
    // target.
    const Reply redirected = fetch(url("/away"));
    EXPECT_FALSE(redirected.succeeded);
    EXPECT_NE(redirected.errorText.find("plain http"), std::string::npos) << redirected.errorText;
}

TEST_F(HttpClientTest, EveryHopIsHeldToTheRuleOfTheFirstRequest) {
    using Kind = engine::HttpAddressRule::Kind;
    const engine::HttpAddressRule here = engine::HttpAddressRule::onlyHosts({kLoopback}, {Kind::Loopback});
    std::vector<std::string> hops;
    client().setRedirectObserver(
        [&](const std::string& address, const std::string&, int, long) { hops.push_back(address); });
    const std::string port = std::to_string(server_.port());
    struct Case {
        std::string path;
        engine::HttpAddressRule rule;
        bool succeeds;
        const char* why;
    } const cases[] = {
        {"/to/" + url("/ok"), here, true, ""},
        {"/to/http://localhost:" + port + "/ok", here, false, "not one this request may reach"},
        {"/to/https://169.254.169.254/latest", here, false, "not one this request may reach"},
        {"/to/http://localhost:" + port + "/ok", {}, true, ""},
    };
    for (const Case& c : cases) {
        // The observer appends to one vector and the counter runs for the whole test, so both are
        // cleared to make the counts belong to this case alone.
        hops.clear();
        hits_ = 0;
        const Reply reply = fetch(url(c.path), c.rule);
        EXPECT_EQ(reply.succeeded, c.succeeds) << c.path << ": " << reply.errorText;
        EXPECT_NE(reply.errorText.find(c.why), std::string::npos) << c.path << ": " << reply.errorText;
        // A redirect target the rule forbids is neither announced to the observer nor contacted:
        // no hop is recorded and /ok is not hit.
        EXPECT_EQ(hops.size(), c.succeeds ? 1u : 0u) << c.path;
        EXPECT_EQ(hits_, c.succeeds ? 1 : 0) << c.path;
    }
}

// The owner acts as a lifetime token. Once its last shared_ptr has gone the callback must not run,
// as it may refer to things that went with the owner. The request itself is not cancelled: the
// server still sees it and it leaves the pending count.
TEST_F(HttpClientTest, ReplyForAnOwnerThatHasGoneIsDropped) {
    int delivered = 0;
    auto owner = std::make_shared<int>(0);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url("/ok"));
    request->setOwner(owner);
    request->setCallback([&](HttpClient*, HttpResponse*) { ++delivered; });
    client().send(request);
    owner.reset();
    pump();
    EXPECT_EQ(hits_, 1);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestWithoutCallbackOrTagIsSentAndForgotten) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url("/ok"));
    client().send(request);
    pump();
    EXPECT_EQ(hits_, 1);
    EXPECT_EQ(client().pendingCount(), 0u);
}

// Covers both kinds of pending work, a real transfer and a refusal waiting to be reported. The
// update() after cancelAll() gives either one the chance to be delivered by mistake.
TEST_F(HttpClientTest, CancelledRequestsAreNeverAnswered) {
    std::optional<Reply> first;
    std::optional<Reply> refused;
    send(url("/ok"), first);
    send("http://example.invalid/", refused);
    EXPECT_EQ(client().pendingCount(), 2u);
    client().cancelAll();
    EXPECT_EQ(client().pendingCount(), 0u);
    client().update();
    EXPECT_FALSE(first);
    EXPECT_FALSE(refused);
}

// The callback sends the same request again, which is refused again. If update() also handled
// requests added while it runs, it would never return. Each update therefore gives one failure,
// and after the second one the third send is still pending.
TEST_F(HttpClientTest, RetryFromAFailureCallbackWaitsForTheNextUpdate) {
    int failures = 0;
    HttpRequest* request = HttpRequest::create();
    request->setUrl("http://example.invalid/");
    request->setCallback([&](HttpClient* from, HttpResponse* response) {
        ++failures;
        from->send(response->getRequest());
    });
    client().send(request);
    client().update();
    EXPECT_EQ(failures, 1);
    client().update();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(client().pendingCount(), 1u);
}

class HttpsClientTest : public HttpClientTest {
protected:
    // Reads certificate_, which works because members are constructed in declaration order and
    // certificate_ is declared before tls_.
    HttpsClientTest() : tls_(std::make_unique<httplib::SSLServer>(certificate_.cert, certificate_.key)) {}

    void SetUp() override {
        // Starts the plain server first, so its port is known when /down builds its target URL and
        // the client is already reset.
        HttpClientTest::SetUp();
        addRoutes(tls_.routes());
        tls_.routes().Get("/down", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(url("/ok"));
        });
        tls_.start();
    }

    std::string tlsUrl(const std::string& path) const {
        return "https://" + std::string(kLoopback) + ":" + std::to_string(tls_.port()) + path;
    }

    // Must stay above tls_: it is then built before the server that uses its key and certificate,
    // and destroyed after that server has stopped.
    Certificate certificate_;
    TestServer tls_;
};

TEST_F(HttpsClientTest, SelfSignedServerIsRefusedUntilItsAuthorityIsTrusted) {
    const Reply untrusted = fetch(tlsUrl("/ok"));
    EXPECT_FALSE(untrusted.succeeded);
    EXPECT_FALSE(untrusted.errorText.empty());
    // The handshake fails before any HTTP request is sent, so the handler never runs.
    EXPECT_EQ(hits_, 0);

    client().setCaFile(certificate_.pemFile.string());
    const Reply trusted = fetch(tlsUrl("/ok"));
    EXPECT_TRUE(trusted.succeeded) << trusted.errorText;
    EXPECT_EQ(trusted.body, "hello");
}

TEST_F(HttpsClientTest, RedirectFromHttpsToHttpIsRefused) {
    // With the authority trusted the first hop succeeds, which leaves the step down to plain HTTP
    // as the thing refused. The other tests show that plain HTTP to this same loopback server is
    // otherwise allowed.
    client().setCaFile(certificate_.pemFile.string());
    const Reply reply = fetch(tlsUrl("/down"));
    EXPECT_FALSE(reply.succeeded);
    EXPECT_NE(reply.errorText.find("https to http"), std::string::npos) << reply.errorText;
    EXPECT_EQ(hits_, 0);
}

TEST_F(HttpsClientTest, ANameThatLeadsToAForbiddenAddressConnectsNowhere) {
    client().setCaFile(certificate_.pemFile.string());
    // The name passes the host list; the loopback address it resolves to does not pass the kinds.
    const std::string named = "https://icons.localhost:" + std::to_string(tls_.port()) + "/ok";
    // The empty second list permits no special kinds of address. The error text tells the two
    // checks apart: this request passes on its name and fails on its resolved address, while the
    // next one fails on its host alone.
    const Reply refused = fetch(named, engine::HttpAddressRule::onlyHosts({"icons.localhost"}, {}));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_NE(refused.errorText.find("loopback address refused"), std::string::npos) << refused.errorText;
    const Reply listed = fetch(tlsUrl("/ok"), engine::HttpAddressRule::onlyHosts({"icons.localhost"}, {}));
    EXPECT_FALSE(listed.succeeded);
    EXPECT_NE(listed.errorText.find("not one this request may reach"), std::string::npos) << listed.errorText;
    EXPECT_EQ(hits_, 0);
}

}  // namespace
