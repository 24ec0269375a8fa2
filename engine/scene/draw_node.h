#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

/// A node that draws straight lines of a width and a colour, in its own space, until cleared.
class DrawNode final : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;

    /// A node with nothing drawn yet; lines get the given width (node units) until setLineWidth.
    static DrawNode* create(float defaultLineWidth = kDefaultLineWidth);
    bool init() override { return true; }

    /// Adds a line from one point to another (node units) in the current line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// Width (node units) of the lines drawn from now on.
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    /// Forgets every line.
    void clear() { lines_.clear(); }
    /// Number of lines held.
    std::size_t getLineCount() const { return lines_.size(); }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit DrawNode(float defaultLineWidth) : lineWidth_(defaultLineWidth) {}

    struct Line {
        Vec2 from;
        Vec2 to;
        float width = 0;
        Color4F color;
    };

    float lineWidth_;
    std::vector<Line> lines_;
};

}  // namespace engine
