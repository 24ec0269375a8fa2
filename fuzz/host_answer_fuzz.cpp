#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "fuzz/fuzz_support.h"
#include "game/framework/sdk_manager.h"
#include "game/host/host_helper.h"
#include "game/host/host_text.h"

namespace {

// A host that answers every method with the fuzzer's text.
class AnsweringHost final : public HostHelper {
public:
    std::optional<std::string> callStaticMethod(const std::string&, const std::string&,
                                                const std::vector<std::string>&) override {
        return answer;
    }
    std::string answer;
};

}  // namespace

// Any text as the host's answer for the banner height and the language: the number read is the one the
// C library would read, clamped to int, and the banner never lifts the screens by more than its share of
// the window.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    fuzz_support::headlessScene();
    static AnsweringHost host;
    HostHelper::setInstance(&host);
    host.answer = fuzz_support::text(bytes, size);

    const int leading = HostText::leadingInteger(host.answer);
    const std::string plain = host.answer.substr(0, host.answer.find('\0'));
    errno = 0;
    const long long expected = std::strtoll(plain.c_str(), nullptr, 10);
    const bool clamped = errno == ERANGE || expected > INT32_MAX || expected < INT32_MIN;
    if (!clamped && leading != expected) __builtin_trap();

    const float height = SDKManager::getBannerHeight();
    const float window = engine::Director::getInstance()->getWinSize().height;
    const float tallest = window * SDKManager::kMaxBannerWindowShare + SDKManager::kBannerMarginPixels;
    if (height < SDKManager::kBannerMarginPixels || height > tallest) __builtin_trap();
    const std::optional<int> language = SDKManager::getLanguage();
    if (!language || *language != leading) __builtin_trap();
    HostHelper::setInstance(nullptr);
    return 0;
}
