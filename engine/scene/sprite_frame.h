#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace engine {

/// A texture and the rectangle of it a sprite shows (texture pixels, origin top-left, y down).
class SpriteFrame final : public Ref {
public:
    /// The whole picture of a file found through the search paths; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool init() { return true; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
