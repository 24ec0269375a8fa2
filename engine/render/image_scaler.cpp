/*
 * Shrinks an RGBA image by box averaging. The output size is worked out first, then each output
 * pixel maps back to a block of source pixels through one span of rows and one of columns. The
 * block's colours are summed weighted by alpha, then divided out into a pixel buffer from which
 * the new image is made.
 */
#include "engine/render/image_scaler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {
namespace {

// The source span [first, last) that output pixel `index` of `outSize` covers on a side of `inSize`.
struct Span {
    int first;
    int last;
};

Span spanOf(int index, int outSize, int inSize) {
    const auto scaled = [&](int i) {
        // Multiplying before dividing, in 64 bits, keeps the fraction and avoids int overflow.
        // Shrinking 10 to 4 gives the spans 0-2, 2-5, 5-7 and 7-10: each ends where the next
        // starts, so no source pixel is skipped or counted twice.
        return static_cast<int>(static_cast<std::int64_t>(i) * inSize / outSize);
    };
    const int first = scaled(index);
    return {first, std::max(first + 1, scaled(index + 1))};
}

}  // namespace

RefPtr<Image> ImageScaler::scaledToFit(Image& image, int maxSidePixels) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (!image.isValid() || maxSidePixels < 1) return nullptr;
    // The caller gets the same object back here, not a copy.
    if (width <= maxSidePixels && height <= maxSidePixels) return RefPtr<Image>(&image);
    const bool wide = width >= height;
    // The shorter side rounds down: 300 x 1000 with a limit of 256 gives 76 x 256.
    const int outWidth =
        wide ? maxSidePixels
             : std::max(1, static_cast<int>(static_cast<std::int64_t>(width) * maxSidePixels / height));
    const int outHeight =
        wide ? std::max(1, static_cast<int>(static_cast<std::int64_t>(height) * maxSidePixels / width))
             : maxSidePixels;
    const unsigned char* in = image.getData();
    std::vector<unsigned char> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) *
                                   Image::kBytesPerPixel);
    for (int oy = 0; oy < outHeight; ++oy) {
        const Span rows = spanOf(oy, outHeight, height);
        for (int ox = 0; ox < outWidth; ++ox) {
            const Span columns = spanOf(ox, outWidth, width);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int y = rows.first; y < rows.last; ++y) {
                const unsigned char* p = in + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(columns.first)) *
                                                  Image::kBytesPerPixel;
                for (int x = columns.first; x < columns.last; ++x, p += Image::kBytesPerPixel) {
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<std::uint64_t>(p[c]) * p[3];
                    sum[3] += p[3];
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>(rows.last - rows.first) *
                                        static_cast<std::uint64_t>(columns.last - columns.first);
            unsigned char* q =
                out.data() + (static_cast<std::size_t>(oy) * static_cast<std::size_t>(outWidth) +
                              static_cast<std::size_t>(ox)) *
                                 Image::kBytesPerPixel;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the alpha sum undoes the weighting; half the divisor is added to
                // round to nearest. A red of 200 at alpha 255 beside a clear pixel stays 200,
                // while the alpha below becomes 128.
                q[c] = sum[3] == 0 ? 0 : static_cast<unsigned char>((sum[c] + sum[3] / 2) / sum[3]);
            }
            q[3] = static_cast<unsigned char>((sum[3] + count / 2) / count);
        }
    }
    RefPtr<Image> scaled = Image::createHeld();
    if (!scaled->initWithRawData(outWidth, outHeight, out.data())) return nullptr;
    return scaled;
}

}  // namespace engine
