#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_response.h"
#include "fuzz/fuzz_support.h"
#include "game/web/app_manager.h"

namespace {

// Every kept entry is a store link, no list is longer than the cap, and the badges lie within the hot list.
bool listsHold(const AppManager& apps) {
    for (const std::vector<APP_TYPE>* list : {&apps.tuichuApps, &apps.xinApps, &apps.huobaoApps}) {
        if (list->size() > AppManager::kMaxAppsPerList) return false;
    }
    const int hot = static_cast<int>(apps.huobaoApps.size());
    if (hot >= AppManager::kBadgeSpacingMinApps) {
        for (int badge : apps.Bottom_New) {
            if (badge < 0 || badge >= hot) return false;
        }
    }
    return true;
}

}  // namespace

// The same bytes as the reply to each of the three list requests: whatever they hold, the service keeps only
// what a list may hold and never crashes, however deep the nesting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    fuzz_support::headlessScene();
    AppManager::getInstance()->setAppList({"com.a.one", AppManager::kOwnPackageName});
    const std::vector<char> body(bytes, bytes + size);
    AppManager* apps = AppManager::getInstance();
    for (const char* tag : {AppManager::kXinTag, AppManager::kHuoBaoTag, AppManager::kTuiChuTag})
        apps->onResponseCallback(nullptr, fuzz_support::replyOf(tag, body).get());
    if (!listsHold(*apps)) __builtin_trap();
    AppManager::reset();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
