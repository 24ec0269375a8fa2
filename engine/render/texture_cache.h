#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_ptr.h"

namespace engine {

class Image;
class Texture;

/// Textures shared by name: one texture per picture file, keyed by its resolved full path.
class TextureCache final {
public:
    /// Width and height of the placeholder in pixels, and of one of its checker squares.
    static constexpr int kPlaceholderSidePixels = 32;
    static constexpr int kPlaceholderSquarePixels = 8;

    /// The one instance.
    static TextureCache& getInstance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a picture file found through the search paths; null with a log line if missing or bad.
    Texture* addImage(const std::string& name);
    /// The texture kept under the key, made from the image the first time; null for an empty image.
    Texture* addImage(const Image& image, const std::string& key);
    /// The texture under the key, or under the cached path the key resolves to; null when neither.
    Texture* getTextureForKey(const std::string& key);
    /// A magenta and white checker for showing a missing picture.
    Texture* getPlaceholderTexture();

    /// Drops the textures that nobody but the cache holds.
    void removeUnusedTextures();
    /// Drops every cached texture; holders keep theirs alive.
    void removeAllTextures();
    /// Back to a fresh cache, placeholder included.
    void reset();
    /// The keys of the cached textures (resolved paths for picture files), in no particular order.
    std::vector<std::string> getKeys() const;
    /// Number of cached textures, the placeholder not counted.
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> placeholder_;
};

}  // namespace engine
