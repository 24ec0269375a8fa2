#include "game/web/app_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>

#include "engine/io/user_default.h"
#include "game/framework/data_manager.h"
#include "game/services/yin_si_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/host/recording_host.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture_headers.h"
#include "tests/support/temp_folder.h"

namespace {

using desktop::StandInApp;
using desktop::StandInFault;

const std::string kNewList = "/port/api/appList?type=2";
const std::string kHotList = "/port/api/appList?type=5";
const std::string kExitList = "/port/api/appList?type=1";
const std::string kOwnLink = std::string("market://details?id=") + AppManager::kOwnPackageName;

// Builds one list element. Name and link go in unescaped, so a quote or backslash in them would
// break the JSON. Every element has app_id 1, so tests tell apps apart by name and link.
std::string appJson(const std::string& name, const std::string& link, int recommend = 0) {
    return R"({"app_id":1,"app_name":")" + name + R"(","app_link":")" + link +
           R"(","app_image":"","ac_image1":"","ac_image2":"","is_recommend":)" + std::to_string(recommend) +
           "}";
}

// Wraps the elements in the envelope the manager reads, data then apps. They are joined as raw
// text, which lets a test slip in elements that are no objects, such as 7 or null.
std::string listJson(const std::vector<std::string>& apps) {
    std::string joined;
    for (const std::string& app : apps) joined += (joined.empty() ? "" : ",") + app;
    return R"({"data":{"apps":[)" + joined + "]}}";
}

std::string market(const std::string& package) {
    return "market://details?id=" + package;
}

std::vector<std::string> names(const std::vector<APP_TYPE>& apps) {
    std::vector<std::string> result;
    for (const APP_TYPE& app : apps) result.push_back(app.app_name);
    return result;
}

// Shared helpers for the list and icon tests. Those that count look at all three lists together,
// because the icon requests run across them.
class AppManagerTest : public testing_support::ServicesTest {
protected:
    AppManager* apps() const { return AppManager::getInstance(); }

    // Delivers a reply directly to the list callback, without a request having been made. No tag
    // is therefore on record unless the test adds one itself.
    void hear(const std::string& tag, const std::string& body) {
        apps()->onResponseCallback(nullptr, reply(tag, body).get());
    }

    // Asks in the order new, hot, exit, the same order the launch test expects of the game.
    void requestAllLists() {
        apps()->addXinAppHttp();
        apps()->addHuoBaoAppHttp();
        apps()->addTuiChuAppHttp();
    }

    bool allListsReceived() const { return apps()->isTuiChu && apps()->isXin && apps()->isHuoBao; }

    // Counts entries, not distinct apps: an app that stands in all three lists counts three times,
    // once for each picture it holds.
    int iconsLoaded() const {
        int loaded = 0;
        for (const auto* list : {&apps()->tuichuApps, &apps()->xinApps, &apps()->huobaoApps}) {
            loaded += static_cast<int>(
                std::count_if(list->begin(), list->end(), [](const APP_TYPE& a) { return bool(a.image); }));
        }
        return loaded;
    }

    int iconEntries() const {
        return static_cast<int>(apps()->tuichuApps.size() + apps()->xinApps.size() +
                                apps()->huobaoApps.size());
    }

    // Icon requests out now: tags asked for whose entries have no picture yet.
    int iconsInFlight() const {
        std::set<std::string> waiting;
        const std::pair<const std::vector<APP_TYPE>*, std::string> lists[] = {
            {&apps()->tuichuApps, "tuichu_"}, {&apps()->xinApps, "xin_"}, {&apps()->huobaoApps, "huobao_"}};
        for (const auto& [list, prefix] : lists) {
            for (const APP_TYPE& app : *list) {
                const std::string tag = prefix + app.app_name;
                if (!app.image && AppManager::ishadValueFromVector(apps()->imageRequestTags, tag))
                    waiting.insert(tag);
            }
        }
        return static_cast<int>(waiting.size());
    }

    // Picks the icon requests out of everything sent, in sending order, so a test can compare both
    // the order and the number.
    std::vector<std::string> iconTagsSent() const {
        std::vector<std::string> tags;
        for (const Sent& request : sent) {
            if (request.url.find("/icons/") != std::string::npos) tags.push_back(request.tag);
        }
        return tags;
    }
};

class AppManagerLaunchTest : public AppManagerTest, public ::testing::WithParamInterface<bool> {};

// Nothing goes out to the network before the privacy consent is stored: on a later start the lists are
// asked for at launch, before the splash; on a first start only when the player agrees.
TEST_P(AppManagerLaunchTest, AsksForNewHotAndExitListsOnceTheAgreementIsStored) {
    const bool agreedBefore = GetParam();
    startService();
    if (agreedBefore) agreePrivacy();
    testing_support::RecordingHost host;
    std::vector<std::string> order;
    // Set before the launch so that requests made during it are seen. Each entry is the address
    // from /port onwards, with a suffix for anything out of order: a list asked for too early
    // reads "/port/api/appList?type=2 before consent". An exact match with the plain addresses
    // thus proves the order, the stored consent and that the splash had not yet been shown.
    engine::HttpClient::getInstance().setRequestObserver([&](const std::string& url, const std::string&) {
        if (url.find("/port/api/appList") == std::string::npos) return;
        const bool agreed =
            engine::UserDefault::getInstance().getBoolForKey(YinSiView::kPrivacyAgreedKey, false);
        const bool beforeSplash = host.count("showSplash") == 0;
        order.push_back(url.substr(url.find("/port")) + (agreed ? "" : " before consent") +
                        (beforeSplash ? "" : " after the splash"));
    });
    ASSERT_TRUE(launchGame());
    const std::vector<std::string> lists = {kNewList, kHotList, kExitList};
    if (agreedBefore) {
        EXPECT_EQ(order, lists);
        EXPECT_EQ(host.count("showSplash"), 1);
        // With consent already stored there is no policy view to agree to, so the rest applies to
        // the first start only.
        return;
    }
    runFor(1);
    // The message is evaluated only when the check fails, that is when there is an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(order.empty()) << order.front();
    ASSERT_NE(dynamic_cast<YinSiView*>(MainLayer::getInstance()->getUINode()), nullptr);
    engine::Node* agree = findByPath("yinsi_view/di/agree");
    ASSERT_NE(agree, nullptr);
    // The tap goes to the middle of the button: half its width and height in its own coordinates,
    // converted to world coordinates.
    tap(agree->convertToWorldSpace(
        engine::Vec2(agree->getContentSize().width / 2, agree->getContentSize().height / 2)));
    // Checked with no waiting after the tap, so the requests have to go out as part of handling
    // it. The later check makes sure that the replies cause no further ones.
    EXPECT_EQ(order, lists);
    ASSERT_TRUE(runUntil([this] { return allListsReceived(); }, 5));
    EXPECT_EQ(order, lists) << "asked once each";
}

INSTANTIATE_TEST_SUITE_P(FirstStartAndAgreed, AppManagerLaunchTest, ::testing::Bool());

// Each case sets the installed packages, delivers one reply and looks at what is left. An app is
// dropped when the package in its link is installed, and self_type turns false only when the own
// package is both installed and listed with is_recommend 0.
TEST_F(AppManagerTest, InstalledAppsAreLeftOutAndTheOwnEntrySetsSelfType) {
    struct Case {
        const char* what;
        std::vector<std::string> installed;
        std::vector<std::string> replyApps;
        std::vector<std::string> kept;
        // An empty result can still count as received: if every app was dropped for being
        // installed, the list is done. It is not received when the reply holds no app or only
        // links that are no store links.
        bool received;
        bool selfType;
    };
    // The case with the longer store links shows the cut: details?id=com.a.one&hl=en is compared
    // as com.a.one, which is installed, so A goes and B stays. Without the cut at the ampersand A
    // would be kept.
    const Case cases[] = {
        {"nothing installed",
         {},
         {appJson("A", market("com.a.one")), appJson("B", market("com.b.two"))},
         {"A", "B"},
         true,
         true},
        {"every app installed",
         {"com.a.one", "com.b.two"},
         {appJson("A", market("com.a.one")), appJson("B", market("com.b.two"))},
         {},
         true,
         true},
        {"own package installed, not recommended",
         {AppManager::kOwnPackageName, "com.a.one"},
         {appJson("Own", kOwnLink, 0), appJson("B", market("com.b.two"))},
         {"B"},
         true,
         false},
        {"own package installed, recommended",
         {AppManager::kOwnPackageName},
         {appJson("Own", kOwnLink, 1)},
         {},
         true,
         true},
        {"own package listed but not installed",
         {"com.a.one"},
         {appJson("Own", kOwnLink, 0)},
         {"Own"},
         true,
         true},
        {"package cut before the next query pair",
         {"com.a.one"},
         {appJson("A", "https://play.google.com/store/apps/details?id=com.a.one&hl=en"),
          appJson("B", "https://play.google.com/store/apps/details?id=com.b.two&hl=en")},
         {"B"},
         true,
         true},
        {"link without = compared whole", {"plain-link"}, {appJson("P", "plain-link")}, {}, true, true},
        {"link without = not installed is no store link", {}, {appJson("P", "plain-link")}, {}, false, true},
        {"links that are no store links",
         {},
         {appJson("J", "javascript:alert(1)"), appJson("F", "file:///etc/passwd"),
          appJson("H", "https://evil.example/details?id=com.a.one"), appJson("Q", market("com.a.one&x=<b>"))},
         {},
         false,
         true},
        {"empty apps", {}, {}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the first case that is received would make the manager ignore the
        // replies of all later ones.
        AppManager::reset();
        // Has to come before the reply, because the installed apps are taken out while the reply
        // is being read.
        AppManager::getInstance()->setAppList(c.installed);
        hear(AppManager::kXinTag, listJson(c.replyApps));
        EXPECT_EQ(names(apps()->xinApps), c.kept);
        EXPECT_EQ(apps()->isXin, c.received);
        EXPECT_EQ(apps()->self_type, c.selfType);
    }
}

// Of several entries with the same link the first one stays, so Second is dropped and First keeps
// its place. Once a list is received, another reply neither replaces nor extends it.
TEST_F(AppManagerTest, EqualLinksGiveOneEntryAndALaterReplyIsIgnored) {
    hear(AppManager::kHuoBaoTag,
         listJson({appJson("First", market("com.a.one")), appJson("Second", market("com.a.one")),
                   appJson("Other", market("com.b.two"))}));
    EXPECT_EQ(names(apps()->huobaoApps), (std::vector<std::string>{"First", "Other"}));
    hear(AppManager::kHuoBaoTag, listJson({appJson("Late", market("com.c.three"))}));
    EXPECT_EQ(names(apps()->huobaoApps), (std::vector<std::string>{"First", "Other"}));
}

// Separates two kinds of bad reply. A mistyped member or element costs at most its own entry,
// while a reply without the data and apps structure, or one nested too deeply, is refused as a
// whole.
TEST_F(AppManagerTest, MembersOfTheWrongTypeReadAsMissing) {
    const std::string good = appJson("Good", market("com.a.good"));
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> kept;
        // Whether the reply as a whole could be used, which is not the same as keeping an app: the
        // case with every member mistyped is readable and still keeps none.
        bool readable;
    };
    // The last case puts a good app in front of a member nested 50 arrays deep. Nothing is kept,
    // so the depth check covers the whole reply and does not save what came before the deep part.
    const Case cases[] = {
        {"elements that are no objects", listJson({"7", "\"app\"", "null", "[1]", good}), {"Good"}, true},
        {"every member mistyped: no link, left out",
         listJson({R"({"app_id":"7","app_name":12,"app_link":["market://details?id=com.x.y"],)"
                   R"("app_image":{},"is_recommend":"1"})"}),
         {},
         true},
        {"mistyped name and numbers",
         listJson(
             {R"({"app_id":"7","app_name":12,"app_link":"market://details?id=com.x.y","is_recommend":"1"})"}),
         {""},
         true},
        {"apps is an object", R"({"data":{"apps":{"0":{}}}})", {}, false},
        {"data is an array", R"({"data":[]})", {}, false},
        {"no data", R"({"apps":[]})", {}, false},
        {"top level is an array", "[]", {}, false},
        {"cut off", R"({"data":{"apps":[{"app_id":1,)", {}, false},
        {"not UTF-8", "{\"data\":{\"apps\":[{\"app_name\":\"\xff\xfe\"}]}}", {}, false},
        {"empty body", "", {}, false},
        {"nested 200,000 levels deep", desktop::StandInService::deeplyNestedJson(), {}, false},
        {"apps beside a deep member",
         R"({"data":{"apps":[)" + good + R"(],"x":)" + std::string(50, '[') + std::string(50, ']') + "}}",
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppManager::reset();
        // No request was made here, so its tag is entered by hand; otherwise there would be
        // nothing whose removal could be seen.
        apps()->listRequestTags.push_back(AppManager::kXinTag);
        hear(AppManager::kXinTag, c.body);
        EXPECT_EQ(names(apps()->xinApps), c.kept);
        // An unreadable reply goes the way of a failed request: its tag is dropped and a retry is timed.
        EXPECT_EQ(AppManager::ishadValueFromVector(apps()->listRequestTags, std::string(AppManager::kXinTag)),
                  c.readable);
    }
    // Looks at the values themselves: the text "7" is not converted to the number 7 but leaves
    // app_id at 0, and the text "1" leaves is_recommend false.
    AppManager::reset();
    hear(AppManager::kXinTag,
         listJson(
             {R"({"app_id":"7","app_name":5,"app_link":"market://details?id=com.x.y","is_recommend":"1"})"}));
    ASSERT_EQ(apps()->xinApps.size(), 1u);
    EXPECT_EQ(apps()->xinApps[0].app_id, 0);
    EXPECT_FALSE(apps()->xinApps[0].is_recommend);
}

TEST_F(AppManagerTest, AReplyNestedTooDeepIsLoggedAndTheRetryBringsTheList) {
    startService();
    // The 1 limits the fault to a single reply, so the first request fails and the retry gets the
    // real list: two requests in all.
    service->setFault(kNewList, StandInFault::DeepNesting, 1);
    testing_support::LogCapture log;
    apps()->addXinAppHttp();
    ASSERT_TRUE(runUntil([&] { return apps()->isXin; }, 5));
    EXPECT_EQ(sentTo(kNewList).size(), 2u);
    EXPECT_TRUE(log.containsAll({"[http_xin_app]", "reply refused", "nested deeper than"}));
    EXPECT_EQ(apps()->xinApps.size(), catalogue.lists[2].size());
}

// Asks twice while the reply is held back, then once more after it has come. The two later calls
// must send nothing, the first because a request is out and the second because the list is there.
TEST_F(AppManagerTest, AListStillOutIsNotAskedForAgain) {
    startService();
    service->setHoldReplies(true);
    apps()->addXinAppHttp();
    apps()->addXinAppHttp();
    runFor(0.5);
    EXPECT_EQ(sentTo(kNewList).size(), 1u);
    service->setHoldReplies(false);
    ASSERT_TRUE(runUntil([&] { return apps()->isXin; }, 5));
    apps()->addXinAppHttp();
    EXPECT_EQ(sentTo(kNewList).size(), 1u) << "nor once it is received";
}

// The order of delivery is new, hot, exit. After the first and second reply neither the overall
// flag nor the request node in the scene may be there; the third brings both. The game is built
// first because the node is looked up in its scene.
TEST_F(AppManagerTest, OnlyAllThreeListsTogetherCountAsReceived) {
    buildGame();
    const std::pair<const char*, const char*> replies[] = {{AppManager::kXinTag, "com.a.one"},
                                                           {AppManager::kHuoBaoTag, "com.b.two"},
                                                           {AppManager::kTuiChuTag, "com.c.three"}};
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        hear(replies[i].first, listJson({appJson("App", market(replies[i].second))}));
        const bool all = i + 1 == std::size(replies);
        EXPECT_EQ(apps()->getISAPPQUEST(), all) << i;
        EXPECT_EQ(scene()->getChildByName(AppManager::kRequestNodeName) != nullptr, all) << i;
    }
}

TEST_F(AppManagerTest, ALongListIsCut) {
    startService();
    // Set without a number of replies, unlike the faults that are meant to pass. The list must
    // then come out at exactly the limit, so the surplus is cut off and the reply is not refused.
    service->setFault(kHotList, StandInFault::ManyApps);
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(runUntil([&] { return apps()->isHuoBao; }, 5));
    EXPECT_EQ(apps()->huobaoApps.size(), AppManager::kMaxAppsPerList);
}

// A first try and kMaxListRetries retries are sent, each pause twice as long as the one before:
// with a first pause p the gaps are p, 2p, 4p and so on.
TEST_F(AppManagerTest, FailedListIsRetriedBoundedWithGrowingPauses) {
    startService();
    // Stopping the service leaves its address set, so requests still go out and fail. With no
    // address at all nothing would be sent, which is a separate test.
    service->stop();
    apps()->addXinAppHttp();
    // Long enough for a retry after the last one allowed, had it been sent.
    runFor(100);
    const std::vector<Sent> requests = sentTo(kNewList);
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(1 + AppManager::kMaxListRetries));
    double pause = AppManager::kFirstListRetrySeconds;
    for (std::size_t i = 1; i < requests.size(); ++i, pause *= 2) {
        const double gap = requests[i].atSeconds - requests[i - 1].atSeconds;
        // The small tolerance below covers rounding of the times; the half second above leaves
        // room for a failure to be noticed and for the frame in which the retry is sent.
        EXPECT_GE(gap, pause - 1e-6) << i;
        EXPECT_LT(gap, pause + 0.5) << i;
    }
    EXPECT_FALSE(apps()->isXin);
    // After the last retry the tag is gone too, so the list no longer counts as being asked for.
    EXPECT_TRUE(apps()->listRequestTags.empty());
}

TEST_F(AppManagerTest, ListArrivesWhenTheServiceComesUp) {
    buildGame();
    startService();
    // Remembered because the service has to come back at the address the manager already uses.
    const int port = service->getPort();
    service->stop();
    requestAllLists();
    // Down through the first try and two retries; up again before the third.
    ASSERT_TRUE(
        runUntil([&] { return sentTo(kHotList).size() == 3 && apps()->listRequestTags.empty(); }, 10));
    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(runUntil([&] { return allListsReceived(); }, 10));
    // One first try, two retries while the service was down and the one that succeeded.
    EXPECT_EQ(sentTo(kHotList).size(), 4u);
    EXPECT_EQ(names(apps()->huobaoApps).size(), catalogue.lists[5].size());
    EXPECT_TRUE(AppManager::getInstance()->getISAPPQUEST());
}

// With the replies held, a whole second passes and only one icon has been asked for: the last
// entry of the exit list. This shows both that the ticker waits for an answer and that it starts
// from the end.
TEST_F(AppManagerTest, TickerAsksForOneIconAtATimeFromTheEndOfEachList) {
    buildGame();
    startService();
    requestAllLists();
    ASSERT_TRUE(runUntil([&] { return allListsReceived(); }, 5));
    ASSERT_NE(scene()->getChildByName(AppManager::kRequestNodeName), nullptr);

    service->setHoldReplies(true);
    runFor(1);
    EXPECT_EQ(iconTagsSent(), (std::vector<std::string>{"tuichu_Tiny Train"}));
    service->setHoldReplies(false);

    // Sampled each time the condition is checked. The expected 1 rules out two requests at once,
    // and also rules out that the measurement saw none at all.
    int mostInFlight = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            mostInFlight = std::max(mostInFlight, iconsInFlight());
            return iconsLoaded() == iconEntries();
        },
        20));
    EXPECT_EQ(mostInFlight, 1);

    std::vector<std::string> expected;
    // Icons go through the exit list first, then the new and the hot one, which differs from the
    // order in which the lists were requested. Within each list the catalogue is walked backwards.
    const std::pair<int, std::string> lists[] = {{1, "tuichu_"}, {2, "xin_"}, {5, "huobao_"}};
    for (const auto& [type, prefix] : lists) {
        const std::vector<StandInApp>& apps = catalogue.lists[type];
        for (auto app = apps.rbegin(); app != apps.rend(); ++app) expected.push_back(prefix + app->appName);
    }
    EXPECT_EQ(iconTagsSent(), expected);
    // Gives the ticker another second after the last picture, in which a repeated request would
    // show up.
    runFor(1);
    EXPECT_EQ(iconTagsSent().size(), expected.size()) << "nothing is asked for twice";
}

class AppManagerIconFaultTest : public AppManagerTest, public ::testing::WithParamInterface<StandInFault> {};

// One icon address fails for good while all others work. Every other picture must still arrive,
// and the failing one is tried kMaxIconFailures times for each entry and then given up.
TEST_P(AppManagerIconFaultTest, FailingIconsHoldNothingUpAndWaitLongerEachTime) {
    buildGame();
    startService();
    service->setFault("/icons/tiny_train.png", GetParam());
    requestAllLists();
    ASSERT_TRUE(runUntil([&] { return allListsReceived(); }, 5));
    runFor(30);
    const int failingEntries = 3;  // Tiny Train is in every list
    EXPECT_EQ(iconsLoaded(), iconEntries() - failingEntries);
    const std::vector<Sent> tries = sentTo("/icons/tiny_train.png");
    EXPECT_EQ(tries.size(), static_cast<std::size_t>(failingEntries * AppManager::kMaxIconFailures));
    std::vector<double> exitListTries;
    // All three lists ask for the same address, so the tries are told apart by tag; mixed
    // together, their gaps would say nothing about the pauses.
    for (const Sent& attempt : tries) {
        if (attempt.tag == "tuichu_Tiny Train") exitListTries.push_back(attempt.atSeconds);
    }
    double pause = AppManager::kFirstIconRetrySeconds;
    for (std::size_t i = 1; i < exitListTries.size(); ++i, pause *= 2) {
        // Only a lower bound is checked, unlike for the lists: a retry whose pause is over may
        // still have to wait for its turn behind another icon.
        EXPECT_GE(exitListTries[i] - exitListTries[i - 1], pause - 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ServerErrorNoPictureHugeBody, AppManagerIconFaultTest,
                         ::testing::Values(StandInFault::ServerError, StandInFault::Undecodable,
                                           StandInFault::HugeBody));

class AppManagerForeignPictureTest : public AppManagerTest,
                                     public ::testing::WithParamInterface<StandInFault> {};

TEST_P(AppManagerForeignPictureTest, AHugePictureInAnotherFormatIsRefusedUndecodedAndTheIconComesLater) {
    buildGame();
    startService();
    // Only the first reply carries the foreign header. Of the three entries with this icon one is
    // refused and asks again, which makes four requests.
    service->setFault("/icons/tiny_train.png", GetParam(), 1);
    requestAllLists();
    ASSERT_TRUE(runUntil([&] { return allListsReceived(); }, 5));
    // Started before the pictures are waited for, so that the refusal is caught in it.
    testing_support::LogCapture log;
    ASSERT_TRUE(runUntil([&] { return iconsLoaded() == iconEntries(); }, 20));
    EXPECT_TRUE(log.contains("not a PNG or JPEG picture"));
    EXPECT_EQ(sentTo("/icons/tiny_train.png").size(), 4u) << "three lists, and once more after the refusal";
}

INSTANTIATE_TEST_SUITE_P(BmpGifXcf, AppManagerForeignPictureTest,
                         ::testing::Values(StandInFault::BmpHeader, StandInFault::GifHeader,
                                           StandInFault::XcfHeader));

// A PNG of `width` x `height` pixels padded with zero bytes to `bytes` in all (0: not padded).
std::string iconPng(const testing_support::TempFolder& folder, int width, int height, std::size_t bytes = 0) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    EXPECT_TRUE(image->initEmpty(width, height));
    // Each call overwrites the same file. That does no harm, since the bytes are read back before
    // the function returns.
    const std::string path = folder / "icon.png";
    EXPECT_TRUE(image->saveToFile(path));
    std::string png = testing_support::readBytes(path);
    // Only ever lengthens the file; a size below that of the picture leaves it whole. The zero
    // bytes follow the end of the PNG data, so the picture still decodes and only the body size
    // changes.
    if (bytes > png.size()) png.resize(bytes, '\0');
    return png;
}

TEST_F(AppManagerTest, IconsUpToTheLimitsAreTakenAndNoneBeyond) {
    using Headers = testing_support::PictureHeaders;
    // Used for headers that announce a huge picture, to show that such a reply is turned down
    // without the test having to supply its pixels.
    constexpr std::uint32_t kHugeSide = 30000;
    const int side = AppManager::kMaxIconSidePixels;
    const std::size_t bytes = AppManager::kMaxIconBytes;
    struct Case {
        const char* what;
        std::string body;
        bool taken;
    };
    // Each limit is tried at its exact value and one step past it. The cases one pixel too wide or
    // too high are only one pixel across the other way, so it is the side that is limited and not
    // the area.
    const Case cases[] = {
        {"the largest side", iconPng(folder(), side, side), true},
        {"one pixel wider", iconPng(folder(), side + 1, 1), false},
        {"one pixel higher", iconPng(folder(), 1, side + 1), false},
        {"exactly the largest body", iconPng(folder(), 2, 2, bytes), true},
        {"one byte more", iconPng(folder(), 2, 2, bytes + 1), false},
        {"a PNG header of 30000 pixels a side", Headers::png(kHugeSide), false},
        {"a JPEG header of 30000 pixels a side", Headers::jpeg(kHugeSide), false},
        {"a BMP header", Headers::bmp(kHugeSide), false},
        {"a GIF header", Headers::gif(kHugeSide), false},
        {"an XCF header", Headers::xcf(kHugeSide), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppManager::reset();
        // The list must be there before the picture: the picture's tag is matched to an entry,
        // here the prefix tuichu_ and the name A.
        hear(AppManager::kTuiChuTag, listJson({appJson("A", market("com.a.one"))}));
        apps()->onResponseCallbackApp(nullptr, reply("tuichu_A", c.body).get());
        EXPECT_EQ(bool(apps()->tuichuApps.at(0).image), c.taken);
    }
}

// A big icon is kept at the size it is drawn, in proportion; all icons together stay within their budget,
// and one past it is left out for the run without holding the others up.
TEST_F(AppManagerTest, IconsAreKeptAtTheirDrawnSizeAndWithinOneBudget) {
    const int kept = AppManager::kIconSidePixels;
    struct Case {
        int width;
        int height;
        int keptWidth;
        int keptHeight;
    };
    // The longer side shrinks to kept and the other follows, so 1024 x 512 becomes kept x kept /
    // 2. For 300 x 1000 the multiplication comes first, because 300 / 1000 in whole numbers is 0.
    // The 64 x 32 picture stays as it is: small icons are not enlarged.
    const Case cases[] = {
        {1024, 1024, kept, kept},
        {1024, 512, kept, kept / 2},
        {300, 1000, kept * 300 / 1000, kept},
        {kept, kept, kept, kept},
        {64, 32, 64, 32},
    };
    for (const Case& c : cases) {
        AppManager::reset();
        hear(AppManager::kTuiChuTag, listJson({appJson("A", market("com.a.one"))}));
        apps()->onResponseCallbackApp(nullptr, reply("tuichu_A", iconPng(folder(), c.width, c.height)).get());
        const engine::RefPtr<engine::Image>& image = apps()->tuichuApps.at(0).image;
        ASSERT_TRUE(image) << c.width << "x" << c.height;
        EXPECT_EQ(image->getWidth(), c.keptWidth) << c.width << "x" << c.height;
        EXPECT_EQ(image->getHeight(), c.keptHeight) << c.width << "x" << c.height;
    }

    AppManager::reset();
    std::vector<std::string> many;
    // The budget counts decoded pixels at the kept size, not the bytes received. Each 1024 x 1024
    // picture below shrinks to kept x kept and so costs exactly this much.
    const std::size_t perIcon = static_cast<std::size_t>(kept) * kept * engine::Image::kBytesPerPixel;
    const std::size_t fit = AppManager::kIconBudgetBytes / perIcon;
    // Runs up to and including fit, which makes one app more than the budget can hold.
    for (std::size_t i = 0; i <= fit; ++i)
        many.push_back(appJson("A" + std::to_string(i), market("com.a.n" + std::to_string(i))));
    // Guards the test itself: if the three lists could not take fit + 1 apps, the budget would
    // never be reached and the checks below would prove nothing.
    ASSERT_LE(fit + 1, AppManager::kMaxAppsPerList * 3) << "three full lists reach past the budget";
    const std::string big = iconPng(folder(), 1024, 1024);
    testing_support::LogCapture log;
    // Runs on across the three lists, so each list takes up where the last one stopped and no app
    // is handed out twice.
    std::size_t given = 0;
    for (const char* tag : {AppManager::kTuiChuTag, AppManager::kXinTag, AppManager::kHuoBaoTag}) {
        std::vector<std::string> part;
        for (std::size_t i = 0; i < AppManager::kMaxAppsPerList && given < many.size(); ++i)
            part.push_back(many[given++]);
        hear(tag, listJson(part));
    }
    std::size_t shown = 0;
    for (const auto* list : {&apps()->tuichuApps, &apps()->xinApps, &apps()->huobaoApps}) {
        const std::string prefix = list == &apps()->tuichuApps ? "tuichu_"
                                   : list == &apps()->xinApps  ? "xin_"
                                                               : "huobao_";
        for (const APP_TYPE& app : *list)
            apps()->onResponseCallbackApp(nullptr, reply(prefix + app.app_name, big).get());
        for (const APP_TYPE& app : *list) shown += app.image ? 1 : 0;
    }
    // As given is fit + 1 here, exactly one icon must be missing, and the check of the log expects
    // the line that says so.
    EXPECT_EQ(shown, std::min(fit, given));
    EXPECT_LE(apps()->getIconBytes(), AppManager::kIconBudgetBytes);
    EXPECT_EQ(fit < given, log.contains("not kept"));
}

TEST_F(AppManagerTest, IconAddressesOffTheServiceHostsAreNeverFetched) {
    buildGame();
    const std::string foreign[] = {"https://elsewhere.example/icon.png", "http://192.0.2.7/icon.png",
                                   "file:///etc/passwd", "http://user@127.0.0.1/icons/x.png", ""};
    int id = 900;
    for (const std::string& address : foreign) {
        // Added at the end of the exit list, where the ticker begins. If a refused address held up
        // the queue, no other icon would ever arrive. The running id keeps names and packages
        // distinct, so no entry is dropped as a duplicate.
        catalogue.lists[1].push_back({id, "Foreign " + std::to_string(id),
                                      market("com.foreign.app" + std::to_string(id)), address, 0});
        ++id;
    }
    testing_support::LogCapture log;
    startService();
    requestAllLists();
    ASSERT_TRUE(runUntil([&] { return allListsReceived(); }, 5));
    // The 5 is the number of addresses added above; their entries stay in the list without a
    // picture.
    ASSERT_TRUE(runUntil([&] { return iconsLoaded() == iconEntries() - 5; }, 20));
    for (const Sent& request : sent) {
        EXPECT_EQ(request.url.find("127.0.0.1:" + std::to_string(service->getPort())), 7u) << request.url;
    }
    EXPECT_TRUE(log.contains("icon address refused"));
}

TEST_F(AppManagerTest, ViewsAskForIconsWithinTheListAndOnlyOnce) {
    startService();
    hear(AppManager::kTuiChuTag,
         listJson({R"({"app_id":1,"app_name":"A","app_link":"market://details?id=com.a.one","app_image":")" +
                   service->getBaseAddress() + R"(/icons/star_vet.png"})"}));
    // The list has a single entry, so 0 is the only valid index; these are one below, one past the
    // end and one far past it.
    for (int index : {-1, 1, 7}) apps()->addPngHttp2(index);
    EXPECT_TRUE(sent.empty());
    apps()->addPngHttp2(0);
    apps()->addPngHttp2(0);
    // Both calls are over and only one request is out, so the second was stopped while the first
    // was waiting. The call after the picture has arrived must be stopped as well.
    EXPECT_EQ(sent.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return bool(apps()->tuichuApps[0].image); }, 5));
    apps()->addPngHttp2(0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(apps()->tuichuApps[0].image->getWidth(), 180);
}

// Checks the drawn badge positions for several list lengths and seeds. Six positions at least 2
// apart need 11 entries or more (0, 2, 4, 6, 8, 10), so spacing can be demanded of long lists
// only.
TEST_F(AppManagerTest, HotListBadgesAreDrawnAndSpacedForLongLists) {
    for (int size : {0, 1, 14, 15, 40}) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("size " + std::to_string(size) + " seed " + std::to_string(seed));
            AppManager::reset();
            // Seeded before the reply, so that a failing draw can be repeated from the size and
            // seed named in the trace.
            engine::Random::getInstance().seed(seed);
            std::vector<std::string> elements;
            for (int i = 0; i < size; ++i)
                elements.push_back(appJson("H" + std::to_string(i), market("com.h.n" + std::to_string(i))));
            hear(AppManager::kHuoBaoTag, listJson(elements));
            const int* badges = apps()->Bottom_New;
            EXPECT_GE(apps()->newBadgeRow, 0);
            EXPECT_LT(apps()->newBadgeRow, AppManager::kBadgeRows);
            if (size == 0) {
                // With no apps there is nothing to draw from and the preset values stay. The range
                // covers elements 1 to 5; element 0 is left out of the comparison.
                EXPECT_EQ(std::vector<int>(badges + 1, badges + 6), (std::vector<int>{6, 10, 20, 30, 40}));
                continue;
            }
            if (size < AppManager::kBadgeSpacingMinApps) {
                // In a short list the first badge is only held below kBadgeRows, so it may lie
                // past the end of the list; the other five must be valid indices.
                EXPECT_LT(badges[0], AppManager::kBadgeRows);
                for (int i = 1; i < 6; ++i) EXPECT_LT(badges[i], size);
                continue;
            }
            for (int i = 0; i < 6; ++i) EXPECT_LT(badges[i], size);
            // A difference of at least 2 also means that the positions are left in ascending
            // order.
            for (int i = 1; i < 6; ++i) EXPECT_GE(badges[i] - badges[i - 1], 2);
        }
    }
}

// The method sorts Bottom_New in place and then reports the first pair that is too close. An equal
// pair names its first position, so 5, 5 gives 0; a pair one apart names its second, so 4, 5 gives
// 1 and 8, 9 at the end gives 5. If all are 2 or more apart, the result is kBadgesApart.
TEST_F(AppManagerTest, NotGoodIndexSortsAndNamesTheIndexToRedraw) {
    struct Case {
        std::array<int, 6> values;
        int index;
    };
    const Case cases[] = {
        {{1, 6, 10, 20, 30, 40}, AppManager::kBadgesApart},
        {{40, 30, 20, 10, 6, 1}, AppManager::kBadgesApart},
        {{5, 5, 10, 20, 30, 40}, 0},
        {{4, 5, 10, 20, 30, 40}, 1},
        {{0, 2, 3, 20, 30, 40}, 2},
        {{0, 2, 4, 6, 8, 9}, 5},
    };
    for (const Case& c : cases) {
        std::copy(c.values.begin(), c.values.end(), apps()->Bottom_New);
        EXPECT_EQ(apps()->getNotGoodIndex(), c.index);
        EXPECT_TRUE(std::is_sorted(std::begin(apps()->Bottom_New), std::end(apps()->Bottom_New)));
    }
}

// The name starts after the first equals sign and ends before the next ampersand. Later equals
// signs belong to it, so a=b=c gives b=c, and a link without one is returned whole.
TEST_F(AppManagerTest, PackageNameOfALink) {
    const std::pair<std::string, std::string> cases[] = {
        {"market://details?id=com.a.b", "com.a.b"},
        {"https://play.google.com/store/apps/details?id=com.a.b&hl=en", "com.a.b"},
        {"com.a.b", "com.a.b"},
        {"x=", ""},
        {"a=b=c", "b=c"},
    };
    for (const auto& [link, package] : cases) EXPECT_EQ(AppManager::getPackageName(link), package) << link;
}

TEST_F(AppManagerTest, DownloadStatisticsGoToTheService) {
    startService();
    // A negative id shows that the number reaches the address unchanged, sign included.
    addTongJi(-3);
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(service->countRequests("/port/api/appDown?app_id=-3"), 1);
    EXPECT_EQ(sent.at(0).tag, "");
}

// The service is not started, so there is no address to send to. The lists must not be marked as
// asked for either, since nothing is on its way.
TEST_F(AppManagerTest, NoServiceAddressSendsNothing) {
    requestAllLists();
    addTongJi(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(apps()->listRequestTags.empty());
}

// Changing the vector that was passed in, or the one handed out, must not reach the stored list:
// com.x.three never appears in it, and clearing the copy leaves both packages in place.
TEST_F(AppManagerTest, TheInstalledListIsCopiedInAndOut) {
    EXPECT_TRUE(apps()->getAppList().empty());
    std::vector<std::string> packages = DataManager::getStringVector("com.x.one,com.x.two", ",");
    apps()->setAppList(packages);
    packages.push_back("com.x.three");
    std::vector<std::string> copy = apps()->getAppList();
    copy.clear();
    EXPECT_EQ(apps()->getAppList(), (std::vector<std::string>{"com.x.one", "com.x.two"}));

    apps()->setAppList(DataManager::getStringVector("", ","));
    EXPECT_TRUE(apps()->getAppList().empty());
}

}  // namespace
