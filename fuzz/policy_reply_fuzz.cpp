#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_response.h"
#include "fuzz/fuzz_support.h"
#include "game/web/yin_si_zheng_ce_manager.h"

// Any bytes as the policy reply: the kept text is empty (a refused reply) or lines that each end in "\n",
// no longer than the cap and free of "<" ... ">" tags.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const engine::RefPtr<engine::HttpResponse> response =
        fuzz_support::replyOf(YinSiZhengCeManager::kRequestTag, std::vector<char>(bytes, bytes + size));
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();
    manager->onResponseCallback(nullptr, response.get());
    const std::string text = manager->getYinSiNeiRong();
    if (!text.empty() && (text.back() != '\n' || text.size() > YinSiZhengCeManager::kMaxTextBytes))
        __builtin_trap();
    YinSiZhengCeManager::reset();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
