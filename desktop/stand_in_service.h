#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace desktop {

/// One promoted app as the stand-in service lists it.
struct StandInApp {
    int appId = 0;
    std::string appName;
    std::string appLink;
    /// A path on this server ("/icons/puddle_pets.png"), sent as a whole address; any other text is sent
    /// as it stands.
    std::string appImage;
    int isRecommend = 0;
};

/// What the stand-in serves: the promoted-app lists by type, the policy page and the files behind the
/// icon addresses.
struct StandInCatalogue {
    std::map<int, std::vector<StandInApp>> lists;
    std::string policyHtml;
    /// Path on this server -> the bytes served there.
    std::map<std::string, std::string> files;

    /// The catalogue the resource builder made under `resourceDir` ("service/catalogue.plist" and the
    /// icons it names); nothing when it cannot be read, with a log line.
    static std::optional<StandInCatalogue> load(const std::string& resourceDir);
};

/// How the stand-in spoils the replies of one address, to rehearse a bad network.
enum class StandInFault {
    None,
    ServerError,  ///< status 500, no body
    InvalidJson,  ///< status 200, a body cut off in the middle of the JSON
    WrongTypes,   ///< status 200, members of the wrong JSON types (a list keeps one good element last)
    HugeBody,     ///< status 200, a body larger than any client should take
    ManyApps,     ///< status 200, a well-formed list of kManyAppsCount distinct apps
    Undecodable,  ///< status 200, bytes that are no picture
    DeepNesting,  ///< status 200, a list or policy reply nested kDeepNestingLevels deep
    Redirect,     ///< status 302 back to the same address (a fault of N times gives N hops)
    BmpHeader,    ///< status 200, a BMP header claiming kHugePictureSide pixels a side, and no pixels
    GifHeader,    ///< status 200, the same as a GIF
    XcfHeader,    ///< status 200, the same as a GIMP picture
};

/// How the whole stand-in answers, to rehearse a bad network in the desktop program.
enum class StandInMode {
    Normal,
    Fail,               ///< every reply is a server error
    Slow,               ///< every reply waits kSlowReplyMilliseconds of real time
    Garbage,            ///< lists and the policy come cut off, icons are no pictures
    Dead,               ///< nothing listens: every request is refused
    LongNames,          ///< every list holds kLongNameApps apps named by kLongNameBytes bytes each
    BlankPolicy,        ///< the policy is kBlankPolicyLines paragraph ends and nothing else
    BigIcons,           ///< every list holds kBigIconApps apps, each with its own icon of kBigIconSide pixels
    RedirectLinkLocal,  ///< icons and the policy answer 302 to the same path on a link-local address
};

/// The mode a name ("normal", "fail", "slow", "garbage", "dead", "long-names", "blank-policy", "big-icons",
/// "redirect-link-local") stands for; nothing for another name.
std::optional<StandInMode> standInModeNamed(const std::string& name);

/// A local stand-in of the maker's web service on a loopback port: the promoted-app lists
/// (/port/api/appList?type=N), the download statistics (/port/api/appDown?app_id=N), the policy text
/// (/port/api/protocal?p_type=1) and the icons, with faults that tests and rehearsals switch on. Replies
/// are served from a thread of its own; every operation here is safe from any thread.
class StandInService final {
public:
    explicit StandInService(StandInCatalogue catalogue);
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    /// Listens on 127.0.0.1 at `port` (0: a free one); false, with a log line, when it cannot.
    bool start(int port = 0);
    /// Stops listening; held replies are let go first. The port stays known for a later start.
    void stop();
    /// Whether it is listening.
    bool isRunning() const;
    /// The port it listens or last listened on, 0 before the first start.
    int getPort() const;
    /// "http://127.0.0.1:PORT", the scheme and host the game appends its paths to.
    std::string getBaseAddress() const;

    /// Spoils the next `times` replies to `target` (path and query as sent, "/port/api/appList?type=2"),
    /// every one when `times` is kAlways; StandInFault::None clears it.
    void setFault(const std::string& target, StandInFault fault, int times = kAlways);
    /// Answers every request as `mode` says, from now on; a target's own fault still comes first. Dead stops
    /// listening, any other mode listens again on the port it had.
    void setMode(StandInMode mode);
    /// Holds every reply until released (a slow server); releasing lets the held ones go at once.
    void setHoldReplies(bool hold);
    /// Requests received and not answered yet.
    int getHeldCount() const;
    /// Every request target received so far, oldest first.
    std::vector<std::string> getRequests() const;
    /// How many requests for `target` were received.
    int countRequests(const std::string& target) const;

    static constexpr int kAlways = -1;
    static constexpr int kSlowReplyMilliseconds = 1500;
    static constexpr int kManyAppsCount = 5000;
    /// Bigger than the engine's HTTP body cap of 8 MiB.
    static constexpr std::size_t kHugeBodyBytes = 9 * 1024 * 1024;
    /// Levels of nested arrays in a DeepNesting reply: about 400 KB, well inside the body cap.
    static constexpr int kDeepNestingLevels = 200000;
    /// Width and height, in pixels, that the picture-header faults claim.
    static constexpr int kHugePictureSide = 30000;
    /// The long-names mode: three names of 1.5 MiB a list, a reply of 4.5 MiB, under the client's cap.
    static constexpr int kLongNameApps = 3;
    static constexpr std::size_t kLongNameBytes = 1536 * 1024;
    /// The blank-policy mode's paragraph ends.
    static constexpr int kBlankPolicyLines = 20000;
    /// The big-icons mode: as many apps as a list may bring, each icon a flat picture this many pixels a
    /// side.
    static constexpr int kBigIconApps = 100;
    static constexpr int kBigIconSide = 1024;
    /// Where the redirect-link-local mode sends a request.
    static constexpr const char* kLinkLocalAddress = "https://169.254.169.254";

    /// A PNG of `side` x `side` pixels in rows of changing colour: a few kilobytes that decode to megabytes.
    static std::string bigIconPng(int side = kBigIconSide);

    /// A JSON object whose "data" holds `levels` nested arrays.
    static std::string deeplyNestedJson(int levels = kDeepNestingLevels);

private:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType;
    };
    struct FaultEntry {
        StandInFault fault = StandInFault::None;
        int times = kAlways;
    };

    void addRoutes(httplib::Server& server);
    void serve(const httplib::Request& request, httplib::Response& response);
    StandInFault takeFault(const httplib::Request& request);
    void waitWhileHeld();
    Reply answer(const httplib::Request& request, StandInFault fault) const;
    Reply answerList(const httplib::Request& request, StandInFault fault) const;
    Reply answerDown(const httplib::Request& request) const;
    Reply answerPolicy(const httplib::Request& request, StandInFault fault) const;
    Reply answerFile(const std::string& path, StandInFault fault) const;
    std::string addressOf(const std::string& appImage) const;
    StandInMode currentMode() const;
    /// The apps of a list as the current mode shows them.
    std::vector<StandInApp> appsOf(int type, const std::vector<StandInApp>& apps) const;
    /// The first bytes of a picture in a format the game does not use (BMP, GIF or XCF, by the fault)
    /// claiming `side` x `side` pixels; empty for any other fault.
    static std::string foreignPictureHeader(StandInFault format, int side = kHugePictureSide);

    const StandInCatalogue catalogue_;
    /// The big-icons mode's picture, made once.
    const std::string bigIcon_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<int> port_{0};

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, FaultEntry> faults_;
    std::vector<std::string> requests_;
    bool hold_ = false;
    StandInMode mode_ = StandInMode::Normal;
    bool stopping_ = false;
    int held_ = 0;
};

}  // namespace desktop
