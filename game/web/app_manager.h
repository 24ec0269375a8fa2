#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "game/base/singleton.h"
#include "game/web/app_type.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
}  // namespace engine

/// The promoted-app service: fetches the exit, new and hot lists of the maker's other apps once a run,
/// leaves out the apps already installed, and downloads their icons one after another. Every reply is
/// untrusted: members of the wrong type read as missing, links that are no store links and icon addresses
/// off the service's hosts are never used, and failed requests are retried a bounded number of times.
class AppManager : public Singleton<AppManager> {
public:
    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;
    virtual ~AppManager();

    /// Whether the more-apps panel has not been closed yet in this run.
    virtual bool getisFirst();
    virtual void setisFirst(bool first);
    /// All three promoted-app lists have been received.
    virtual bool getISAPPQUEST() const { return isAppQuest_; }
    virtual void setISAPPQUEST(bool value) { isAppQuest_ = value; }
    /// Package names installed on the device, as the host reported them (a copy); the lists leave them out.
    virtual std::vector<std::string> getAppList() const { return appList_; }
    virtual void setAppList(const std::vector<std::string>& value);

    /// Sends the exit-list request (type 1), unless it is pending or received.
    void addTuiChuAppHttp();
    /// Sends the new-list request (type 2), unless it is pending or received.
    void addXinAppHttp();
    /// Sends the hot-list request (type 5), unless it is pending or received.
    void addHuoBaoAppHttp();
    /// Handles a list reply: keeps the apps that are not installed, then starts the icon ticker when due.
    void onResponseCallback(engine::HttpClient* client, engine::HttpResponse* response);

    /// Requests the icon of the exit-list entry at `index` (-1 or out of range: nothing).
    void addPngHttp2(int index);
    /// Requests the icon of the new-list entry at `index`.
    void addPngHttp(int index);
    /// Requests the icon of the hot-list entry at `index`.
    void addPngHttp3(int index);
    /// Handles an icon reply: one decoded image for every entry of that tag still without one.
    void onResponseCallbackApp(engine::HttpClient* client, engine::HttpResponse* response);

    /// Sorts Bottom_New and answers the index to redraw for the first pair closer than 2, or 666.
    int getNotGoodIndex();

    /// Whether the vector holds the value: strings by equal text, apps by equal app_link.
    template <class T>
    static bool ishadValueFromVector(const std::vector<T>& values, const T& value) {
        return std::any_of(values.begin(), values.end(),
                           [&](const T& held) { return isSameValue(held, value); });
    }

    /// The package an app link names: the text after its first "=" up to the next "&" (the whole link when
    /// it holds no "=").
    static std::string getPackageName(const std::string& link);

    bool isTuiChu = false;  ///< the exit list has been received
    bool isXin = false;     ///< the new list has been received
    bool isHuoBao = false;  ///< the hot list has been received
    int newBadgeRow = 0;    ///< row of the more-apps panel's badge table for the new list
    int Bottom_New[6] = {1, 6, 10, 20, 30, 40};  ///< hot-list indices with the "new" badge
    std::vector<APP_TYPE> tuichuApps;            ///< the exit list
    std::vector<APP_TYPE> xinApps;               ///< the new list
    std::vector<APP_TYPE> huobaoApps;            ///< the hot list
    bool self_type = true;                       ///< is_recommend of the game's own entry
    std::vector<std::string> imageRequestTags;   ///< icon requests sent and not failed
    std::vector<std::string> listRequestTags;    ///< list requests sent and not failed
    bool isFirst = true;                         ///< the more-apps panel has not been closed yet

    static constexpr const char* kTuiChuTag = "http_tuichu_app";
    static constexpr const char* kXinTag = "http_xin_app";
    static constexpr const char* kHuoBaoTag = "http_huobao_app";
    static constexpr const char* kListPath = "/port/api/appList?type=";
    static constexpr const char* kDownPath = "/port/api/appDown?app_id=";
    /// The game's own package: its entry in a list tells self_type.
    static constexpr const char* kOwnPackageName = "com.moxwell.Quillomere.tervano";
    static constexpr const char* kRequestNodeName = "http_request_node";
    /// Pause between two icon ticks, seconds.
    static constexpr double kIconTickSeconds = 0.02;
    /// Entries of Bottom_New; rows of the more-apps panel's badge table.
    static constexpr int kBadgeCount = 6;
    static constexpr int kBadgeRows = 6;
    /// Hot lists at least this long get badge indices at least 2 apart.
    static constexpr int kBadgeSpacingMinApps = 15;
    static constexpr int kBadgeMinGap = 2;
    /// What getNotGoodIndex answers when no two badges are too close.
    static constexpr int kBadgesApart = 666;
    /// A failed list is sent again kMaxListRetries times at most, after 1, 2, 4 ... seconds.
    static constexpr int kMaxListRetries = 5;
    static constexpr double kFirstListRetrySeconds = 1;
    /// Apps read from one reply at most.
    static constexpr std::size_t kMaxAppsPerList = 100;
    /// A failed icon waits 1, 2, 4 ... seconds before it may be asked again, and is given up for the run
    /// after kMaxIconFailures failures.
    static constexpr int kMaxIconFailures = 4;
    static constexpr double kFirstIconRetrySeconds = 1;
    /// Largest icon body and picture side taken, bytes and pixels.
    static constexpr std::size_t kMaxIconBytes = 1024 * 1024;
    static constexpr int kMaxIconSidePixels = 1024;
    /// Side an icon is kept at, pixels: about the most a frame shows of it on a large phone.
    static constexpr int kIconSidePixels = 256;
    /// What all kept icons may take together, bytes: 256 icons at their kept size; the icons of three full
    /// lists that arrive past it show their names alone.
    static constexpr std::size_t kIconBudgetBytes = 64 * 1024 * 1024;
    /// Bytes the kept icons take.
    std::size_t getIconBytes() const { return iconBytes_; }

private:
    /// How the three lists differ: the query type, the request tag, the icon tag prefix, where they go.
    struct ListKind {
        int type;
        const char* tag;
        const char* iconPrefix;
        const char* logName;
        bool AppManager::*received;
        std::vector<APP_TYPE> AppManager::*apps;
    };
    /// What went wrong with one icon tag so far.
    struct IconState {
        int failures = 0;
        double retryAtSeconds = 0;
        bool refused = false;
    };
    static const std::array<ListKind, 3> kLists;

    friend class Singleton<AppManager>;
    AppManager();

    static bool isSameValue(const std::string& a, const std::string& b) { return a == b; }
    static bool isSameValue(const APP_TYPE& a, const APP_TYPE& b) { return a.app_link == b.app_link; }
    static const ListKind* findList(const std::string& tag);

    void sendList(const ListKind& list);
    void onListFailed(const ListKind& list, const std::string& why);
    bool readList(const ListKind& list, const std::vector<char>& body, std::string& why);
    void addApp(const ListKind& list, APP_TYPE app);
    void drawHotBadges();
    void startIconTickerWhenDue();
    void onIconTick();
    void requestIcon(const ListKind& list, int index);
    bool isIconWaiting(const std::string& tag) const;
    void onIconFailed(const std::string& tag, const std::string& why);

    bool isAppQuest_ = false;
    std::size_t iconBytes_ = 0;
    std::vector<std::string> appList_;
    std::map<int, int> listFailures_;
    std::map<std::string, IconState> iconStates_;
    engine::RefPtr<engine::Node> tickerNode_;
    /// The target the list retries are timed on; its end cancels them.
    engine::RefPtr<engine::Node> retryNode_;
    /// Replies to requests of a service that has been reset are dropped unheard.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Sends the download statistics of one app (no tag, reply ignored).
void addTongJi(int appId);
