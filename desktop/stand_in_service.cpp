#include "desktop/stand_in_service.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/base/log.h"
#include "engine/io/plist_reader.h"
#include "engine/io/value.h"

namespace desktop {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

const std::string kSubsystem = "SERVICE";
const char* const kLoopback = "127.0.0.1";
const char* const kListPath = "/port/api/appList";
const char* const kDownPath = "/port/api/appDown";
const char* const kPolicyPath = "/port/api/protocal";
const char* const kIconFolder = "/icons/";
// The big-icons mode's icons, one address an app.
const char* const kBigIconFolder = "/big/";
const char* const kJsonType = "application/json; charset=utf-8";
const char* const kPngType = "image/png";
const char* const kCatalogueFile = "/service/catalogue.plist";
const char* const kIconFiles = "/service/icons/";
const char* const kPolicyType = "1";
const char* const kUndecodableBytes = "these bytes are no picture";
constexpr int kStatusOk = 200;
constexpr int kStatusBadRequest = 400;
constexpr int kStatusNotFound = 404;
constexpr int kStatusServerError = 500;
// Bounds the wait in start() for the accept loop, so that a server that never gets going cannot
// block the caller forever.
constexpr auto kStartLimit = std::chrono::seconds(10);

// Gives nothing only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps icon bytes unchanged on platforms that translate line ends.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A whole decimal number, or nothing.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The parse must use up the whole text: "12" gives 12 and "-3" gives -3, while "12a", " 12",
    // "+12" and a number too large for int give nothing.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Copies the text out with its explicit size, because the buffer is a local of the caller and dies
// with it.
std::string finished(const rapidjson::StringBuffer& buffer) {
    return {buffer.GetString(), buffer.GetSize()};
}

// The length is passed along, so a NUL inside the text does not cut it short. A string literal
// argument picks this overload, a plain number the int one.
void writeMember(Writer& writer, const char* name, const std::string& text) {
    writer.Key(name);
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void writeMember(Writer& writer, const char* name, int number) {
    writer.Key(name);
    writer.Int(number);
}

// An element whose every member has a type the game does not expect.
void writeWrongTypedApp(Writer& writer) {
    // The member names match those writeApp writes in answerList(), so only the types differ: the
    // id is a string, the name a number, the link an array, and the images an object, a bool and a
    // null.
    writer.StartObject();
    writeMember(writer, "app_id", "7");
    writeMember(writer, "app_name", 12);
    writer.Key("app_link");
    writer.StartArray();
    writer.String("market://details?id=com.moxwell.wrongtypes");
    writer.EndArray();
    writer.Key("app_image");
    writer.StartObject();
    writer.EndObject();
    writer.Key("ac_image1");
    writer.Bool(false);
    writer.Key("ac_image2");
    writer.Null();
    writeMember(writer, "is_recommend", "1");
    writer.EndObject();
}

// Builds an app only if all five fields are there with exactly the right type; an integer written
// as a string in the plist counts as missing. The key serves only to name the app in the warning.
std::optional<StandInApp> appFromValue(const engine::ValueMap& fields, const std::string& key) {
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const auto found = fields.find(name);
        if (found == fields.end() || !found->second.isString()) return std::nullopt;
        return found->second.asString();
    };
    const auto number = [&](const char* name) -> std::optional<int> {
        const auto found = fields.find(name);
        if (found == fields.end() || !found->second.isInteger()) return std::nullopt;
        return found->second.asInt();
    };
    const auto id = number("app_id");
    const auto name = text("app_name");
    const auto link = text("app_link");
    const auto icon = text("icon");
    const auto recommend = number("is_recommend");
    if (!id || !name || !link || !icon || !recommend) {
        engine::Log::warning(kSubsystem, "[catalogue.plist]: app \"" + key +
                                             "\" needs app_id, app_name, app_link, icon and is_recommend");
        return std::nullopt;
    }
    // The icon's file name becomes a URL path here: "a.png" turns into "/icons/a.png".
    return StandInApp{*id, *name, *link, kIconFolder + *icon, *recommend};
}

}  // namespace

// The first problem found logs a warning and gives up the whole catalogue, so a caller never gets
// one with some apps or lists left out. Apps are read before lists, because lists refer to them by
// key.
std::optional<StandInCatalogue> StandInCatalogue::load(const std::string& resourceDir) {
    const std::string path = resourceDir + kCatalogueFile;
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        engine::Log::warning(kSubsystem, "[" + path + "]: cannot be read");
        return std::nullopt;
    }
    const engine::Value root = engine::PlistReader::readString(*text, path);
    const engine::ValueMap& top = root.asValueMap();
    const auto section = [&](const char* name) -> const engine::Value& {
        // The lambda returns a reference, so an absent section needs a value that outlives the
        // call. This empty one then fails the type checks below like a section of the wrong type.
        static const engine::Value kNone;
        const auto found = top.find(name);
        return found == top.end() ? kNone : found->second;
    };
    if (!section("apps").isValueMap() || !section("lists").isValueMap() || !section("policy").isString()) {
        engine::Log::warning(
            kSubsystem, "[" + path + "]: needs the dicts \"apps\" and \"lists\" and the string \"policy\"");
        return std::nullopt;
    }
    StandInCatalogue catalogue;
    catalogue.policyHtml = section("policy").asString();
    std::map<std::string, StandInApp> apps;
    for (const auto& [key, fields] : section("apps").asValueMap()) {
        std::optional<StandInApp> app = appFromValue(fields.asValueMap(), key);
        if (!app) return std::nullopt;
        // Takes the URL prefix off again to find the file on disk: "/icons/a.png" gives "a.png",
        // read from "/service/icons/a.png" below the resource folder.
        const std::string iconPath =
            resourceDir + kIconFiles + app->appImage.substr(std::string(kIconFolder).size());
        const std::optional<std::string> icon = readFile(iconPath);
        if (!icon) {
            engine::Log::warning(kSubsystem,
                                 "[" + iconPath + "]: the icon of \"" + key + "\" cannot be read");
            return std::nullopt;
        }
        // Keyed by URL path, as answerFile() looks it up. Apps that share an icon share one entry.
        catalogue.files[app->appImage] = *icon;
        apps[key] = *app;
    }
    for (const auto& [type, keys] : section("lists").asValueMap()) {
        const std::optional<int> listType = wholeNumber(type);
        if (!listType) {
            engine::Log::warning(kSubsystem, "[" + path + "]: list \"" + type + "\" is not a list type");
            return std::nullopt;
        }
        // The entry is created even when the plist names no apps for it, so an empty list is still
        // a known type and is answered with an empty array instead of a 400.
        std::vector<StandInApp>& list = catalogue.lists[*listType];
        for (const engine::Value& key : keys.asValueVector()) {
            const auto app = apps.find(key.asString());
            if (app == apps.end()) {
                engine::Log::warning(
                    kSubsystem, "[" + path + "]: list " + type + " names no app \"" + key.asString() + "\"");
                return std::nullopt;
            }
            // The app is copied in the order the plist gives, and the same app may stand in
            // several lists.
            list.push_back(app->second);
        }
    }
    return catalogue;
}

StandInService::StandInService(StandInCatalogue catalogue)
    : catalogue_(std::move(catalogue)), bigIcon_(bigIconPng()) {}

// A std::thread that is still joinable when destroyed ends the program, so the server thread has
// to be joined first.
StandInService::~StandInService() {
    stop();
}

// Returns true at once if already running, whatever port is asked for. Binding happens on the
// calling thread, so a port that is taken shows up as a false result here; only the accept loop
// runs on the new thread.
bool StandInService::start(int port) {
    if (isRunning()) return true;
    server_ = std::make_unique<httplib::Server>();
    addRoutes(*server_);
    // Port 0 means the port used before, or any free one on the first start. If that start got
    // 50123, a later start(0) binds 50123 again, and addresses the client already holds stay good.
    const int wanted = port != 0 ? port : port_.load();
    const bool bound = wanted != 0 ? server_->bind_to_port(kLoopback, wanted)
                                   : (port_ = server_->bind_to_any_port(kLoopback)) > 0;
    if (!bound) {
        engine::Log::warning(kSubsystem,
                             "cannot listen on " + std::string(kLoopback) + ":" + std::to_string(wanted));
        server_.reset();
        return false;
    }
    // When any free port was asked for, the bind expression above has already stored it.
    if (wanted != 0) port_ = wanted;
    // The thread holds a plain pointer to the server, which is why stop() joins the thread before
    // it resets server_.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() reaches only a server whose accept loop has begun.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // False here means the accept loop had not begun within the time limit, although the port was
    // bound.
    return server_->is_running();
}

// Does nothing without a server, so it can be called repeatedly. Releasing held replies has to
// come before the join: the server thread ends only after its handlers do, and a handler still
// waiting would block the join forever. The mutex is let go in between, since those handlers need
// it to finish.
void StandInService::stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    // Cleared only after all handlers are gone, so that holding replies works again after the next
    // start().
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

bool StandInService::isRunning() const {
    return server_ != nullptr && server_->is_running();
}

int StandInService::getPort() const {
    return port_;
}

// Has no slash at the end, so a path that begins with one can be appended directly.
std::string StandInService::getBaseAddress() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(port_.load());
}

// The target is the path with its query, as the client sends it, such as
// "/port/api/appList?type=1"; the same path with another query is not affected. A new fault
// replaces the old one along with its remaining count, and None or zero times removes it.
void StandInService::setFault(const std::string& target, StandInFault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault == StandInFault::None || times == 0) {
        faults_.erase(target);
        return;
    }
    faults_[target] = FaultEntry{fault, times};
}

std::optional<StandInMode> standInModeNamed(const std::string& name) {
    static const std::map<std::string, StandInMode> kModes = {
        {"normal", StandInMode::Normal},
        {"fail", StandInMode::Fail},
        {"slow", StandInMode::Slow},
        {"garbage", StandInMode::Garbage},
        {"dead", StandInMode::Dead},
        {"long-names", StandInMode::LongNames},
        {"blank-policy", StandInMode::BlankPolicy},
        {"big-icons", StandInMode::BigIcons},
        {"redirect-link-local", StandInMode::RedirectLinkLocal},
    };
    const auto found = kModes.find(name);
    if (found == kModes.end()) return std::nullopt;
    return found->second;
}

void StandInService::setMode(StandInMode mode) {
    {
        // The lock ends with this block because stop() takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = mode;
    }
    if (mode == StandInMode::Dead) {
        // Closing the socket makes new connections fail outright, unlike the error replies of the
        // Fail mode.
        stop();
    } else if (!isRunning() && getPort() != 0) {
        // Any mode but Dead brings a stopped service back on its earlier port. One that never had
        // a port stays down until start() is called.
        start(getPort());
    }
}

// Holding catches requests that reach waitWhileHeld() from now on; letting go wakes all that wait
// there.
void StandInService::setHoldReplies(bool hold) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = hold;
    }
    released_.notify_all();
}

int StandInService::getHeldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

// Returns a copy, because handlers may append to the log as soon as the lock is released.
std::vector<std::string> StandInService::getRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int StandInService::countRequests(const std::string& target) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Compares whole targets, so the query has to match too.
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), target));
}

void StandInService::addRoutes(httplib::Server& server) {
    // One request a connection: stop() then finds no connection idling in keep-alive, and a stopped
    // service is really down for the client.
    server.set_keep_alive_max_count(1);
    // A single route takes every GET and answer() does the dispatching, so requests for unknown
    // paths are logged and can be held or delayed like the rest.
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    });
}

void StandInService::serve(const httplib::Request& request, httplib::Response& response) {
    const StandInFault fault = takeFault(request);
    waitWhileHeld();
    bool slow = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slow = mode_ == StandInMode::Slow;
    }
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(kSlowReplyMilliseconds));
    if (fault == StandInFault::Redirect) {
        response.set_redirect(request.target);
        return;
    }
    if (currentMode() == StandInMode::RedirectLinkLocal && request.path != kListPath) {
        response.set_redirect(kLinkLocalAddress + request.target);
        return;
    }
    const Reply reply = answer(request, fault);
    response.status = reply.status;
    if (!reply.contentType.empty()) response.set_content(reply.body, reply.contentType.c_str());
}

// Logs the request and chooses its fault in one locked step. A fault set for the target wins over
// the mode; without one, Fail and Garbage supply a fault and the other modes give None.
StandInFault StandInService::takeFault(const httplib::Request& request) {
    const std::string& target = request.target;
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(target);
    const auto found = faults_.find(target);
    if (found == faults_.end()) {
        if (mode_ == StandInMode::Fail) return StandInFault::ServerError;
        if (mode_ != StandInMode::Garbage) return StandInFault::None;
        // Compares the path, which has no query, so the JSON endpoints match whatever their
        // parameters. The down endpoint gets Undecodable, which answerDown() never sees, so it
        // answers normally.
        const bool text = request.path == kListPath || request.path == kPolicyPath;
        return text ? StandInFault::InvalidJson : StandInFault::Undecodable;
    }
    const StandInFault fault = found->second.fault;
    // With times at 2, the first request leaves 1, the second reaches 0 and removes the entry, and
    // the third falls back to the mode. kAlways is tested first, so such an entry is never counted
    // down. The fault is copied beforehand because erasing invalidates the iterator.
    if (found->second.times != kAlways && --found->second.times == 0) faults_.erase(found);
    return fault;
}

void StandInService::waitWhileHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!hold_ || stopping_) return;
    ++held_;
    // Waiting gives up the mutex, so other requests can arrive and be counted meanwhile. The
    // condition is checked again on each wake-up, and stopping_ lets handlers leave during a stop
    // even though hold_ is still set.
    released_.wait(lock, [this] { return !hold_ || stopping_; });
    --held_;
}

StandInService::Reply StandInService::answer(const httplib::Request& request, StandInFault fault) const {
    // Checked before the path, so a server error applies to every endpoint. Other faults matter
    // only where the endpoint knows them; elsewhere the normal reply goes out.
    if (fault == StandInFault::ServerError) return {kStatusServerError, "", ""};
    if (request.path == kListPath) return answerList(request, fault);
    if (request.path == kDownPath) return answerDown(request);
    if (request.path == kPolicyPath) return answerPolicy(request, fault);
    return answerFile(request.path, fault);
}

StandInService::Reply StandInService::answerList(const httplib::Request& request, StandInFault fault) const {
    const std::optional<int> type = wholeNumber(request.get_param_value("type"));
    const auto list = type ? catalogue_.lists.find(*type) : catalogue_.lists.end();
    if (list == catalogue_.lists.end())
        return {kStatusBadRequest, R"({"code":1,"msg":"unknown list type"})", kJsonType};
    if (fault == StandInFault::InvalidJson)
        return {kStatusOk, R"({"code":0,"data":{"apps":[{"app_id":1,"app_na)", kJsonType};
    if (fault == StandInFault::DeepNesting) return {kStatusOk, deeplyNestedJson(), kJsonType};

    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    const auto writeApp = [&](const StandInApp& app) {
        const std::string image = addressOf(app.appImage);
        writer.StartObject();
        writeMember(writer, "app_id", app.appId);
        writeMember(writer, "app_name", app.appName);
        writeMember(writer, "app_link", app.appLink);
        writeMember(writer, "app_image", image);
        writeMember(writer, "ac_image1", image);
        writeMember(writer, "ac_image2", image);
        writeMember(writer, "is_recommend", app.isRecommend);
        writer.EndObject();
    };
    writer.StartObject();
    writeMember(writer, "code", 0);
    writer.Key("data");
    writer.StartObject();
    writer.Key("apps");
    writer.StartArray();
    if (fault == StandInFault::WrongTypes) {
        writer.String("not an app");
        writer.Int(3);
        writeWrongTypedApp(writer);
        if (!list->second.empty()) writeApp(list->second.front());
    } else if (fault == StandInFault::ManyApps) {
        const StandInApp model =
            list->second.empty() ? StandInApp{1, "App", "market://details?id=com.moxwell.app", "/none.png", 0}
                                 : list->second.front();
        for (int i = 0; i < kManyAppsCount; ++i) {
            StandInApp copy = model;
            copy.appId = model.appId + i;
            copy.appName = model.appName + " " + std::to_string(i);
            copy.appLink = model.appLink + "n" + std::to_string(i);
            writeApp(copy);
        }
    } else {
        for (const StandInApp& app : appsOf(list->first, list->second)) writeApp(app);
    }
    writer.EndArray();
    writer.EndObject();
    if (fault == StandInFault::HugeBody) writeMember(writer, "padding", std::string(kHugeBodyBytes, 'x'));
    writer.EndObject();
    return {kStatusOk, finished(buffer), kJsonType};
}

StandInService::Reply StandInService::answerDown(const httplib::Request& request) const {
    // Only the form of the id is checked, not whether the catalogue has such an app.
    if (!wholeNumber(request.get_param_value("app_id")))
        return {kStatusBadRequest, R"({"code":1,"msg":"bad app_id"})", kJsonType};
    return {kStatusOk, R"({"code":0,"data":{}})", kJsonType};
}

StandInService::Reply StandInService::answerPolicy(const httplib::Request& request,
                                                   StandInFault fault) const {
    if (request.get_param_value("p_type") != kPolicyType)
        return {kStatusBadRequest, R"({"code":1,"msg":"unknown p_type"})", kJsonType};
    if (fault == StandInFault::InvalidJson)
        return {kStatusOk, R"({"code":0,"data":{"p_content":"<p>Our pri)", kJsonType};
    if (fault == StandInFault::WrongTypes)
        return {kStatusOk, R"({"code":0,"data":{"p_content":42,"p_type":"1"}})", kJsonType};
    if (fault == StandInFault::DeepNesting) return {kStatusOk, deeplyNestedJson(), kJsonType};

    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeMember(writer, "code", 0);
    writer.Key("data");
    writer.StartObject();
    writeMember(writer, "p_type", 1);
    std::string blank;
    for (int i = 0; currentMode() == StandInMode::BlankPolicy && i < kBlankPolicyLines; ++i) blank += "</p>";
    writeMember(writer, "p_content",
                currentMode() == StandInMode::BlankPolicy ? blank : catalogue_.policyHtml);
    writer.EndObject();
    if (fault == StandInFault::HugeBody) writeMember(writer, "padding", std::string(kHugeBodyBytes, 'x'));
    writer.EndObject();
    return {kStatusOk, finished(buffer), kJsonType};
}

StandInService::Reply StandInService::answerFile(const std::string& path, StandInFault fault) const {
    if (path.rfind(kBigIconFolder, 0) == 0 && fault == StandInFault::None)
        return {kStatusOk, bigIcon_, kPngType};
    const auto file = catalogue_.files.find(path);
    if (file == catalogue_.files.end()) return {kStatusNotFound, "", ""};
    if (fault == StandInFault::Undecodable) return {kStatusOk, kUndecodableBytes, kPngType};
    if (fault == StandInFault::HugeBody) return {kStatusOk, std::string(kHugeBodyBytes, '\x89'), kPngType};
    const std::string foreign = foreignPictureHeader(fault);
    if (!foreign.empty()) return {kStatusOk, foreign, kPngType};
    return {kStatusOk, file->second, kPngType};
}

std::string StandInService::deeplyNestedJson(int levels) {
    // A negative count would become a huge unsigned one, so it is raised to 0 first. Two levels
    // give {"code":0,"data":[[]]}.
    const auto count = static_cast<std::size_t>(std::max(levels, 0));
    return R"({"code":0,"data":)" + std::string(count, '[') + std::string(count, ']') + "}";
}

std::string StandInService::foreignPictureHeader(StandInFault format, int side) {
    const auto bytes = [](std::initializer_list<unsigned> values) {
        std::string out;
        // Keeps the lowest eight bits, so the helpers below can pass shifted values unmasked:
        // little16(300) gives 2C 01 and big32(300) gives 00 00 01 2C in hex.
        for (unsigned value : values) out += static_cast<char>(value & 0xff);
        return out;
    };
    const auto little16 = [&](unsigned v) { return bytes({v, v >> 8}); };
    const auto little32 = [&](unsigned v) { return bytes({v, v >> 8, v >> 16, v >> 24}); };
    const auto big32 = [&](unsigned v) { return bytes({v >> 24, v >> 16, v >> 8, v}); };
    const auto n = static_cast<unsigned>(side);
    constexpr unsigned kBmpHeaderBytes = 54;
    constexpr unsigned kBmpInfoBytes = 40;
    constexpr unsigned kBmpBitsPerPixel = 24;
    constexpr unsigned kGifNoColourTable = 0;
    switch (format) {
        case StandInFault::BmpHeader:
            // The fields written one by one take 30 bytes and the 24 zeros complete the 54-byte
            // header. Width and height are the given side, but no pixels follow.
            return "BM" + little32(kBmpHeaderBytes) + little32(0) + little32(kBmpHeaderBytes) +
                   little32(kBmpInfoBytes) + little32(n) + little32(n) + little16(1) +
                   little16(kBmpBitsPerPixel) + std::string(24, '\0');
        case StandInFault::GifHeader:
            // The sizes have only 16 bits here, so a side above 65535 loses its upper part: 70000
            // is written as 4464. The image block is closed without any pixel data.
            return "GIF89a" + little16(n) + little16(n) + bytes({kGifNoColourTable, 0, 0}) + "," +
                   little16(0) + little16(0) + little16(n) + little16(n) + bytes({0, 2, 0, ';'});
        case StandInFault::XcfHeader:
            // The text has 13 characters; length 14 keeps the NUL that ends it, which the format
            // expects before its big-endian width and height.
            return std::string("gimp xcf file", 14) + big32(n) + big32(n) + big32(0) + std::string(64, '\0');
        default:
            return {};
    }
}

StandInMode StandInService::currentMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

std::vector<StandInApp> StandInService::appsOf(int type, const std::vector<StandInApp>& apps) const {
    const StandInMode mode = currentMode();
    if ((mode != StandInMode::LongNames && mode != StandInMode::BigIcons) || apps.empty()) return apps;
    std::vector<StandInApp> shown;
    const int count = mode == StandInMode::LongNames ? kLongNameApps : kBigIconApps;
    for (int i = 0; i < count; ++i) {
        StandInApp app = apps[static_cast<std::size_t>(i) % apps.size()];
        const std::string n = std::to_string(type) + "_" + std::to_string(i);
        app.appId = type * kBigIconApps + i;
        app.appLink =
            "market://details?id=com.moxwell.many.app" + std::to_string(type) + "x" + std::to_string(i);
        if (mode == StandInMode::LongNames) {
            // Words and line breaks, as a label would wrap them into a tall picture.
            app.appName = "Long name " + n + " ";
            while (app.appName.size() < kLongNameBytes) app.appName += "Bubble Bath Party\n";
            app.appName.resize(kLongNameBytes);
        } else {
            app.appName = app.appName + " " + n;
            app.appImage = kBigIconFolder + n + ".png";
        }
        shown.push_back(std::move(app));
    }
    return shown;
}

std::string StandInService::bigIconPng(int side) {
    const auto big32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string typed = type + data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
        return big32(static_cast<std::uint32_t>(data.size())) + typed + big32(crc);
    };
    constexpr int kBitDepth = 8;
    constexpr int kRgbaColourType = 6;
    constexpr int kBytesPerPixel = 4;
    const auto n = static_cast<std::size_t>(side);
    std::string rows;
    rows.reserve(n * (1 + n * kBytesPerPixel));
    for (std::size_t y = 0; y < n; ++y) {
        rows += '\0';  // no filter
        const char colour[kBytesPerPixel] = {static_cast<char>(y), static_cast<char>(255 - y % 256),
                                             static_cast<char>(y / 4), static_cast<char>(255)};
        for (std::size_t x = 0; x < n; ++x) rows.append(colour, kBytesPerPixel);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    const std::string header =
        big32(static_cast<std::uint32_t>(side)) + big32(static_cast<std::uint32_t>(side)) +
        std::string{static_cast<char>(kBitDepth), static_cast<char>(kRgbaColourType), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

std::string StandInService::addressOf(const std::string& appImage) const {
    // Only a path on this service gets the base address. A full address is passed on as it is, and
    // so is an empty text, which is tested before its first character is read.
    return !appImage.empty() && appImage[0] == '/' ? getBaseAddress() + appImage : appImage;
}

}  // namespace desktop
