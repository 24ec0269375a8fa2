#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/web/yin_si_zheng_ce_manager.h"

namespace {

// Whether the line still holds a "<" with a ">" after it, or an "&" with a ";" after it.
bool holdsSpan(const std::string& line, char open, char close) {
    const std::size_t start = line.find(open);
    return start != std::string::npos && line.find(close, start + 1) != std::string::npos;
}

}  // namespace

// Any HTML through the cleaner: the pieces of a split join back to the text, a stripped line holds no tag
// and no entity, and the stored text ends in "\n" within the cap. The first line of the input is the
// separator the split is tried with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string input = fuzz_support::text(bytes, size);
    const std::size_t newline = input.find('\n');
    const std::string separator = newline == std::string::npos ? std::string() : input.substr(0, newline);
    const std::string html = newline == std::string::npos ? input : input.substr(newline + 1);
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();

    const std::vector<std::string> pieces = manager->decodeNeiRongQie(html, separator);
    if (pieces.empty()) __builtin_trap();
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i == 0 ? "" : separator) + pieces[i];
    // A split drops one separator at the very end, and an empty text is its own piece.
    if (joined != html && joined + separator != html) __builtin_trap();

    const std::string line = manager->decodeNeiRongQu(html);
    if (holdsSpan(line, '<', '>') || holdsSpan(line, '&', ';')) __builtin_trap();

    manager->decodeNeiRong(html);
    const std::string text = manager->getYinSiNeiRong();
    if (text.empty() || text.back() != '\n' || text.size() > YinSiZhengCeManager::kMaxTextBytes)
        __builtin_trap();
    YinSiZhengCeManager::reset();
    return 0;
}
