/*
 * Fetches three lists of apps over HTTP and then their icons, one request at a time. A list goes
 * from sendList through onResponseCallback and readList to addApp; once all three flags are set, a
 * ticker node in the running scene calls onIconTick, which picks the next icon for requestIcon,
 * and onResponseCallbackApp stores the picture. The rows of kLists let the same code serve each
 * list through member pointers. Replies find their way back by request tag, and the two tag
 * vectors also block double sending, so a failure has to erase its tag before a retry can go out.
 */
#include "game/web/app_manager.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/app/scheduler.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/io/bounded_json.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/render/image_scaler.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/web/service_settings.h"

namespace {

const std::string kLog = "AppList";
const std::string kRetryKey = "list_retry_";

// Outside texts in log lines: enough to know them by, never megabytes a line.
constexpr std::size_t kLoggedBytes = 200;

// The cut backs up over UTF-8 continuation bytes so that no character is split. With a three-byte
// character on bytes 198 to 200, bytes 200 and 199 are continuations, so end stops at 198 and the
// whole character is dropped.
std::string forLog(const std::string& text) {
    if (text.size() <= kLoggedBytes) return text;
    std::size_t end = kLoggedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

int randomInt() {
    return engine::Random::getInstance().nextInt();
}

// The value must be a JSON object, which readList checks before calling. Passing the length keeps
// text that holds a zero byte whole.
std::string readString(const rapidjson::Value& app, const char* name) {
    const auto member = app.FindMember(name);
    if (member == app.MemberEnd() || !member->value.IsString()) return {};
    return {member->value.GetString(), member->value.GetStringLength()};
}

// A number with a fraction, one beyond the int range, a boolean or a quoted number all read as 0,
// just like a missing member.
int readInt(const rapidjson::Value& app, const char* name) {
    const auto member = app.FindMember(name);
    return member != app.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

// Unlike the two readers above, this accepts a value of any type, so lookups can be chained
// through a reply of unknown shape. The pointer refers into the document and is good only while
// that lives.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// Pictures larger than an icon, or in a format other than PNG or JPEG, are refused on their header alone;
// the rest are kept at the size they are drawn.
engine::RefPtr<engine::Image> decodeIcon(const std::vector<char>& body) {
    if (body.size() > AppManager::kMaxIconBytes) return nullptr;
    engine::RefPtr<engine::Image> image(engine::Image::createHeld());
    const bool decoded = image->initWithImageData(reinterpret_cast<const unsigned char*>(body.data()),
                                                  body.size(), AppManager::kMaxIconSidePixels);
    return decoded ? engine::ImageScaler::scaledToFit(*image, AppManager::kIconSidePixels) : nullptr;
}

// The callbacks given here capture a bare pointer to the service, which is why callers also hand
// over alive_ as the owner.
void sendGet(const std::string& url, const std::string& tag, engine::HttpRequest::Callback callback,
             const std::shared_ptr<int>& owner, engine::HttpAddressRule rule) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setAddressRule(std::move(rule));
    request->setTag(tag);
    request->setCallback(std::move(callback));
    request->setOwner(owner);
    engine::HttpClient::getInstance().send(request);
}

}  // namespace

// The order matters: the add and icon methods pick rows 0, 1 and 2 by position, and the badge
// drawing is tied to row 2. Types must differ, since they key the failure counts and the retry
// timers; tags and icon prefixes must differ, since replies are matched by them.
const std::array<AppManager::ListKind, 3> AppManager::kLists = {{
    {1, kTuiChuTag, "tuichu_", "tuichu_app", &AppManager::isTuiChu, &AppManager::tuichuApps},
    {2, kXinTag, "xin_", "xin_app", &AppManager::isXin, &AppManager::xinApps},
    {5, kHuoBaoTag, "huobao_", "huobao_app", &AppManager::isHuoBao, &AppManager::huobaoApps},
}};

AppManager::AppManager() : newBadgeRow(randomInt() % kBadgeRows), retryNode_(engine::Node::create()) {}

AppManager::~AppManager() {
    // The ticker's repeating action calls onIconTick on this object, so the node must not stay in
    // the scene after it.
    if (tickerNode_) tickerNode_->removeFromParent();
    // The node may outlive the service in the autorelease pool; its timers must not.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(retryNode_.get());
}

bool AppManager::getisFirst() {
    return isFirst;
}

void AppManager::setisFirst(bool first) {
    isFirst = first;
}

void AppManager::setAppList(const std::vector<std::string>& value) {
    if (&value != &appList_) appList_ = value;
}

void AppManager::addTuiChuAppHttp() {
    sendList(kLists[0]);
}

void AppManager::addXinAppHttp() {
    sendList(kLists[1]);
}

void AppManager::addHuoBaoAppHttp() {
    sendList(kLists[2]);
}

const AppManager::ListKind* AppManager::findList(const std::string& tag) {
    const auto found =
        std::find_if(kLists.begin(), kLists.end(), [&](const ListKind& list) { return tag == list.tag; });
    return found == kLists.end() ? nullptr : &*found;
}

void AppManager::sendList(const ListKind& list) {
    // The tag stays in listRequestTags after a successful reply too; onListFailed is what takes it
    // out and so reopens the way for another request.
    if (this->*list.received || ishadValueFromVector(listRequestTags, std::string(list.tag))) return;
    const std::string& base = ServiceSettings::getInstance()->getServiceBaseAddress();
    // Leaving before the tag is recorded means that a call made once the address is known can
    // still send.
    if (base.empty()) return;
    sendGet(
        base + kListPath + std::to_string(list.type), list.tag,
        [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onResponseCallback(client, response);
        },
        alive_, ServiceSettings::getInstance()->serviceRule());
    listRequestTags.push_back(list.tag);
}

void AppManager::onResponseCallback(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->getRequest() == nullptr) return;
    const ListKind* list = findList(response->getRequest()->getTag());
    if (list == nullptr) return;
    if (!response->isSucceed()) {
        onListFailed(*list, response->getErrorText());
        return;
    }
    // A reply for a list that is already in must not add to it or draw the badges anew.
    if (this->*list->received) return;
    // A body that does not read as a list is a fault of the server's, sent again like a failed request.
    std::string why;
    if (!readList(*list, response->getBody(), why)) {
        engine::Log::warning(kLog, std::string("[") + list->tag + "]: reply refused: " + why);
        onListFailed(*list, why);
        return;
    }
    // A good reply wipes the count.
    listFailures_.erase(list->type);
    // Badges are indices into huobaoApps, so they are drawn once that list is filled.
    if (list->type == kLists[2].type) drawHotBadges();
    // The replies may come in any order; whichever completes the set gets past this test and the
    // same one in startIconTickerWhenDue.
    if (isTuiChu && isXin && isHuoBao) setISAPPQUEST(true);
    startIconTickerWhenDue();
}

// Each false return comes before the first app is added, so a refused body leaves the lists and
// flags untouched and the retry starts from the same state. Single bad entries are skipped without
// failing the whole reply.
bool AppManager::readList(const ListKind& list, const std::vector<char>& body, std::string& why) {
    rapidjson::Document document;
    if (engine::BoundedJson::parse(document, body.data(), body.size(), why) !=
        engine::BoundedJson::Outcome::Parsed)
        return false;
    const rapidjson::Value* data = findMember(document, "data");
    const rapidjson::Value* apps = data != nullptr ? findMember(*data, "apps") : nullptr;
    if (apps == nullptr || !apps->IsArray()) {
        why = "the reply holds no list of apps";
        return false;
    }

    const std::vector<std::string> installed = getAppList();
    std::size_t read = 0;
    for (const rapidjson::Value& element : apps->GetArray()) {
        // Counts elements of every kind, including those skipped below: 100 are looked at, and the
        // 101st ends the loop.
        if (read++ == kMaxAppsPerList) {
            engine::Log::warning(kLog, std::string("[") + list.tag + "]: more than " +
                                           std::to_string(kMaxAppsPerList) + " apps; the rest are left out");
            break;
        }
        if (!element.IsObject()) continue;
        APP_TYPE app;
        app.app_id = readInt(element, "app_id");
        app.app_name = readString(element, "app_name");
        app.app_link = readString(element, "app_link");
        app.app_image = readString(element, "app_image");
        app.ac_image1 = readString(element, "ac_image1");
        app.ac_image2 = readString(element, "ac_image2");
        app.is_recommend = readInt(element, "is_recommend") != 0;

        const std::string package = getPackageName(app.app_link);
        if (std::find(installed.begin(), installed.end(), package) != installed.end()) {
            engine::Log::debug(kLog, "AppList : package_name = " + forLog(package) + " is installed");
            // An installed app is left out of the list but still marks it as received, so a list
            // made up wholly of installed apps does not hold back the icon ticker.
            this->*list.received = true;
            // Reached only when the game's own package is among the installed names; otherwise
            // self_type keeps its earlier value.
            if (package == kOwnPackageName) self_type = app.is_recommend;
            continue;
        }
        engine::Log::debug(kLog, "AppList : package_name = " + forLog(package) + " is not installed");
        addApp(list, std::move(app));
    }
    return true;
}

void AppManager::addApp(const ListKind& list, APP_TYPE app) {
    std::vector<APP_TYPE>& apps = this->*list.apps;
    if (!ServiceSettings::isStoreLink(app.app_link)) {
        engine::Log::warning(kLog, std::string("[") + list.tag + "]: \"" + forLog(app.app_name) +
                                       "\" left out: its link is no store link");
        return;
    }
    // Repeats are looked for within this one list, so the same link may still stand in two
    // different lists.
    if (ishadValueFromVector(apps, app)) return;
    this->*list.received = true;
    engine::Log::debug(kLog, std::string("AppList : ") + list.tag);
    engine::Log::debug(kLog, std::string("http ") + list.logName + " name:" + forLog(app.app_name) +
                                 "\niamge:" + forLog(app.app_image) + "\nimage1:" + forLog(app.ac_image1) +
                                 "\nimage2:" + forLog(app.ac_image2));
    apps.push_back(std::move(app));
}

void AppManager::onListFailed(const ListKind& list, const std::string& why) {
    // Must come before the retry, because sendList returns at once while the tag is still held.
    listRequestTags.erase(std::remove(listRequestTags.begin(), listRequestTags.end(), list.tag),
                          listRequestTags.end());
    engine::Log::debug(kLog, "http fail: " + why);
    int& failures = listFailures_[list.type];
    if (failures >= kMaxListRetries) {
        engine::Log::warning(kLog, std::string("[") + list.tag + "]: still failing after " +
                                       std::to_string(kMaxListRetries) +
                                       " retries; not asked again in this run");
        return;
    }
    // The count before this failure sets the pause: 0 to 4 give 1, 2, 4, 8 and 16 seconds. The
    // sixth failure in a row finds the count at 5 and schedules nothing.
    const double pause = kFirstListRetrySeconds * std::pow(2.0, failures);
    ++failures;
    const int type = list.type;
    // Timed on a node of the service's own, outside the scene, so that a retry needs no screen.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, type](double) {
            // The type was copied from a row of kLists, so the search finds it and the result is
            // used without an end check.
            const auto again = std::find_if(kLists.begin(), kLists.end(),
                                            [type](const ListKind& l) { return l.type == type; });
            sendList(*again);
        },
        retryNode_.get(), 0, 0, pause, false, kRetryKey + std::to_string(type));
}

void AppManager::drawHotBadges() {
    // The first index is drawn from the first six places even if the list is shorter or empty; the
    // other five are drawn from the whole list.
    Bottom_New[0] = randomInt() % kBadgeRows;
    const int n = static_cast<int>(huobaoApps.size());
    if (n == 0) return;
    for (int i = 1; i < kBadgeCount; ++i) Bottom_New[i] = randomInt() % n;
    // Six indices 2 apart need at least 11 places (0, 2, 4, 6, 8, 10). Below the limit of 15 the
    // draw is left as it fell, as the loop below could otherwise run very long or, under 11,
    // without end.
    if (n < kBadgeSpacingMinApps) return;
    // Each pass sorts again, so k is a position in the newly sorted array and holds for that pass
    // alone.
    for (int k = getNotGoodIndex(); k != kBadgesApart; k = getNotGoodIndex()) {
        Bottom_New[k] = randomInt() % n;
        engine::Log::debug(kLog, "AppList : while (true)");
    }
}

// Sorting first means that comparing neighbours is enough to find the closest pairs. For 0, 3, 4,
// 9, 12, 14 the gap between 3 and 4 is 1, so the answer is 2, the place of the larger one; for two
// equal values it is the place of the first.
int AppManager::getNotGoodIndex() {
    std::sort(std::begin(Bottom_New), std::end(Bottom_New));
    for (int i = 0; i < kBadgeCount; ++i) {
        engine::Log::debug(
            kLog, "AppList : Bottom_New[" + std::to_string(i) + "] = " + std::to_string(Bottom_New[i]));
    }
    for (int i = 0; i + 1 < kBadgeCount; ++i) {
        if (Bottom_New[i + 1] - Bottom_New[i] >= kBadgeMinGap) continue;
        return Bottom_New[i] < Bottom_New[i + 1] ? i + 1 : i;
    }
    return kBadgesApart;
}

void AppManager::startIconTickerWhenDue() {
    if (!isTuiChu || !isXin || !isHuoBao) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Runs after each accepted list reply; the name lookup keeps a scene from getting a second
    // ticker.
    if (scene == nullptr || scene->getChildByName(kRequestNodeName) != nullptr) return;
    tickerNode_ = engine::Node::create();
    tickerNode_->setName(kRequestNodeName);
    scene->addChild(tickerNode_.get());
    tickerNode_->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(kIconTickSeconds),
        engine::CallFunc::create([this] { onIconTick(); }),
    })));
}

// Each list from its end: the first entry without an icon is asked for, unless its request is already
// out (one at a time), while failed or refused icons are stepped over so that they hold nothing up.
void AppManager::onIconTick() {
    for (const ListKind& list : kLists) {
        const std::vector<APP_TYPE>& apps = this->*list.apps;
        // A signed index lets an empty list start at -1 and skip the loop.
        for (int i = static_cast<int>(apps.size()) - 1; i >= 0; --i) {
            if (apps[static_cast<std::size_t>(i)].image) continue;
            const std::string tag = list.iconPrefix + apps[static_cast<std::size_t>(i)].app_name;
            // Returning ends the tick for all lists, which is what keeps downloads one at a time;
            // the waiting case below moves on to the next entry instead. An entry whose pause has
            // run out is picked up again by a later tick.
            if (ishadValueFromVector(imageRequestTags, tag)) return;
            if (isIconWaiting(tag)) continue;
            requestIcon(list, i);
            return;
        }
    }
}

void AppManager::addPngHttp2(int index) {
    requestIcon(kLists[0], index);
}

void AppManager::addPngHttp(int index) {
    requestIcon(kLists[1], index);
}

void AppManager::addPngHttp3(int index) {
    requestIcon(kLists[2], index);
}

void AppManager::requestIcon(const ListKind& list, int index) {
    const std::vector<APP_TYPE>& apps = this->*list.apps;
    if (index < 0 || index >= static_cast<int>(apps.size())) return;
    const APP_TYPE& app = apps[static_cast<std::size_t>(index)];
    const std::string tag = list.iconPrefix + app.app_name;
    // The ticker has made these checks already, but the addPngHttp methods come here directly.
    if (app.image || ishadValueFromVector(imageRequestTags, tag) || isIconWaiting(tag)) return;
    if (!ServiceSettings::getInstance()->isAllowedIconAddress(app.app_image)) {
        engine::Log::warning(kLog, "[" + forLog(tag) + "]: icon address refused: " + forLog(app.app_image));
        // A refusal is lasting: isIconWaiting then answers true for this tag whatever the time, so
        // the ticker passes it by.
        iconStates_[tag].refused = true;
        return;
    }
    sendGet(
        app.app_image, tag,
        [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onResponseCallbackApp(client, response);
        },
        alive_, ServiceSettings::getInstance()->iconRule());
    imageRequestTags.push_back(tag);
}

// True for a tag that is refused, has used up its failures or is still in its pause. A tag with no
// state has not failed and may be asked for.
bool AppManager::isIconWaiting(const std::string& tag) const {
    const auto state = iconStates_.find(tag);
    if (state == iconStates_.end()) return false;
    return state->second.refused || state->second.failures >= kMaxIconFailures ||
           engine::Director::getInstance()->getTotalTime() < state->second.retryAtSeconds;
}

void AppManager::onResponseCallbackApp(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->getRequest() == nullptr) return;
    const std::string tag = response->getRequest()->getTag();
    if (!response->isSucceed()) {
        onIconFailed(tag, response->getErrorText());
        return;
    }
    const engine::RefPtr<engine::Image> image = decodeIcon(response->getBody());
    if (!image) {
        onIconFailed(tag, "the reply is no icon picture");
        return;
    }
    // Tested before the bytes are counted, so the total never passes the budget. An icon that does
    // not fit is refused for good, while a smaller one arriving later may still be kept.
    if (iconBytes_ + image->getDataLen() > kIconBudgetBytes) {
        engine::Log::warning(kLog, "[" + forLog(tag) + "]: the icons kept already fill their " +
                                       std::to_string(kIconBudgetBytes) + " bytes; not kept");
        imageRequestTags.erase(std::remove(imageRequestTags.begin(), imageRequestTags.end(), tag),
                               imageRequestTags.end());
        iconStates_[tag].refused = true;
        return;
    }
    // Counted once per picture, even when several entries share it below.
    iconBytes_ += image->getDataLen();
    // The tag itself stays in imageRequestTags; the ticker skips these entries because their image
    // is now set.
    iconStates_.erase(tag);
    for (const ListKind& list : kLists) {
        for (APP_TYPE& app : this->*list.apps) {
            // The tag is the list's prefix plus the app's name, so entries of the same name in one
            // list share the picture, while the same name in another list has its own tag.
            if (app.image || list.iconPrefix + app.app_name != tag) continue;
            app.image = image;
            engine::Log::debug(kLog, "http png success");
        }
    }
}

void AppManager::onIconFailed(const std::string& tag, const std::string& why) {
    imageRequestTags.erase(std::remove(imageRequestTags.begin(), imageRequestTags.end(), tag),
                           imageRequestTags.end());
    engine::Log::debug(kLog, "http fail: " + why);
    IconState& state = iconStates_[tag];
    // Uses the count before it is raised: the first three failures wait 1, 2 and 4 seconds. The
    // fourth reaches the limit, after which the time no longer matters.
    state.retryAtSeconds = engine::Director::getInstance()->getTotalTime() +
                           kFirstIconRetrySeconds * std::pow(2.0, state.failures);
    // Testing for equality logs the message once, at the failure that reaches the limit.
    if (++state.failures == kMaxIconFailures) {
        engine::Log::warning(kLog, "[" + forLog(tag) + "]: icon failed " + std::to_string(kMaxIconFailures) +
                                       " times; not asked again in this run");
    }
}

// For "details?id=com.a.b&hl=en" the equals sign is at 10 and the ampersand at 18, so 7 characters
// from 11 on give "com.a.b". An equals sign at the very end gives an empty name.
std::string AppManager::getPackageName(const std::string& link) {
    const std::size_t equals = link.find('=');
    if (equals == std::string::npos) return link;
    const std::size_t end = link.find('&', equals + 1);
    return link.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
}

void addTongJi(int appId) {
    const std::string& base = ServiceSettings::getInstance()->getServiceBaseAddress();
    // With no service address known the count is dropped, not kept for later.
    if (base.empty()) return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    // No owner is set, unlike in sendGet, since there is no callback that could reach back into
    // the service.
    request->setUrl(base + AppManager::kDownPath + std::to_string(appId));
    request->setAddressRule(ServiceSettings::getInstance()->serviceRule());
    engine::HttpClient::getInstance().send(request);
}
