/*
 * Runs GETs on one libcurl multi handle that update() steps. send() screens the address and lists
 * a Transfer, which begin() hands to libcurl; a refused request goes straight to the ready queue.
 * update() passes each finished handle to finish(), which either loops through followRedirect()
 * back to begin() with the same Transfer or ends in complete(), which queues the reply. Callbacks
 * run from deliverReady() alone, so send() never answers its caller directly. The state has no
 * lock, so all calls belong on one thread.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/net/http_url_policy.h"

namespace engine {
namespace {

constexpr double kMillisecondsPerSecond = 1000;
constexpr double kMicrosecondsPerSecond = 1000000;
constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;
constexpr long kFirstRedirectStatus = 300;
constexpr long kLastRedirectStatus = 399;
const std::string kSubsystem = "HTTP";

long toMilliseconds(double seconds) {
    // Rounds up because libcurl reads a timeout of 0 as "use the default": 0.0004 s left becomes 1
    // ms, not 0.
    return static_cast<long>(std::ceil(seconds * kMillisecondsPerSecond));
}

bool inRange(long value, long first, long last) {
    return value >= first && value <= last;
}

std::string transportError(bool bodyTooLarge, const char* detail, CURLcode code) {
    // An oversized body shows up in two ways: libcurl stops early when the announced length is too
    // large, or writeBody aborts and libcurl reports a mere write error, which only the flag tells
    // apart.
    if (bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "body larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    }
    return detail[0] != '\0' ? detail : curl_easy_strerror(code);
}

RefPtr<HttpResponse> makeResponse(HttpRequest* request, long statusCode, std::vector<char> body,
                                  const std::string& errorText) {
    auto* response = new HttpResponse(request, statusCode, std::move(body), errorText);
    RefPtr<HttpResponse> owned(response);
    // Gives up the reference held since creation; the RefPtr now keeps the reply alive.
    response->release();
    return owned;
}

}  // namespace

// One request through all its hops. libcurl holds raw pointers to this object and its error
// buffer, so it must stay at one address while a transfer runs; State therefore keeps it by
// unique_ptr.
struct HttpClient::Transfer {
    RefPtr<HttpRequest> request;
    std::string url;
    CURL* easy = nullptr;
    std::vector<char> body;
    bool bodyTooLarge = false;
    int redirects = 0;
    // Time spent on finished hops, which begin() takes off the total allowance.
    double secondsUsed = 0;
    // Why the address rule refused a connection, when it did.
    std::string refusedConnection;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle must have left the multi handle by now; update() and dropAll() see to that.
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    static size_t writeBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before appending, so the buffer never passes the limit: a body of exactly
        // 8388608 bytes is kept, one byte more fails.
        if (transfer->body.size() + bytes > kMaxBodyBytes) {
            transfer->bodyTooLarge = true;
            // Any count other than the bytes offered makes libcurl abort the transfer.
            return 0;
        }
        transfer->body.insert(transfer->body.end(), data, data + bytes);
        return bytes;
    }

    // Every address a name resolves to passes the request's rule before a socket is opened for it, so a
    // name that points into a private range reaches nothing there.
    static curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* address) {
        auto* transfer = static_cast<Transfer*>(user);
        std::string why;
        if (!transfer->request->getAddressRule().allowsAddress(address->addr, why)) {
            // Kept because libcurl would report only a failed connection; finish() prefers this
            // text.
            transfer->refusedConnection = why;
            return CURL_SOCKET_BAD;
        }
        return socket(address->family, address->socktype, address->protocol);
    }
};

struct HttpClient::State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::deque<RefPtr<HttpResponse>> ready;

    State() {
        // libcurl counts these calls. reset() builds the new State before the old one is
        // destroyed, and the old one's cleanup then leaves the library running.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~State() {
        dropAll();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void dropAll() {
        // Handles leave the multi handle before clear() destroys them, as libcurl requires.
        for (const auto& transfer : transfers) curl_multi_remove_handle(multi, transfer->easy);
        transfers.clear();
        ready.clear();
    }
    void erase(const Transfer& transfer) {
        // The transfer must be in the list, since the result goes to erase() unchecked; the
        // reference is dead afterwards.
        transfers.erase(std::find_if(transfers.begin(), transfers.end(),
                                     [&](const auto& held) { return held.get() == &transfer; }));
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : state_(std::make_unique<State>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        Log::warning(kSubsystem, "a null request was sent; ignored");
        return;
    }
    if (observer_) observer_(request->getUrl(), request->getTag());
    std::string why;
    const std::string url = HttpUrlPolicy::allowedUrl(request->getUrl(), why);
    // The host is looked at only once the URL has passed, so `why` keeps the reason of whichever
    // check failed first.
    if (url.empty() || !request->getAddressRule().allowsHost(HttpUrlPolicy::hostOf(url), why)) {
        refuse(request, why);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->url = url;
    // Stays valid after the move below, which moves the pointer and not the object.
    Transfer& started = *transfer;
    // Listed before begin(), which may fail at once and call complete(), and that erases the
    // transfer from this list.
    state_->transfers.push_back(std::move(transfer));
    begin(started);
}

void HttpClient::refuse(HttpRequest* request, const std::string& why) {
    Log::warning(kSubsystem, "[" + request->getUrl() + "]: " + why);
    state_->ready.push_back(makeResponse(request, 0, {}, why));
}

void HttpClient::begin(Transfer& transfer) {
    // The allowance covers all hops together: with 30 s in total and 12.5 s used, the next hop
    // gets 17500 ms.
    const double secondsLeft = totalSeconds_ - transfer.secondsUsed;
    if (secondsLeft <= 0) {
        complete(transfer, 0, "timed out");
        return;
    }
    // A redirect reuses the handle of the hop before, so the options below are set again for each
    // hop.
    if (transfer.easy == nullptr) transfer.easy = curl_easy_init();
    CURL* easy = transfer.easy;
    if (easy == nullptr) {
        complete(transfer, 0, "could not start a transfer");
        return;
    }
    // Clears what an earlier hop left, or finish() could report a stale reason.
    transfer.errorText[0] = '\0';
    transfer.refusedConnection.clear();
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // Redirects are followed here, not by libcurl, so that every hop passes the address rules.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, HttpUrlPolicy::isHttps(transfer.url) ? "https" : "http");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy overrides the proxy variables of the environment: traffic goes where the URL says.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(connectSeconds_));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(secondsLeft));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; VERIFYPEER alone checks only who issued it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The file replaces libcurl's default bundle; its default CA directory stays trusted.
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    // Lets update() get from a finished handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &transfer);
    if (curl_multi_add_handle(state_->multi, easy) != CURLM_OK) {
        complete(transfer, 0, "could not start a transfer");
    }
}

void HttpClient::update() {
    if (!state_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(state_->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(state_->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied out because removing the handle below invalidates the message.
            const CURLcode result = message->data.result;
            char* owner = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            // Must come before finish(), which may add the same handle again for a redirect or
            // destroy it along with its Transfer.
            curl_multi_remove_handle(state_->multi, easy);
            finish(*reinterpret_cast<Transfer*>(owner), result);
        }
    }
    deliverReady();
}

void HttpClient::finish(Transfer& transfer, int result) {
    long statusCode = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &statusCode);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        // Asked first, as the rule's own reason says more than libcurl's connection error.
        if (!transfer.refusedConnection.empty()) {
            Log::warning(kSubsystem, "[" + transfer.url + "]: " + transfer.refusedConnection);
            complete(transfer, statusCode, transfer.refusedConnection);
            return;
        }
        complete(transfer, statusCode, transportError(transfer.bodyTooLarge, transfer.errorText, code));
        return;
    }
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    // A 3xx without a Location, such as 304, has no redirect URL and ends below as "HTTP status
    // 304".
    if (inRange(statusCode, kFirstRedirectStatus, kLastRedirectStatus) && location != nullptr) {
        followRedirect(transfer, statusCode, location);
        return;
    }
    const bool succeeded = inRange(statusCode, kFirstSuccessStatus, kLastSuccessStatus);
    complete(transfer, statusCode, succeeded ? "" : "HTTP status " + std::to_string(statusCode));
}

void HttpClient::followRedirect(Transfer& transfer, long statusCode, const std::string& location) {
    // Three redirects are followed, so up to four requests go out; a fourth redirect ends the
    // request with that redirect's status.
    if (transfer.redirects >= kMaxRedirects) {
        complete(transfer, statusCode, "more than " + std::to_string(kMaxRedirects) + " redirects");
        return;
    }
    std::string why;
    std::string next = HttpUrlPolicy::allowedRedirect(transfer.url, location, why);
    // Every hop is held to the rule the first request was sent under.
    if (!next.empty() && !transfer.request->getAddressRule().allowsHost(HttpUrlPolicy::hostOf(next), why))
        next.clear();
    if (next.empty()) {
        Log::warning(kSubsystem, "[" + transfer.request->getUrl() + "]: " + why + " (" + location + ")");
        complete(transfer, statusCode, why);
        return;
    }
    curl_off_t microseconds = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_TOTAL_TIME_T, &microseconds);
    // Read before begin() reuses the handle, while the time is still that of the finished hop.
    transfer.secondsUsed += static_cast<double>(microseconds) / kMicrosecondsPerSecond;
    ++transfer.redirects;
    transfer.url = next;
    // Drops the redirect's own body, so that the reply holds, and the size limit counts, only the
    // next answer.
    transfer.body.clear();
    if (redirectObserver_)
        redirectObserver_(next, transfer.request->getTag(), transfer.redirects, statusCode);
    begin(transfer);
}

// Destroys the transfer, so callers must return without touching it again.
void HttpClient::complete(Transfer& transfer, long statusCode, const std::string& errorText) {
    // The reply is built before the erase because `errorText` may refer to a string inside the
    // transfer.
    state_->ready.push_back(
        makeResponse(transfer.request.get(), statusCode, std::move(transfer.body), errorText));
    state_->erase(transfer);
}

void HttpClient::deliverReady() {
    // Only the replies ready now: one queued by a callback (a refused request sent again) waits for the
    // next frame, so a retry from a failure callback cannot spin here.
    for (std::size_t count = state_->ready.size(); count > 0 && !state_->ready.empty(); --count) {
        // Taken off the queue before the callback runs, since the callback may call cancelAll() or
        // reset() and empty it.
        const RefPtr<HttpResponse> response = std::move(state_->ready.front());
        state_->ready.pop_front();
        HttpRequest* request = response->getRequest();
        // The reply is consumed all the same, so it no longer counts as pending.
        if (request->isOwnerGone() || !request->getCallback()) continue;
        // A copy, so that a callback which sets a new one on its request does not destroy the
        // function being run.
        const HttpRequest::Callback callback = request->getCallback();
        callback(this, response.get());
    }
}

void HttpClient::waitForActivity(int milliseconds) {
    // Returns at once when a reply already waits for update() or nothing is under way; polling
    // would only sleep out the time.
    if (state_->transfers.empty() || !state_->ready.empty()) return;
    curl_multi_poll(state_->multi, nullptr, 0, milliseconds, nullptr);
}

std::size_t HttpClient::pendingCount() const {
    // complete() moves a request from one list to the other, so none is counted twice.
    return state_->transfers.size() + state_->ready.size();
}

void HttpClient::cancelAll() {
    state_->dropAll();
}

void HttpClient::reset() {
    // A new multi handle also closes the connections kept open for reuse.
    state_ = std::make_unique<State>();
    connectSeconds_ = kDefaultConnectSeconds;
    totalSeconds_ = kDefaultTotalSeconds;
    caFile_.clear();
    observer_ = {};
    redirectObserver_ = {};
}

void HttpClient::setTimeouts(double connectSeconds, double totalSeconds) {
    // One bad value rejects both. begin() reads these, so a hop already running keeps its limits
    // while its next redirect uses the new ones.
    if (connectSeconds <= 0 || totalSeconds <= 0) {
        Log::warning(kSubsystem, "timeouts must be positive; kept as they were");
        return;
    }
    connectSeconds_ = connectSeconds;
    totalSeconds_ = totalSeconds;
}

void HttpClient::setCaFile(const std::string& path) {
    caFile_ = path;
}

void HttpClient::setRequestObserver(RequestObserver observer) {
    observer_ = std::move(observer);
}

void HttpClient::setRedirectObserver(RedirectObserver observer) {
    redirectObserver_ = std::move(observer);
}

}  // namespace engine
