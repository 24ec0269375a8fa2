#include "game/web/yin_si_zheng_ce_manager.h"

#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/io/bounded_json.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "game/base/split_text.h"
#include "game/web/service_settings.h"

namespace {

const std::string kLog = "YinSi";
constexpr std::size_t kLoggedHtmlBytes = 300;

// Cuts before `limit` bytes without splitting a UTF-8 character.
std::string cutAtCharacter(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte dropped. If it continues a character, end moves back to that
    // character's lead byte: "abc" plus a two-byte letter, cut at 4, gives "abc".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return text.substr(0, end);
}

// Removes every span from `open` to the next `close`, putting `replacement` in its place, scanning once:
// a span's removal cannot make a new opening mark before the point where the scan goes on.
std::string replaceSpans(const std::string& line, char open, char close, const std::string& replacement) {
    // For "a<b>c" with an empty replacement, start is 1 and end is 3, "a" is kept and the scan
    // goes on at 4, giving "ac". An opening mark with no closing one leaves the rest unchanged.
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = line.find(open, from);
        const std::size_t end = start == std::string::npos ? std::string::npos : line.find(close, start + 1);
        if (end == std::string::npos) return result + line.substr(from);
        result += line.substr(from, start - from) + replacement;
        from = end + 1;
    }
}

// "data" > "p_content"; anything else reads as empty HTML. False only for a reply nested too deep to be one.
bool readPolicyHtml(const std::vector<char>& body, std::string& html, std::string& why) {
    html.clear();
    rapidjson::Document document;
    const engine::BoundedJson::Outcome outcome =
        engine::BoundedJson::parse(document, body.data(), body.size(), why);
    if (outcome == engine::BoundedJson::Outcome::TooDeep) return false;
    // rapidjson requires the matching type for FindMember and GetString, so each level is checked
    // before it is read.
    if (outcome != engine::BoundedJson::Outcome::Parsed || !document.IsObject()) return true;
    const auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsObject()) return true;
    const auto content = data->value.FindMember("p_content");
    if (content == data->value.MemberEnd() || !content->value.IsString()) return true;
    // The explicit length keeps text that follows an embedded zero byte.
    html.assign(content->value.GetString(), content->value.GetStringLength());
    return true;
}

}  // namespace

std::string YinSiZhengCeManager::getYinSiNeiRong() {
    return yinSiNeiRong;
}

void YinSiZhengCeManager::setYinSiNeiRong(const std::string& text) {
    yinSiNeiRong = text;
}

void YinSiZhengCeManager::addYinSiHttp() {
    const std::string& base = ServiceSettings::getInstance()->getServiceBaseAddress();
    // On a slow line the viewer's polls would pile up requests; one out at a time is enough.
    if (base.empty() || requestOut_) return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(base + kPolicyPath);
    request->setAddressRule(ServiceSettings::getInstance()->serviceRule());
    request->setTag(kRequestTag);
    request->setCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onResponseCallback(client, response);
    });
    request->setOwner(alive_);
    engine::HttpClient::getInstance().send(request);
    requestOut_ = true;
}

void YinSiZhengCeManager::onResponseCallback(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) return;
    // Cleared before the checks below, so that a failed or refused reply does not block the next
    // addYinSiHttp.
    requestOut_ = false;
    if (!response->isSucceed()) {
        engine::Log::debug(kLog, "http fail: " + response->getErrorText());
        return;
    }
    if (response->getRequest() == nullptr || response->getRequest()->getTag() != kRequestTag) return;
    std::string html;
    std::string why;
    // A reply too deep to be a policy is a failed one: the text stays empty, so an open viewer asks again.
    if (!readPolicyHtml(response->getBody(), html, why)) {
        engine::Log::warning(kLog, "[" + std::string(kRequestTag) + "]: reply refused: " + why);
        engine::Log::debug(kLog, "http fail: " + why);
        return;
    }
    engine::Log::debug(kLog, "http yinsizhengce neirong:" + cutAtCharacter(html, kLoggedHtmlBytes));
    decodeNeiRong(html);
}

void YinSiZhengCeManager::decodeNeiRong(const std::string& html) {
    std::string text;
    std::size_t lines = 0;
    for (const std::string& paragraph : decodeNeiRongQie(html, kParagraphEnd)) {
        for (const std::string& line : decodeNeiRongQie(paragraph, kLineBreak)) {
            // Lines cost height however short they are; the bytes alone do not bound them.
            if (lines++ == kMaxTextLines) {
                engine::Log::warning(kLog, "policy text of more than " + std::to_string(kMaxTextLines) +
                                               " lines; the rest is left out");
                break;
            }
            text += decodeNeiRongQu(line) + "\n";
        }
        if (lines > kMaxTextLines) break;
    }
    if (text.size() > kMaxTextBytes) {
        engine::Log::warning(kLog, "policy text of " + std::to_string(text.size()) + " bytes cut to " +
                                       std::to_string(kMaxTextBytes));
        text = cutAtCharacter(text, kMaxTextBytes - 1) + "\n";
    }
    setYinSiNeiRong(text);
}

std::vector<std::string> YinSiZhengCeManager::decodeNeiRongQie(const std::string& text,
                                                               const std::string& separator) {
    std::vector<std::string> pieces = splitText(text, separator);
    if (pieces.empty()) pieces.push_back(text);
    return pieces;
}

std::string YinSiZhengCeManager::decodeNeiRongQu(const std::string& line) {
    // Tags go first, so an "&" inside a tag's attribute cannot pair with a ";" in the text after
    // it. "<b>A&amp;B</b>" becomes "A&amp;B" and then "A B"; entities turn into a blank and are
    // not decoded.
    return replaceSpans(replaceSpans(line, '<', '>', ""), '&', ';', " ");
}
