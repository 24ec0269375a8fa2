#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Image;
class Texture;
struct DecodedPixels;

/// Keeps device copies of textures (a renderer); told when one of its textures must let its copy go.
class TextureDeviceOwner {
public:
    /// Frees the device copy of the texture: the texture is dying or another owner takes it over.
    virtual void releaseDeviceCopy(Texture& texture) = 0;

protected:
    ~TextureDeviceOwner() = default;
};

/// A picture ready to draw: its own CPU copy of the pixels, or a render target drawn into by a renderer.
/// The renderer that draws it makes the device copy, and later sends only the rectangles that changed.
/// A texture made from a picture file lets its CPU copy go once a device copy holds the pixels, and reads
/// the file again when a device copy must be made afresh; one made from an image in memory (a brush's
/// painting, say) keeps its copy.
class Texture final : public Ref {
public:
    /// The largest width or height of a texture that every device's renderer takes, in pixels; what the
    /// engine makes of outside text stays within it.
    static constexpr int kLargestSidePixels = 4096;

    /// A texture holding a copy of the image's pixels, autoreleased; null for an empty image.
    static Texture* createWithImage(const Image& image);
    /// An empty (transparent) render target of the size in pixels, autoreleased; null for a bad size.
    static Texture* createRenderTarget(int widthPixels, int heightPixels);
    /// The same two, held by the returned pointer alone, so that dropping it frees the texture at once.
    static RefPtr<Texture> createHeldWithImage(const Image& image);
    static RefPtr<Texture> createHeldRenderTarget(int widthPixels, int heightPixels);
    /// A texture that takes the decoded pixels over without copying them, held by the returned pointer
    /// alone; null for empty pixels.
    static RefPtr<Texture> createHeldWithPixels(DecodedPixels&& pixels);

    /// Copies the image's pixels; false for an empty image.
    bool initWithImage(const Image& image);
    /// Takes decoded pixels over without copying them; false for empty pixels.
    bool initWithPixels(DecodedPixels&& pixels);
    /// Makes this an empty render target of the size in pixels; false for a bad size.
    bool initAsRenderTarget(int widthPixels, int heightPixels);

    /// Width in pixels.
    int getPixelsWide() const { return width_; }
    /// Height in pixels.
    int getPixelsHigh() const { return height_; }
    /// Size in pixels, as a node's content size (one pixel a unit).
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    /// Whether this texture is drawn into rather than filled from an image.
    bool isRenderTarget() const { return renderTarget_; }

    /// Replaces all the pixels with the image's; a different size resizes the texture.
    bool updateWithImage(const Image& image);
    /// Copies only the rectangle (image pixels, origin top-left, y down) from an image of the same size.
    bool updateWithImage(const Image& image, const Rect& pixelRect);

    /// The CPU copy, RGBA rows from the top; null for a render target or once a file's copy was let go.
    const unsigned char* getPixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    /// Marks the pixels as those of the picture file at the full path, so that the CPU copy may go.
    void setSourceFile(const std::string& fullPath) { sourceFile_ = fullPath; }
    /// The CPU copy for an upload, read again from the source file when it was let go; null when none.
    const unsigned char* pixelsForUpload();
    /// Lets the CPU copy go when the texture can read it again from its file; called once a device copy
    /// holds every pixel.
    void dropPixelsIfReloadable();
    /// The smallest rectangle holding every pixel that is not fully transparent, or more after partial
    /// updates, which add their whole rectangles; the whole texture for a render target.
    PixelRect getVisibleArea() const { return coverage_.visible; }
    /// Whether every pixel has full alpha; never for a render target, nor after a partial update.
    bool isOpaque() const { return coverage_.opaque; }
    /// Changes whenever the pixels may have changed; a render target, drawn into by renderers, counts as
    /// changing all the time (see hasTrackedContent).
    std::size_t getContentVersion() const { return contentVersion_; }
    /// Whether getContentVersion follows every change of the pixels: false for a render target.
    bool hasTrackedContent() const { return !renderTarget_; }
    /// Number of uploads to a device copy so far.
    std::size_t getUploadCount() const { return uploadCount_; }
    /// Bytes sent to a device copy so far.
    std::size_t getUploadedBytes() const { return uploadedBytes_; }

    /// The renderer holding the device copy, or null.
    TextureDeviceOwner* getDeviceOwner() const { return deviceOwner_; }
    /// Gives the device copy to the owner; a previous owner frees its copy, the next upload sends all.
    void attachDeviceOwner(TextureDeviceOwner& owner);
    /// Forgets the owner without calling it (it is going away); the next owner gets every pixel.
    void detachDeviceOwner();
    /// The pixels changed since the last call, to send to the device copy.
    PixelRect takeDirtyRect();
    /// Counts one upload of the bytes to the device copy.
    void recordUpload(std::size_t bytes);

private:
    Texture() = default;
    ~Texture() override;
    /// A new texture made by `init`, held by the returned pointer alone; null when `init` fails.
    template <class Init>
    static RefPtr<Texture> createWith(Init init);
    /// Hands the texture's one reference to the autorelease pool.
    static Texture* autoreleased(RefPtr<Texture> texture);

    PixelRect wholeRect() const { return {0, 0, width_, height_}; }
    // Reads the pixels again from the source file; false, with a log line, when it cannot, and the file is
    // then forgotten.
    bool reloadPixels();

    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
    std::vector<unsigned char> pixels_;
    // The picture file the pixels are those of; empty when they are not a file's (any more).
    std::string sourceFile_;
    PixelRect dirty_;
    PixelCoverage coverage_;
    TextureDeviceOwner* deviceOwner_ = nullptr;
    std::size_t contentVersion_ = 0;
    std::size_t uploadCount_ = 0;
    std::size_t uploadedBytes_ = 0;
};

}  // namespace engine
