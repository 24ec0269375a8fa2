/*
 * Turns picture files and images into textures held once per key in textures_, and hands out raw
 * pointers that callers only borrow: the cache's reference keeps a texture alive until someone
 * else holds it too. A file request goes from the resolved path to the cache, then to pixels the
 * prefetcher has ready, and only then to decoding the file here. Failures are not stored, so a
 * later request tries again. The placeholder lives apart from textures_, so the removal methods
 * leave it and only reset drops it.
 */
#include "engine/render/texture_cache.h"

#include <iterator>
#include <optional>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Color4B kPlaceholderColors[] = {{255, 0, 255, 255}, {255, 255, 255, 255}};

void paintPlaceholder(Image& image) {
    constexpr int side = TextureCache::kPlaceholderSidePixels;
    constexpr int square = TextureCache::kPlaceholderSquarePixels;
    image.initEmpty(side, side);
    unsigned char* pixel = image.getData();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The parity of column plus row picks the colour: x=8, y=0 gives 1 (white), while x=8,
            // y=8 gives 2 % 2 = 0 (magenta). The pointer walks rows without gaps, four bytes a
            // pixel.
            const Color4B color = kPlaceholderColors[(x / square + y / square) % 2];
            *pixel++ = color.r;
            *pixel++ = color.g;
            *pixel++ = color.b;
            *pixel++ = color.a;
        }
    }
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::warning("TEXTURE [" + name + "]", "no such picture in the search paths");
        return nullptr;
    }
    const auto found = textures_.find(path);
    if (found != textures_.end()) return found->second.get();
    // The pixels are moved out of the prefetcher, so they serve one attempt; if no texture comes
    // of them, the file is decoded below as if nothing had been prefetched.
    if (std::optional<DecodedPixels> ready = PicturePrefetcher::getInstance().take(path)) {
        if (RefPtr<Texture> texture = Texture::createHeldWithPixels(std::move(*ready))) {
            texture->setSourceFile(path);
            return (textures_[path] = texture).get();
        }
    }
    const RefPtr<Image> image = Image::createHeld();
    if (!image->initWithImageFile(path)) return nullptr;  // the image has said why
    RefPtr<Texture> texture = Texture::createHeldWithImage(*image);
    if (!texture) return nullptr;
    texture->setSourceFile(path);
    return (textures_[path] = texture).get();
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    const auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    RefPtr<Texture> texture = Texture::createHeldWithImage(image);
    if (!texture) {
        Log::warning("TEXTURE [" + key + "]", "no texture from an empty image");
        return nullptr;
    }
    return (textures_[key] = texture).get();
}

Texture* TextureCache::getTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    // The exact key goes first because textures made from an image are stored under keys that need
    // not be file names.
    if (found == textures_.end()) found = textures_.find(FileUtils::getInstance().fullPathForFilename(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

Texture* TextureCache::getPlaceholderTexture() {
    if (!placeholder_) {
        const RefPtr<Image> image = Image::createHeld();
        paintPlaceholder(*image);
        placeholder_ = Texture::createHeldWithImage(*image);
    }
    return placeholder_.get();
}

std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& entry : textures_) keys.push_back(entry.first);
    return keys;
}

void TextureCache::removeUnusedTextures() {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        // A count of 1 means the RefPtr in the map is the only holder. erase returns the following
        // entry, which keeps the loop valid while it removes.
        entry = entry->second->getReferenceCount() == 1 ? textures_.erase(entry) : std::next(entry);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reset() {
    PicturePrefetcher::getInstance().dropUntaken();
    removeAllTextures();
    placeholder_.reset();
}

}  // namespace engine
