#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpRequest;

/// Asynchronous GETs driven from the frame loop: replies arrive on the main thread, inside update().
class HttpClient final {
public:
    using RequestObserver = std::function<void(const std::string& url, const std::string& tag)>;
    /// Told each redirect followed: the address it leads to, the request's tag, the hop's number (from 1)
    /// and the status that asked for it.
    using RedirectObserver =
        std::function<void(const std::string& url, const std::string& tag, int hop, long statusCode)>;

    /// The one instance.
    static HttpClient& getInstance();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; the client keeps the request until its reply has been delivered by update().
    /// A refused address (plain http off this machine, other schemes) fails at the next update, unsent.
    void send(HttpRequest* request);
    /// Moves transfers on without blocking and delivers the replies that are ready; once a frame.
    void update();
    /// Blocks up to `milliseconds` for network activity, for loops that have no frame to wait on.
    void waitForActivity(int milliseconds);
    /// Requests sent whose reply has not been delivered yet.
    std::size_t pendingCount() const;
    /// Drops every pending request; none of them is answered.
    void cancelAll();
    /// A fresh client: nothing pending, no open connection, default timeouts, no extra authority, no
    /// observers.
    void reset();
    /// Seconds allowed to connect, and for a whole request with its redirects.
    void setTimeouts(double connectSeconds, double totalSeconds);
    /// A PEM file of certificate authorities trusted beside the system's; empty for none.
    void setCaFile(const std::string& path);
    /// Told the URL and tag of every request sent, refused ones included.
    void setRequestObserver(RequestObserver observer);
    /// Told every redirect that is followed.
    void setRedirectObserver(RedirectObserver observer);

    static constexpr double kDefaultConnectSeconds = 10;
    static constexpr double kDefaultTotalSeconds = 30;
    static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
    static constexpr int kMaxRedirects = 3;

private:
    struct Transfer;
    struct State;

    HttpClient();
    ~HttpClient();
    void refuse(HttpRequest* request, const std::string& why);
    void begin(Transfer& transfer);
    void finish(Transfer& transfer, int result);
    void followRedirect(Transfer& transfer, long statusCode, const std::string& location);
    void complete(Transfer& transfer, long statusCode, const std::string& errorText);
    void deliverReady();

    std::unique_ptr<State> state_;
    double connectSeconds_ = kDefaultConnectSeconds;
    double totalSeconds_ = kDefaultTotalSeconds;
    std::string caFile_;
    RequestObserver observer_;
    RedirectObserver redirectObserver_;
};

}  // namespace engine
