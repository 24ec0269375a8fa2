/*
 * Keeps one picture and carries it from capture to host. printScreen draws the layers into it and
 * clears the `saving` mark; a save or an e-mail then writes it to a file and, after a delay, asks
 * the host to act. The mark is set only once the file is written, so a failed attempt can be
 * repeated on the same capture, while a successful one blocks both ways until the next capture.
 * The e-mail path first goes through the grown-up check and then joins the same steps.
 */
#include "game/progress/print_screen_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/base_view.h"
#include "game/framework/jia_zhang_view.h"
#include "game/framework/ui_layer.h"
#include "game/host/host_helper.h"
#include "game/stage/bg_layer.h"
#include "game/stage/main_layer.h"

namespace {

constexpr const char* kLogTag = "PHOTO";
// An RGBA pixel's bytes, the place of its alpha among them, and full opacity.
constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kAlphaByte = 3;
constexpr unsigned char kOpaque = 255;

bool endsWithIgnoringCase(const std::string& text, const std::string& ending) {
    // Needed before the comparison, which reads as many characters of the text as the ending has.
    if (text.size() < ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
        // The casts matter: std::tolower is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The path as a log line can show it: a NUL byte would end the line early.
std::string printable(std::string path) {
    std::replace(path.begin(), path.end(), '\0', '?');
    return path;
}

}  // namespace

// Sizes are compared after cutting to whole pixels, so a window going from 1024.0 to 1024.5 keeps
// its picture.
engine::RenderTexture* PrintScreenManager::windowSizedTexture() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    if (renderTexture && static_cast<int>(renderTexture->getContentSize().width) == width &&
        static_cast<int>(renderTexture->getContentSize().height) == height) {
        return renderTexture.get();
    }
    // The old picture may still hang in a popup's frame, so it is detached before the new one
    // takes its place.
    if (renderTexture) renderTexture->removeFromParentAndCleanup(true);
    renderTexture = engine::RenderTexture::create(width, height);
    return renderTexture.get();
}

engine::RenderTexture* PrintScreenManager::printScreen() {
    saving = false;
    engine::RenderTexture* texture = windowSizedTexture();
    if (texture == nullptr) return nullptr;
    // Cleared, so that no part of the last photo shows through where nothing is drawn.
    texture->beginWithClear(kPhotoGround);
    // The drawing order is the stacking order: the backdrop comes first so that the layers paint
    // over it.
    drawBackdropUnderLift(texture);
    texture->visitNode(BgLayer::getInstance());
    texture->visitNode(MainLayer::getInstance());
    texture->visitNode(UiLayer::getInstance());
    texture->end();
    makeOpaque(texture);
    return texture;
}

void PrintScreenManager::drawBackdropUnderLift(engine::RenderTexture* texture) {
    MainLayer* screens = MainLayer::getInstance();
    const float lift = screens->getPositionY();
    const auto* screen = dynamic_cast<const BaseView*>(screens->getUINode());
    engine::Node* backdrop = screen != nullptr ? screen->getUIBgNode() : nullptr;
    if (lift == 0 || backdrop == nullptr) return;
    // The layer is put at 0 only while the backdrop is drawn. With a lift of 50 the backdrop is
    // drawn 50 lower than it stands on screen; the lift is then restored before printScreen draws
    // the layer itself.
    screens->setPositionY(0);
    texture->visitNode(backdrop);
    screens->setPositionY(lift);
}

void PrintScreenManager::makeOpaque(engine::RenderTexture* texture) {
    const engine::RefPtr<engine::Image> image = texture->newImage();
    unsigned char* pixels = image ? image->getData() : nullptr;
    if (pixels == nullptr) return;
    bool changed = false;
    // Visits bytes 3, 7, 11 and so on, the alpha of each pixel, and leaves the colours as they
    // are.
    for (std::size_t alpha = kAlphaByte; alpha < image->getDataLen(); alpha += kBytesPerPixel) {
        changed = changed || pixels[alpha] != kOpaque;
        pixels[alpha] = kOpaque;
    }
    // A picture that was opaque throughout needs no second drawing.
    if (!changed) return;
    // The opaque copy drawn over the picture replaces every pixel of it.
    const engine::RefPtr<engine::Texture> opaque = engine::Texture::createHeldWithImage(*image);
    engine::Sprite* copy = opaque ? engine::Sprite::createWithTexture(opaque.get()) : nullptr;
    if (copy == nullptr) return;
    const engine::Size size = texture->getContentSize();
    copy->setPosition(size.width / 2, size.height / 2);
    // Begun without clearing, unlike the capture, because the copy goes over the existing picture.
    texture->begin();
    texture->visitNode(copy);
    texture->end();
}

void PrintScreenManager::savePrintScreen() {
    beginSavePrintScreen(kSaveToAlbum);
}

void PrintScreenManager::sendEmailPrintScreen() {
    // The e-mail takes the player out of the game, so a grown-up must pass the check first; a capture
    // already saved or sent needs none.
    if (saving || !renderTexture) return;
    // beginSavePrintScreen tests `saving` and the picture again, since either may have changed by
    // the time the check is passed.
    JiaZhangView::ask([] { getInstance()->beginSavePrintScreen(kSendByEmail); });
}

// "/photos/a.JPG" passes on a system with such paths; "a.png" fails as relative and
// "/photos/a.gif" for its ending.
bool PrintScreenManager::isPhotoPath(const std::string& path) {
    if (path.find('\0') != std::string::npos || !std::filesystem::path(path).is_absolute()) return false;
    return std::any_of(std::begin(kPhotoExtensions), std::end(kPhotoExtensions),
                       [&path](const char* extension) { return endsWithIgnoringCase(path, extension); });
}

void PrintScreenManager::beginSavePrintScreen(int mode) {
    if (saving || !renderTexture) return;
    const auto path = HostHelper::call(kHostGetSDPictures);
    if (!path) {
        engine::Log::warning(kLogTag, "the host names no file for the photo; nothing is saved or sent");
        return;
    }
    // An empty answer ends the attempt without a warning and leaves the capture free to be saved.
    if (path->empty()) return;
    if (!isPhotoPath(*path)) {
        engine::Log::warning(kLogTag, "[" + printable(*path) +
                                          "]: not an absolute path of a .png, .jpg or .jpeg file; nothing is "
                                          "written");
        return;
    }
    if (!renderTexture->saveToFile(*path, true)) {
        // The path is logged as it is, because isPhotoPath has already ruled out a NUL byte.
        engine::Log::warning(kLogTag,
                             "[" + *path + "]: the photo could not be written; the host is not told");
        return;
    }
    saveMode = mode;
    // On the scene, not the popup: closing the popup does not call the host off.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->runAction(
            engine::Sequence::create({engine::DelayTime::create(kHostCallDelaySeconds),
                                      engine::CallFunc::create([mode] { savePrintScreening(mode); })}));
    }
    saving = true;
}

// Static, so the delayed callback needs to carry only the mode. A mode other than the two known
// ones asks nothing of the host.
void PrintScreenManager::savePrintScreening(int mode) {
    if (mode == kSaveToAlbum) HostHelper::call(kHostSavePrintScreen);
    if (mode == kSendByEmail) HostHelper::call(kHostSendEmailPrintScreen);
}
