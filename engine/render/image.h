#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/pixel_rect.h"

namespace engine {

/// Decoded pixels on their own, RGBA rows from the top, for handing between threads.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// What of the picture shows, when the decoder has looked (see findCoverage).
    std::optional<PixelCoverage> coverage;
};

/// Pixels in memory: RGBA, 4 bytes a pixel, rows from the top. A failed load leaves it empty.
class Image final : public Ref {
public:
    static constexpr int kBytesPerPixel = 4;
    /// Largest width or height accepted, in pixels; keeps sizes far from overflow.
    static constexpr int kMaxSidePixels = 16384;
    /// Most pixels a decoded picture may have (64 MiB of RGBA), so that a header alone cannot ask for
    /// gigabytes; the game's largest picture is a screen background of 680 x 1024.
    static constexpr long long kMaxDecodedPixels = 4096LL * 4096LL;

    /// An empty image handed to the autorelease pool.
    static Image* create();
    /// An empty image held by the returned pointer alone, so that dropping it frees the pixels at once.
    static RefPtr<Image> createHeld();

    /// Always succeeds; lets the engine's creation helpers build an image.
    bool init() { return true; }
    /// Decodes a PNG or JPEG file found through the search paths; false and empty when it cannot, or when
    /// its header claims a side above kMaxSidePixels or more than kMaxDecodedPixels.
    bool initWithImageFile(const std::string& name);
    /// Decodes a PNG or JPEG from bytes in memory; false and empty when it cannot, or when its header claims
    /// a width or height above `maxSidePixels` or more than kMaxDecodedPixels. Other formats are refused
    /// on their first bytes, so no pixel is decoded before the size is known.
    bool initWithImageData(const unsigned char* data, std::size_t length, int maxSidePixels = kMaxSidePixels);
    /// Copies width x height RGBA pixels (rows from the top); false and empty for a bad size or null data.
    bool initWithRawData(int width, int height, const unsigned char* rgba);
    /// Fills width x height pixels with transparent black; false and empty for a bad size.
    bool initEmpty(int width, int height);

    /// Width in pixels, 0 when empty.
    int getWidth() const { return width_; }
    /// Height in pixels, 0 when empty.
    int getHeight() const { return height_; }
    /// The pixels, changed in place by callers; null when empty.
    unsigned char* getData() { return pixels_.empty() ? nullptr : pixels_.data(); }
    const unsigned char* getData() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    /// Length of the pixel data in bytes (width x height x 4), 0 when empty.
    std::size_t getDataLen() const { return pixels_.size(); }
    /// Whether the image holds pixels.
    bool isValid() const { return !pixels_.empty(); }

    /// Decodes a picture file at a full path into `out`, with the checks of initWithImageFile, without
    /// logging and without engine state, so that any thread may call it; empty on success, otherwise what
    /// went wrong.
    static std::string decodeFile(const std::string& fullPath, DecodedPixels& out);

    /// Writes PNG or JPEG, chosen by the path's extension (.png, .jpg, .jpeg); JPEG drops alpha.
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Image() = default;
    ~Image() override = default;

    static std::string decodePixels(const unsigned char* data, std::size_t length, int maxSidePixels,
                                    DecodedPixels& out);
    bool decode(const unsigned char* data, std::size_t length, int maxSidePixels, const std::string& name);
    void assign(int width, int height, std::vector<unsigned char> pixels);
    void clear();

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace engine
