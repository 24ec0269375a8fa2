#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/net/http_response.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "fuzz/fuzz_support.h"
#include "game/services/app_icon_helper.h"
#include "game/web/app_manager.h"

namespace {

constexpr float kFrameSide = 150;
const std::string kList =
    R"({"data":{"apps":[{"app_id":1,"app_name":"A","app_link":"market://details?id=com.a.one",)"
    R"("app_image":"https://service.example/a.png","is_recommend":0}]}})";

}  // namespace

// Any bytes as an icon reply, through the app service into the texture and sprite a view makes of it: an
// icon is kept no larger than its kept side, within the budget, and its sprite fills its frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    fuzz_support::headlessScene();
    AppManager* apps = AppManager::getInstance();
    apps->onResponseCallback(
        nullptr,
        fuzz_support::replyOf(AppManager::kTuiChuTag, std::vector<char>(kList.begin(), kList.end())).get());
    if (apps->tuichuApps.size() != 1) __builtin_trap();
    apps->onResponseCallbackApp(
        nullptr, fuzz_support::replyOf("tuichu_A", std::vector<char>(bytes, bytes + size)).get());
    const engine::RefPtr<engine::Image> image = apps->tuichuApps[0].image;
    if (image) {
        if (image->getWidth() > AppManager::kIconSidePixels ||
            image->getHeight() > AppManager::kIconSidePixels ||
            apps->getIconBytes() > AppManager::kIconBudgetBytes)
            __builtin_trap();
        engine::RefPtr<engine::Node> frame(engine::Node::create());
        frame->setContentSize(engine::Size(kFrameSide, kFrameSide));
        engine::Sprite* icon = AppIconHelper::addIcon(frame.get(), *image);
        if (icon == nullptr || icon->getTexture()->getPixelsWide() != image->getWidth() ||
            icon->getContentSize().width * icon->getScaleX() > kFrameSide + 0.5f)
            __builtin_trap();
    }
    AppManager::reset();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
