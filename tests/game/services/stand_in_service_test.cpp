#include "desktop/stand_in_service.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/net/http_client.h"
#include "engine/render/image.h"
#include "tests/game/services/service_fetch.h"

namespace {

using desktop::StandInApp;
using desktop::StandInCatalogue;
using desktop::StandInFault;
using desktop::StandInService;
using testing_support::fetch;
using testing_support::Fetched;

const std::string kNewList = "/port/api/appList?type=2";
const std::string kHotList = "/port/api/appList?type=5";
const std::string kExitList = "/port/api/appList?type=1";
const std::string kPolicy = "/port/api/protocal?p_type=1";
const std::string kIcon = "/icons/puddle_pets.png";

// A decoder that reports success is not enough here; the image must also call itself valid. Bytes
// that do not decode give false, so callers can use this for the bad icons too.
bool decodesAsPicture(const std::string& bytes) {
    const engine::RefPtr<engine::Image> image(engine::Image::createHeld());
    return image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) &&
           image->isValid();
}

class StandInServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client is one instance for the whole process, so it is reset on both sides of a
        // test.
        engine::HttpClient::getInstance().reset();
        std::optional<StandInCatalogue> catalogue = StandInCatalogue::load(BRIMLOWE_RESOURCE_DIR);
        // A fatal failure in SetUp makes gtest skip the test body, so tests may use catalogue_ and
        // service_ without checking them.
        ASSERT_TRUE(catalogue.has_value());
        catalogue_ = *catalogue;
        service_ = std::make_unique<StandInService>(catalogue_);
        ASSERT_TRUE(service_->start());
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early; service_ may then still be null, and reset
        // on a null pointer does nothing.
        service_.reset();
        engine::HttpClient::getInstance().reset();
    }

    // The target must begin with a slash because it is appended to the base address as it is.
    Fetched get(const std::string& target) { return fetch(service_->getBaseAddress() + target); }

    // A parse failure is kept inside the returned document. Check HasParseError before indexing
    // any body that may be spoiled, since a document that failed to parse has no members to look
    // up.
    static rapidjson::Document parse(const std::string& body) {
        rapidjson::Document document;
        document.Parse(body.c_str(), body.size());
        return document;
    }

    // Declared before service_, so it is also destroyed after it. Tests read their expected values
    // from here, which lets the resource lists change without touching the tests.
    StandInCatalogue catalogue_;
    std::unique_ptr<StandInService> service_;
};

TEST_F(StandInServiceTest, BuiltCatalogueHoldsThreeListsPolicyAndAnIconPerApp) {
    for (int type : {1, 2, 5}) {
        // The count comes first because lists[type] would add an empty list for a missing type.
        // The same goes for the files lookup below.
        ASSERT_TRUE(catalogue_.lists.count(type)) << type;
        EXPECT_FALSE(catalogue_.lists[type].empty()) << type;
        for (const StandInApp& app : catalogue_.lists[type]) {
            ASSERT_TRUE(catalogue_.files.count(app.appImage)) << app.appName;
            EXPECT_TRUE(decodesAsPicture(catalogue_.files[app.appImage])) << app.appName;
        }
    }
    for (const char* piece : {"</p>", "<br/>", "&nbsp;", "<b>"}) {
        EXPECT_NE(catalogue_.policyHtml.find(piece), std::string::npos) << piece;
    }
}

TEST_F(StandInServiceTest, ListReplyHasTheWireShapeAndIconsOnThisServer) {
    const Fetched reply = get(kHotList);
    ASSERT_TRUE(reply.succeeded) << reply.errorText;
    const rapidjson::Document document = parse(reply.body);
    ASSERT_TRUE(document.IsObject());
    const rapidjson::Value& apps = document["data"]["apps"];
    ASSERT_TRUE(apps.IsArray());
    // Fatal, because the loop uses one index for both arrays and a longer reply would read past
    // the end of the catalogue list.
    ASSERT_EQ(apps.Size(), catalogue_.lists[5].size());
    for (rapidjson::SizeType i = 0; i < apps.Size(); ++i) {
        const rapidjson::Value& app = apps[i];
        EXPECT_TRUE(app["app_id"].IsInt());
        EXPECT_TRUE(app["is_recommend"].IsInt());
        for (const char* text : {"app_name", "app_link", "app_image", "ac_image1", "ac_image2"}) {
            EXPECT_TRUE(app[text].IsString()) << text;
        }
        // The order counts as well as the content: entry i of the reply must be entry i of the
        // list.
        EXPECT_EQ(app["app_name"].GetString(), catalogue_.lists[5][i].appName);
        const std::string image = app["app_image"].GetString();
        // rfind with position 0 can match only at the very start, so 0 means the text begins with
        // this prefix. The same prefix further along would give npos.
        EXPECT_EQ(image.rfind(service_->getBaseAddress() + "/icons/", 0), 0u) << image;
        // The image address already holds the base address, so it goes to fetch as it stands and
        // not through get.
        EXPECT_TRUE(decodesAsPicture(fetch(image).body)) << image;
    }
}

TEST_F(StandInServiceTest, PolicyDownloadsAndUnknownAddresses) {
    const Fetched policy = get(kPolicy);
    ASSERT_TRUE(policy.succeeded);
    const rapidjson::Document document = parse(policy.body);
    ASSERT_TRUE(document["data"]["p_content"].IsString());
    // GetString returns a char pointer, but the other side is a std::string, so the text is
    // compared and not the addresses.
    EXPECT_EQ(document["data"]["p_content"].GetString(), catalogue_.policyHtml);

    struct Case {
        std::string target;
        long status;
    };
    // A known path with a parameter it cannot use answers 400, and a path or file that does not
    // exist answers 404. So type=3 gives 400, while an unknown icon gives 404.
    const Case cases[] = {
        {"/port/api/appDown?app_id=101", 200}, {"/port/api/appDown?app_id=x", 400},
        {"/port/api/appList?type=3", 400},     {"/port/api/protocal?p_type=2", 400},
        {"/icons/nothing.png", 404},           {"/somewhere/else", 404},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.target).statusCode, c.status) << c.target;
}

TEST_F(StandInServiceTest, FaultsSpoilTheRepliesOfOneAddress) {
    struct Case {
        std::string target;
        StandInFault fault;
        // An ASSERT in one of these functions leaves only that function. The loop below still goes
        // on to clear the fault.
        std::function<void(const Fetched&)> check;
    };
    const Case cases[] = {
        {kNewList, StandInFault::ServerError,
         [](const Fetched& f) {
             EXPECT_FALSE(f.succeeded);
             EXPECT_EQ(f.statusCode, 500);
         }},
        {kNewList, StandInFault::InvalidJson,
         [](const Fetched& f) {
             // Success speaks for the transfer and the status alone. A body that is not JSON still
             // arrives as succeeded, so the reader of the body has to find the damage.
             EXPECT_TRUE(f.succeeded);
             EXPECT_TRUE(parse(f.body).HasParseError());
         }},
        {kNewList, StandInFault::WrongTypes,
         [](const Fetched& f) {
             const rapidjson::Document d = parse(f.body);
             const rapidjson::Value& apps = d["data"]["apps"];
             // The four entries differ in how they are wrong: a string, a number, an object whose
             // fields have the wrong types, and an object with an integer id. The size is fatal
             // because the lines below index up to 3.
             ASSERT_EQ(apps.Size(), 4u);
             EXPECT_TRUE(apps[0].IsString());
             EXPECT_TRUE(apps[1].IsInt());
             EXPECT_TRUE(apps[2]["app_id"].IsString());
             EXPECT_TRUE(apps[2]["app_name"].IsInt());
             EXPECT_TRUE(apps[2]["app_link"].IsArray());
             EXPECT_TRUE(apps[3]["app_id"].IsInt());
         }},
        {kNewList, StandInFault::ManyApps,
         [](const Fetched& f) {
             const rapidjson::Document d = parse(f.body);
             EXPECT_EQ(d["data"]["apps"].Size(),
                       static_cast<rapidjson::SizeType>(StandInService::kManyAppsCount));
         }},
        {kNewList, StandInFault::HugeBody,
         [](const Fetched& f) {
             // The client gives up on the body by itself, so this shows as a failed fetch with a
             // reason, not as a long reply.
             EXPECT_FALSE(f.succeeded);
             EXPECT_NE(f.errorText.find("body larger"), std::string::npos) << f.errorText;
         }},
        {kPolicy, StandInFault::WrongTypes,
         [](const Fetched& f) { EXPECT_TRUE(parse(f.body)["data"]["p_content"].IsInt()); }},
        {kIcon, StandInFault::Undecodable,
         [](const Fetched& f) {
             EXPECT_TRUE(f.succeeded);
             EXPECT_FALSE(decodesAsPicture(f.body));
         }},
    };
    for (const Case& c : cases) {
        // The checks run inside lambdas, where a failure would not tell which row it belongs to;
        // the trace adds the target and the fault number.
        SCOPED_TRACE(c.target + " fault " + std::to_string(static_cast<int>(c.fault)));
        service_->setFault(c.target, c.fault);
        c.check(get(c.target));
        // kHotList is not the target of any row, so it must answer well while the fault is on.
        EXPECT_TRUE(get(kHotList).succeeded) << "other addresses are not spoiled";
        // Five rows share kNewList, so a fault left on would reach the next row. The fetch after
        // it proves that clearing works at once.
        service_->setFault(c.target, StandInFault::None);
        EXPECT_TRUE(get(c.target).succeeded);
    }
}

TEST_F(StandInServiceTest, CountedFaultWearsOff) {
    // With a count of 2 the first and second replies are spoiled and the third is good. The
    // request count is 3 because spoiled requests are recorded too.
    service_->setFault(kExitList, StandInFault::ServerError, 2);
    EXPECT_FALSE(get(kExitList).succeeded);
    EXPECT_FALSE(get(kExitList).succeeded);
    EXPECT_TRUE(get(kExitList).succeeded);
    EXPECT_EQ(service_->countRequests(kExitList), 3);
}

TEST_F(StandInServiceTest, HeldRepliesWaitUntilReleased) {
    service_->setHoldReplies(true);
    Fetched fetched;
    // get hands back a finished reply, which a held one cannot give, so this request is built and
    // sent by hand.
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(service_->getBaseAddress() + kPolicy);
    request->setCallback([&fetched](engine::HttpClient*, engine::HttpResponse* response) {
        fetched.answered = true;
        fetched.succeeded = response->isSucceed();
    });
    engine::HttpClient::getInstance().send(request);
    // Waiting until the service holds the request proves that it arrived. Without this, the
    // missing answer below could just mean that the request was still on its way.
    ASSERT_TRUE(testing_support::pumpHttpUntil([this] { return service_->getHeldCount() == 1; }));
    engine::HttpClient::getInstance().update();
    EXPECT_FALSE(fetched.answered);

    service_->setHoldReplies(false);
    ASSERT_TRUE(testing_support::pumpHttpUntil([&fetched] { return fetched.answered; }));
    EXPECT_TRUE(fetched.succeeded);
}

TEST_F(StandInServiceTest, DownThenUpOnTheSamePort) {
    // The port is noted before the stop so that the restart can be held to it; addresses handed
    // out earlier stay usable only if it is the same.
    const int port = service_->getPort();
    service_->stop();
    EXPECT_FALSE(service_->isRunning());
    const Fetched down = get(kNewList);
    EXPECT_FALSE(down.succeeded);
    // Status 0 means that no HTTP reply came at all, unlike a 500, which is an answer.
    EXPECT_EQ(down.statusCode, 0);

    ASSERT_TRUE(service_->start());
    EXPECT_EQ(service_->getPort(), port);
    EXPECT_TRUE(get(kNewList).succeeded);
    // Only the fetch after the restart counts; the one sent while the service was down is not in
    // the number.
    EXPECT_EQ(service_->countRequests(kNewList), 1);
}

TEST_F(StandInServiceTest, RecordsRequestTargetsInArrivalOrder) {
    get(kNewList);
    get(kHotList);
    get(kExitList);
    EXPECT_EQ(service_->getRequests(), (std::vector<std::string>{kNewList, kHotList, kExitList}));
}

}  // namespace

namespace {

// What each mode makes of a list, an icon and the policy.
struct ModeCase {
    const char* name;
    // False when no reply comes at all; the status expected is then 0.
    bool answered;
    long listStatus;
    bool listParses;
    bool iconDecodes;
};

// The rows run in this order on one service, each mode replacing the one before, so the order is
// part of the test.
const ModeCase kModeCases[] = {
    {"normal", true, 200, true, true},    {"fail", true, 500, false, false},
    {"garbage", true, 200, false, false}, {"dead", false, 0, false, false},
    {"normal", true, 200, true, true},  // listening again after dead
};

TEST_F(StandInServiceTest, ModesSpoilEveryReplyTheWayTheyAreNamed) {
    for (const ModeCase& c : kModeCases) {
        const std::optional<desktop::StandInMode> mode = desktop::standInModeNamed(c.name);
        ASSERT_TRUE(mode.has_value()) << c.name;
        service_->setMode(*mode);
        const Fetched list = get(kNewList);
        // A row succeeds only when it is answered with 200: fail is answered with 500 and gives
        // false, garbage gives true although its body is useless.
        EXPECT_EQ(list.succeeded, c.answered && c.listStatus == 200) << c.name;
        EXPECT_EQ(list.statusCode, c.listStatus) << c.name;
        // An empty body counts as not parsing, which suits the row without a reply.
        EXPECT_EQ(!parse(list.body).HasParseError() && !list.body.empty(), c.listParses) << c.name;
        EXPECT_EQ(decodesAsPicture(get(kIcon).body), c.iconDecodes) << c.name;
    }
    // An unknown name gives an empty optional and does not fall back to some mode.
    EXPECT_FALSE(desktop::standInModeNamed("sleepy").has_value());
}

// The hostile modes give the worst replies a client must take: huge names, a policy of empty lines, many
// big icons, and redirects to a link-local address.
TEST_F(StandInServiceTest, HostileModesServeTheWorstAllowedReplies) {
    // Gives the number of apps in a list, or 0 when the body does not parse, so a broken reply
    // fails the comparison instead of being indexed.
    const auto apps = [&](const std::string& target) {
        const Fetched list = get(target);
        EXPECT_TRUE(list.succeeded) << target;
        rapidjson::Document document = parse(list.body);
        return document.HasParseError() ? 0u : document["data"]["apps"].Size();
    };

    service_->setMode(desktop::StandInMode::LongNames);
    const Fetched longNames = get(kHotList);
    rapidjson::Document names = parse(longNames.body);
    ASSERT_FALSE(names.HasParseError());
    ASSERT_EQ(names["data"]["apps"].Size(), static_cast<unsigned>(StandInService::kLongNameApps));
    for (const auto& app : names["data"]["apps"].GetArray())
        EXPECT_EQ(app["app_name"].GetStringLength(), StandInService::kLongNameBytes);
    // The reply must stay under the client's own limit, or it would be refused like the huge body
    // and the long names would never reach the game.
    EXPECT_LT(longNames.body.size(), engine::HttpClient::kMaxBodyBytes);

    service_->setMode(desktop::StandInMode::BlankPolicy);
    rapidjson::Document policy = parse(get(kPolicy).body);
    ASSERT_FALSE(policy.HasParseError());
    std::string blank;
    for (int i = 0; i < StandInService::kBlankPolicyLines; ++i) blank += "</p>";
    EXPECT_EQ(policy["data"]["p_content"].GetString(), blank);

    service_->setMode(desktop::StandInMode::BigIcons);
    for (const std::string& list : {kNewList, kHotList, kExitList})
        EXPECT_EQ(apps(list), static_cast<unsigned>(StandInService::kBigIconApps)) << list;
    const Fetched icon = get("/big/5_7.png");
    const engine::RefPtr<engine::Image> image(engine::Image::createHeld());
    ASSERT_TRUE(
        image->initWithImageData(reinterpret_cast<const unsigned char*>(icon.body.data()), icon.body.size()));
    EXPECT_EQ(image->getWidth(), StandInService::kBigIconSide);
    EXPECT_EQ(image->getHeight(), StandInService::kBigIconSide);
    // Three lists of icons, taken at the size of this one, must stay below 4 MiB (4,194,304 bytes)
    // in transfer, however large they are once decoded.
    EXPECT_LT(icon.body.size() * StandInService::kBigIconApps * 3, 4u * 1024 * 1024) << "small on the wire";

    service_->setMode(desktop::StandInMode::RedirectLinkLocal);
    // The observer notes each hop it is told about. It is set just before the icon fetch, so
    // earlier requests cannot add to the list.
    std::vector<std::string> hops;
    engine::HttpClient::getInstance().setRedirectObserver(
        [&](const std::string& url, const std::string&, int, long) { hops.push_back(url); });
    const Fetched redirected = get(kIcon);
    EXPECT_FALSE(redirected.succeeded);
    // The redirect is not followed, so the status left is that of the redirect itself.
    EXPECT_EQ(redirected.statusCode, 302);
    EXPECT_NE(redirected.errorText.find("169.254.169.254"), std::string::npos) << redirected.errorText;
    EXPECT_TRUE(hops.empty()) << "the redirect is refused before any connection";
    EXPECT_EQ(apps(kNewList), catalogue_.lists.at(2).size()) << "the lists still come";
}

TEST_F(StandInServiceTest, SlowModeAnswersWellButLate) {
    service_->setMode(desktop::StandInMode::Slow);
    // The clock starts before the request is sent, so the whole wait lies inside the measure. Only
    // a lower bound is checked, since a busy machine may add any delay.
    const auto started = std::chrono::steady_clock::now();
    const Fetched list = get(kHotList);
    EXPECT_TRUE(list.succeeded);
    EXPECT_GE(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(StandInService::kSlowReplyMilliseconds));
}

}  // namespace
