#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/base/singleton.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

/// Fetches the privacy policy from the maker's web service and keeps it as plain lines for the run. One
/// request is out at a time; the reply is untrusted and only its text survives the cleaning.
class YinSiZhengCeManager : public Singleton<YinSiZhengCeManager> {
public:
    YinSiZhengCeManager(const YinSiZhengCeManager&) = delete;
    YinSiZhengCeManager& operator=(const YinSiZhengCeManager&) = delete;
    virtual ~YinSiZhengCeManager() = default;

    /// A copy of the cleaned policy text; empty until a reply has been read.
    virtual std::string getYinSiNeiRong();
    /// Stores the cleaned policy text.
    virtual void setYinSiNeiRong(const std::string& text);

    /// Sends one policy request, unless one is already out.
    void addYinSiHttp();
    /// Reads a policy reply: "data" > "p_content" as HTML (anything else reads as empty), then cleans it.
    void onResponseCallback(engine::HttpClient* client, engine::HttpResponse* response);
    /// Cleans the HTML into lines, each ending in "\n", and stores them (never empty: "" gives "\n").
    void decodeNeiRong(const std::string& html);
    /// Splits at every separator: pieces before one are kept even when empty, the rest only when not; an
    /// empty text (or separator) gives the text itself as the one piece.
    std::vector<std::string> decodeNeiRongQie(const std::string& text, const std::string& separator);
    /// The line without its tags ("<" to the next ">") and with each entity ("&" to the next ";") turned into
    /// one space; a "<" or "&" with no closing mark after it keeps the rest as it is.
    std::string decodeNeiRongQu(const std::string& line);

    static constexpr const char* kRequestTag = "http_yinsizhengce";
    static constexpr const char* kPolicyPath = "/port/api/protocal?p_type=1";
    static constexpr const char* kParagraphEnd = "</p>";
    static constexpr const char* kLineBreak = "<br/>";
    /// Longest policy text kept, in bytes.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;
    /// Most lines kept: an empty line is drawn as tall as any other.
    static constexpr std::size_t kMaxTextLines = 512;

private:
    friend class Singleton<YinSiZhengCeManager>;
    YinSiZhengCeManager() = default;

    std::string yinSiNeiRong;
    bool requestOut_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
