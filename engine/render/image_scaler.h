#pragma once

#include "engine/base/ref_ptr.h"

namespace engine {

class Image;

/// Makes a smaller copy of decoded pixels, for pictures kept at the size they are drawn rather than the
/// size they came in.
class ImageScaler final {
public:
    ImageScaler() = delete;

    /// The image itself when neither side is above `maxSidePixels`; otherwise a new image whose longer side
    /// is `maxSidePixels`, the other in proportion (at least 1), each pixel the average of the source pixels
    /// it covers, weighted by their alpha so that clear pixels lend no colour. Null for an empty image or a
    /// side below 1.
    static RefPtr<Image> scaledToFit(Image& image, int maxSidePixels);
};

}  // namespace engine
