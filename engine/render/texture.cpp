/*
 * Keeps a picture's pixels in memory together with the bookkeeping a renderer needs to mirror them
 * on a device. The factories allocate a texture and run one init on it; each init or update that
 * succeeds records size and coverage, widens the dirty rectangle and raises the content version. A
 * renderer then attaches itself as owner, takes the dirty rectangle and asks for the pixels to
 * send. Pixels known to come from a file may be dropped after that and are decoded again on
 * demand, so an empty buffer doesn't by itself mean an empty texture.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace engine {
namespace {

constexpr char kSubsystem[] = "TEXTURE";

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Whole pixels covering the rectangle, cut to the picture.
PixelRect coveredPixels(const Rect& rect, int width, int height) {
    // Rounds outwards so that partly touched pixels count: x from 1.2 to 3.5 in a picture 10 wide
    // gives pixels 1 to 3, so x 1 and width 3. A rectangle wholly outside would give a negative
    // size, which the last line turns into 0.
    const int minX = std::max(0, static_cast<int>(std::floor(rect.getMinX())));
    const int minY = std::max(0, static_cast<int>(std::floor(rect.getMinY())));
    const int maxX = std::min(width, static_cast<int>(std::ceil(rect.getMaxX())));
    const int maxY = std::min(height, static_cast<int>(std::ceil(rect.getMaxY())));
    return {minX, minY, std::max(0, maxX - minX), std::max(0, maxY - minY)};
}

}  // namespace

template <class Init>
RefPtr<Texture> Texture::createWith(Init init) {
    // Adopting takes over the reference the new object starts with instead of adding one, so a
    // failed init frees the texture on return.
    RefPtr<Texture> texture = RefPtr<Texture>::adopt(new (std::nothrow) Texture());
    if (!texture || !init(*texture)) return nullptr;
    return texture;
}

Texture* Texture::autoreleased(RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    // The parameter gives up its own reference when this function ends; the extra one taken here
    // is what the pool releases later, and it keeps the returned pointer alive until then.
    texture->retain();
    texture->autorelease();
    return texture.get();
}

Texture* Texture::createWithImage(const Image& image) {
    return autoreleased(createHeldWithImage(image));
}

Texture* Texture::createRenderTarget(int widthPixels, int heightPixels) {
    return autoreleased(createHeldRenderTarget(widthPixels, heightPixels));
}

RefPtr<Texture> Texture::createHeldWithImage(const Image& image) {
    return createWith([&image](Texture& texture) { return texture.initWithImage(image); });
}

RefPtr<Texture> Texture::createHeldWithPixels(DecodedPixels&& pixels) {
    // The lambda holds the pixels by reference, so the caller's buffer is emptied only once
    // initWithPixels has accepted it; a refused one stays with the caller.
    return createWith([&pixels](Texture& texture) { return texture.initWithPixels(std::move(pixels)); });
}

RefPtr<Texture> Texture::createHeldRenderTarget(int widthPixels, int heightPixels) {
    return createWith(
        [=](Texture& texture) { return texture.initAsRenderTarget(widthPixels, heightPixels); });
}

Texture::~Texture() {
    // Owners key their copies by the texture's address, so the entry has to go before that address
    // can be reused.
    if (deviceOwner_ != nullptr) deviceOwner_->releaseDeviceCopy(*this);
}

bool Texture::initWithImage(const Image& image) {
    // Must come first, since updateWithImage refuses a render target.
    renderTarget_ = false;
    return updateWithImage(image);
}

bool Texture::initWithPixels(DecodedPixels&& pixels) {
    // The empty test is needed beside the size test, as 0 x 0 pixels with 0 bytes would match.
    // Widening before multiplying keeps the product out of int range limits.
    if (pixels.rgba.empty() || pixels.rgba.size() != static_cast<std::size_t>(pixels.width) *
                                                         static_cast<std::size_t>(pixels.height) *
                                                         Image::kBytesPerPixel) {
        Log::warning(kSubsystem, "cannot take " + sizeText(pixels.width, pixels.height) + " pixels of " +
                                     std::to_string(pixels.rgba.size()) + " bytes");
        return false;
    }
    renderTarget_ = false;
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_ = std::move(pixels.rgba);
    // Uses the coverage delivered with the pixels when there is one, and scans otherwise. The size
    // and buffer must be set by now, because wholeRect and the scan read them.
    coverage_ = pixels.coverage ? *pixels.coverage : findCoverage(pixels_.data(), width_, wholeRect());
    // Any earlier file no longer describes these pixels; a caller that wants them reloadable calls
    // setSourceFile after this.
    sourceFile_.clear();
    dirty_ = wholeRect();
    ++contentVersion_;
    return true;
}

bool Texture::initAsRenderTarget(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > Image::kMaxSidePixels ||
        heightPixels > Image::kMaxSidePixels) {
        Log::warning(kSubsystem, "bad render target size " + sizeText(widthPixels, heightPixels));
        return false;
    }
    renderTarget_ = true;
    width_ = widthPixels;
    height_ = heightPixels;
    // What gets drawn isn't visible from here, so the whole area counts as visible and never as
    // opaque.
    coverage_ = PixelCoverage{wholeRect(), false};
    pixels_.clear();
    pixels_.shrink_to_fit();
    dirty_ = wholeRect();
    ++contentVersion_;
    return true;
}

bool Texture::updateWithImage(const Image& image) {
    if (renderTarget_) {
        Log::warning(kSubsystem, "a render target is drawn into, not filled from an image");
        return false;
    }
    if (!image.isValid()) {
        Log::warning(kSubsystem, "cannot take the pixels of an empty image");
        return false;
    }
    width_ = image.getWidth();
    height_ = image.getHeight();
    pixels_.assign(image.getData(), image.getData() + image.getDataLen());
    coverage_ = findCoverage(pixels_.data(), width_, wholeRect());
    sourceFile_.clear();
    dirty_ = wholeRect();
    ++contentVersion_;
    return true;
}

bool Texture::updateWithImage(const Image& image, const Rect& pixelRect) {
    if (renderTarget_ || !image.isValid() || image.getWidth() != width_ || image.getHeight() != height_) {
        Log::warning(kSubsystem, "a partial update needs an image of the texture's size " +
                                     sizeText(width_, height_) + ", got " +
                                     sizeText(image.getWidth(), image.getHeight()));
        return false;
    }
    const PixelRect area = coveredPixels(pixelRect, width_, height_);
    // Nothing to copy counts as success, and leaves the version, the dirty area and the source
    // file as they were.
    if (area.isEmpty()) return true;
    // Dropped pixels must be back before a part is overwritten, or the rest of the picture would
    // be missing. This has to precede clearing sourceFile_, which the reload reads.
    if (pixels_.empty() && !reloadPixels()) return false;
    // Partly changed, the pixels are no longer the file's.
    sourceFile_.clear();
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * Image::kBytesPerPixel;
    for (int row = area.y; row < area.y + area.height; ++row) {
        // One offset serves both buffers because their sizes are equal: in a picture 100 wide, row
        // 2 and x 3 is pixel 203, times the bytes per pixel.
        const std::size_t offset = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(area.x)) *
                                   Image::kBytesPerPixel;
        std::memcpy(pixels_.data() + offset, image.getData() + offset, rowBytes);
    }
    // Joined with what is already waiting, since earlier changes may not have been sent yet.
    dirty_ = dirty_.unionWith(area);
    // Neither is scanned, which would cost a brush stroke about as much as painting: the area grows by the
    // whole rectangle (larger than needed, never smaller) and the texture counts as no longer opaque.
    coverage_.visible = coverage_.visible.unionWith(area);
    coverage_.opaque = false;
    ++contentVersion_;
    return true;
}

const unsigned char* Texture::pixelsForUpload() {
    // The result can be ignored: after a failed reload the buffer is still empty and getPixels
    // returns null.
    if (pixels_.empty() && !renderTarget_ && !sourceFile_.empty()) reloadPixels();
    return getPixels();
}

void Texture::dropPixelsIfReloadable() {
    if (sourceFile_.empty()) return;
    pixels_.clear();
    // Clearing alone keeps the capacity, so the memory would stay in use. Size and coverage
    // remain, and can still be asked for without the pixels.
    pixels_.shrink_to_fit();
}

bool Texture::reloadPixels() {
    DecodedPixels decoded;
    std::string problem = Image::decodeFile(sourceFile_, decoded);
    // The row arithmetic here and the device copy rely on the recorded size, so a file whose size
    // has changed is refused. Decoding into a local leaves pixels_ untouched on failure.
    if (problem.empty() && (decoded.width != width_ || decoded.height != height_)) {
        problem = "the file is now " + sizeText(decoded.width, decoded.height) + ", the texture " +
                  sizeText(width_, height_);
    }
    if (!problem.empty()) {
        // Said once: without its file the texture stays empty rather than trying again every frame.
        Log::warning(kSubsystem + std::string(" [") + sourceFile_ + "]",
                     "cannot read the pixels again: " + problem);
        sourceFile_.clear();
        return false;
    }
    pixels_ = std::move(decoded.rgba);
    return true;
}

void Texture::attachDeviceOwner(TextureDeviceOwner& owner) {
    // Returning early keeps the dirty area as it is, so attaching the same owner again doesn't
    // force a full upload.
    if (deviceOwner_ == &owner) return;
    // The old owner is called before the field changes, so anything it does to the field while
    // freeing its copy can't undo the new attachment.
    if (deviceOwner_ != nullptr) deviceOwner_->releaseDeviceCopy(*this);
    deviceOwner_ = &owner;
    dirty_ = wholeRect();
}

void Texture::detachDeviceOwner() {
    deviceOwner_ = nullptr;
    dirty_ = wholeRect();
}

PixelRect Texture::takeDirtyRect() {
    // Reading empties the area, so a caller that takes it must send it; a second call with no
    // change between returns an empty rectangle.
    const PixelRect taken = dirty_;
    dirty_ = {};
    return taken;
}

void Texture::recordUpload(std::size_t bytes) {
    ++uploadCount_;
    uploadedBytes_ += bytes;
}

}  // namespace engine
