#pragma once

#include <cairo.h>

#include <string>

#include "tools/resgen/parameter_scope.h"

namespace resgen {

class ColorPalette;
class FontLibrary;
class JsonView;
class PartTable;

/// Draws the shapes of a drawing recipe with cairo: rectangles, circles, ellipses, polygons, lines, paths,
/// stars, hearts, arcs, text, groups and parts, each with fill, stroke, opacity, shadow and transform.
class PicturePainter final {
public:
    PicturePainter(cairo_t* cr, const ColorPalette& palette, const PartTable& parts, FontLibrary& fonts);
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    /// Draws an array of shapes in order; "$name" values are taken from the scope. Throws BuildError.
    void paint(const JsonView& shapes, const ParameterScope& scope);

private:
    void paintShape(const JsonView& shape, const ParameterScope& scope, int depth);
    void paintContent(const JsonView& shape, const std::string& type, const ParameterScope& scope, int depth);
    void paintList(const JsonView& shapes, const ParameterScope& scope, int depth);
    void paintRepeated(const JsonView& shapes, const JsonView& repeat, const ParameterScope& scope,
                       int depth);
    void paintUse(const JsonView& shape, const ParameterScope& scope, int depth);
    void paintText(const JsonView& shape);
    void failWhenPastTheEdge(const JsonView& shape, const std::string& text);
    void paintGeometry(const JsonView& shape, const std::string& type);
    void applyTransform(const JsonView& shape);
    void applyClip(const JsonView& clip);
    void traceGeometry(const JsonView& shape, const std::string& type);
    void fillAndStroke(const JsonView& shape, bool strokeFirst);
    void stroke(const JsonView& stroke);
    void setSource(const JsonView& paint);
    cairo_pattern_t* createGradient(const JsonView& gradient);

    cairo_t* cr_;
    const ColorPalette& palette_;
    const PartTable& parts_;
    FontLibrary& fonts_;
};

}  // namespace resgen
