#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/net/http_response.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_support.h"
#include "game/framework/ui_layer.h"
#include "game/services/add_more_view.h"
#include "game/services/app_view.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/services/tui_chu_view.h"
#include "game/services/yin_si_zheng_ce_kuang_view.h"
#include "game/shell/game_main.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"
#include "game/web/yin_si_zheng_ce_manager.h"

namespace {

// Long enough for every view to fill every slot it has, in frames of the game's rate.
constexpr double kFillSeconds = 4;
constexpr double kFrameSeconds = 1.0 / 60.0;
// What all labels of one reply may take together: far above any real panel, far below gigabytes.
constexpr long long kMaxLabelPixels = 48LL * 1024 * 1024;
constexpr int kIconSide = 8;

// The built game's scene, once for the run: the resources on the search paths and a store in memory.
void buildGameOnce() {
    static const bool built = [] {
        const char* resources = std::getenv("BRIMLOWE_FUZZ_RESOURCES");
        if (resources == nullptr || !std::filesystem::is_directory(resources)) {
            std::fprintf(stderr,
                         "service_reply_labels_fuzz: BRIMLOWE_FUZZ_RESOURCES names no built resources\n");
            std::abort();
        }
        fuzz_support::silenceLog();
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithRenderer(
            "fuzz", engine::Size(engine::GLView::kDefaultWidthPixels, engine::GLView::kDefaultHeightPixels),
            nullptr));
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(resources);
        for (const char* path : {"common", "sound", "particle"}) files.addSearchPath(path);
        files.setWritablePath(fuzz_support::scratchFolder() / "data");
        engine::UserDefault::getInstance().openAt(fuzz_support::scratchFolder() / "UserDefault.sqlite");
        GameMain::connect();
        GameMain::onRun();
        return true;
    }();
    static_cast<void>(built);
}

void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) forEachNode(child, visit);
}

void removeNamed(engine::Node* parent, const char* name) {
    while (engine::Node* child = parent->getChildByName(name)) child->removeFromParent();
}

}  // namespace

// The same bytes as the three list replies and the policy reply, shown by every view that shows them (each
// app given a small icon, as if it had loaded): no label is larger than a texture may be, and all labels
// together stay within a bound, whatever the names and the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    buildGameOnce();
    const std::vector<char> body(bytes, bytes + size);
    AppManager* apps = AppManager::getInstance();
    for (const char* tag : {AppManager::kXinTag, AppManager::kHuoBaoTag, AppManager::kTuiChuTag})
        apps->onResponseCallback(nullptr, fuzz_support::replyOf(tag, body).get());
    engine::RefPtr<engine::Image> icon(engine::Image::createHeld());
    icon->initEmpty(kIconSide, kIconSide);
    for (std::vector<APP_TYPE>* list : {&apps->tuichuApps, &apps->xinApps, &apps->huobaoApps}) {
        for (APP_TYPE& app : *list) app.image = icon;
    }
    YinSiZhengCeManager::getInstance()->onResponseCallback(
        nullptr, fuzz_support::replyOf(YinSiZhengCeManager::kRequestTag, body).get());

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    scene->addChild(AppView::create());
    scene->addChild(TuiChuView::create());
    UiLayer::getInstance()->addChild(CaiNiXiHuanView::create());
    AddMoreView* bubble = AddMoreView::create();
    MainLayer::getInstance()->addChild(bubble);
    bubble->play_anim();
    YinSiZhengCeKuangView::onYinSiZhengCe();
    engine::AutoreleasePool::getInstance().drain();
    for (double t = 0; t < kFillSeconds; t += kFrameSeconds)
        engine::Director::getInstance()->step(kFrameSeconds);

    long long pixels = 0;
    forEachNode(scene, [&](engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        const engine::Texture* texture = label != nullptr ? label->getTexture() : nullptr;
        if (texture == nullptr) return;
        if (texture->getPixelsWide() > engine::Texture::kLargestSidePixels ||
            texture->getPixelsHigh() > engine::Texture::kLargestSidePixels)
            __builtin_trap();
        pixels += static_cast<long long>(texture->getPixelsWide()) * texture->getPixelsHigh();
    });
    if (pixels > kMaxLabelPixels) __builtin_trap();

    bubble->removeFromParent();
    for (const char* name : {"app_view", "tuichu_view"}) removeNamed(scene, name);
    removeNamed(UiLayer::getInstance(), "cai_view");
    for (engine::Node* child :
         std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end())) {
        if (dynamic_cast<YinSiZhengCeKuangView*>(child) != nullptr) child->removeFromParent();
    }
    AppManager::reset();
    YinSiZhengCeManager::reset();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
