/*
 * Draws a tree of JSON shapes onto a cairo context. Control runs from a shape list to each shape,
 * where the keys are checked and the transform is set. Groups and named parts then recurse into
 * the list step, while outlines and text become a cairo path that is filled and stroked. The
 * context's matrix, clip, source and current path are shared by all these steps. Saving and
 * restoring covers the first three but not the path, so the path is cleared explicitly around each
 * use. A faulty value stops the drawing with an error naming its place in the JSON.
 */
#include "tools/resgen/picture_painter.h"

#include <cmath>
#include <map>
#include <vector>

#include "tools/resgen/color_palette.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/part_table.h"
#include "tools/resgen/svg_path.h"

namespace resgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Only paintUse counts towards this depth, since groups pass it on unchanged. It makes a part that
// uses itself end in an error instead of endless recursion: uses at depths 0 to 15 are drawn, one
// at depth 16 fails.
constexpr int kMaxPartDepth = 16;
constexpr int kDefaultStarPoints = 5;
constexpr int kMaxRepeat = 1000;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

// These are accepted for every shape type, even where a type's drawing does not read them.
const std::vector<std::string> kCommonKeys = {"type",  "fill",   "stroke", "opacity",  "translate", "rotate",
                                              "scale", "origin", "shadow", "fillRule", "note"};

/// Keys each shape type takes besides the common ones.
const std::map<std::string, std::vector<std::string>>& shapeKeys() {
    // A type listed here needs a branch in paintContent or an entry in tracers(). Without either
    // it would pass the key check and then make tracers().at() throw std::out_of_range, with no
    // JSON path in the message.
    static const std::map<std::string, std::vector<std::string>> kKeys = {
        {"rect", {"x", "y", "w", "h", "radius"}},
        {"circle", {"cx", "cy", "r"}},
        {"ellipse", {"cx", "cy", "rx", "ry"}},
        {"polygon", {"points"}},
        {"line", {"points"}},
        {"path", {"d"}},
        {"star", {"cx", "cy", "r", "inner", "points"}},
        {"heart", {"cx", "cy", "size"}},
        {"arc", {"cx", "cy", "r", "from", "to", "pie"}},
        {"text", {"text", "x", "y", "size", "align", "valign", "font"}},
        {"group", {"shapes", "clip", "repeat"}},
        {"use", {"part", "with"}},
    };
    return kKeys;
}

void traceRect(cairo_t* cr, const JsonView& s) {
    const double x = s.number("x", 0), y = s.number("y", 0), w = s.number("w"), h = s.number("h");
    // The radius is held to half the shorter side so that the corner arcs cannot overlap: with w
    // 40, h 10 and radius 8 it becomes 5, and the short ends turn into half circles.
    const double r = std::fmin(s.number("radius", 0), std::fmin(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, cairo_arc would draw a line from any current point to the first
    // corner. Between the arcs that joining line is wanted: it forms the right, bottom and left
    // sides, and closing the path adds the top.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void traceCircle(cairo_t* cr, const JsonView& s) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, s.number("cx"), s.number("cy"), s.number("r"), 0, 2 * kPi);
    cairo_close_path(cr);
}

void traceEllipse(cairo_t* cr, const JsonView& s) {
    // A unit circle is traced under a scaled matrix. The matrix is restored before any stroking,
    // so the line keeps an even width round the ellipse; the path itself survives the restore.
    cairo_save(cr);
    cairo_translate(cr, s.number("cx"), s.number("cy"));
    cairo_scale(cr, s.number("rx"), s.number("ry"));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void tracePoints(cairo_t* cr, const JsonView& s, bool closed) {
    const JsonView points = s.at("points");
    // size() also throws when "points" is not an array. The minimum of two holds for polygons as
    // well as lines.
    if (points.size() < 2) points.fail("needs at least two points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<double> p = points.element(i).asNumbers(2);
        if (i == 0) {
            cairo_move_to(cr, p[0], p[1]);
        } else {
            cairo_line_to(cr, p[0], p[1]);
        }
    }
    if (closed) cairo_close_path(cr);
}

void tracePolygon(cairo_t* cr, const JsonView& s) {
    tracePoints(cr, s, true);
}
void traceLine(cairo_t* cr, const JsonView& s) {
    tracePoints(cr, s, false);
}
void tracePath(cairo_t* cr, const JsonView& s) {
    SvgPath::trace(cr, s.string("d"));
}

void traceStar(cairo_t* cr, const JsonView& s) {
    const double cx = s.number("cx"), cy = s.number("cy"), outer = s.number("r");
    const double inner = s.number("inner", outer * 0.45);
    const int points = s.integer("points", kDefaultStarPoints);
    // The default is 5, so a count below 3 can only come from the file and at("points") finds the
    // member.
    if (points < 3) s.at("points").fail("a star needs three points or more");
    // Outer and inner corners alternate, giving two per tip. With 5 points the step is 36 degrees:
    // corner 0 is a tip at -90 degrees, corner 1 an inner one at -54.
    for (int i = 0; i < 2 * points; ++i) {
        // The first tip points straight up.
        const double angle = -kPi / 2 + i * kPi / points;
        const double radius = i % 2 == 0 ? outer : inner;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void traceHeart(cairo_t* cr, const JsonView& s) {
    const double cx = s.number("cx"), cy = s.number("cy"), k = s.number("size");
    // Two lobes meeting in a dip at the top and a point at the bottom, in a box one size wide.
    auto at = [&](double x, double y) { return std::pair<double, double>{cx + x * k, cy + y * k}; };
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        auto [ax, ay] = at(x1, y1);
        auto [bx, by] = at(x2, y2);
        auto [ex, ey] = at(x3, y3);
        cairo_curve_to(cr, ax, ay, bx, by, ex, ey);
    };
    // With cx and cy 50 and size 100, the outline starts in the dip at (50, 28), runs down the
    // left side through (0, 38) to the point at (50, 94), and returns mirrored on the right. The
    // control points either side of (0, 38) share its x, which keeps the side smooth there.
    auto [sx, sy] = at(0, -0.22);
    cairo_move_to(cr, sx, sy);
    curve(-0.05, -0.44, -0.5, -0.46, -0.5, -0.12);
    curve(-0.5, 0.12, -0.2, 0.26, 0, 0.44);
    curve(0.2, 0.26, 0.5, 0.12, 0.5, -0.12);
    curve(0.5, -0.46, 0.05, -0.44, 0, -0.22);
    cairo_close_path(cr);
}

void traceArc(cairo_t* cr, const JsonView& s) {
    const double cx = s.number("cx"), cy = s.number("cy"), r = s.number("r");
    const bool pie = s.boolean("pie", false);
    // Starting at the centre makes cairo_arc add the first straight edge of the slice, and closing
    // adds the second. A plain arc stays open, so its stroke follows the curve alone.
    if (pie) {
        cairo_move_to(cr, cx, cy);
    } else {
        cairo_new_sub_path(cr);
    }
    // Angles are in degrees from the positive x axis, growing clockwise while y points down. cairo
    // raises an end angle that is below the start by full turns, so 270 to 90 is drawn as 270 to
    // 450, the right half.
    cairo_arc(cr, cx, cy, r, radians(s.number("from")), radians(s.number("to")));
    if (pie) cairo_close_path(cr);
}

using Tracer = void (*)(cairo_t*, const JsonView&);

const std::map<std::string, Tracer>& tracers() {
    // Tracers only add an outline to the current path and set no colour, which lets applyClip
    // share them with paintGeometry. Text, group and use are absent, so they cannot serve as
    // clips.
    static const std::map<std::string, Tracer> kTracers = {
        {"rect", traceRect},       {"circle", traceCircle}, {"ellipse", traceEllipse},
        {"polygon", tracePolygon}, {"line", traceLine},     {"path", tracePath},
        {"star", traceStar},       {"heart", traceHeart},   {"arc", traceArc},
    };
    return kTracers;
}

const std::map<std::string, cairo_line_join_t> kJoins = {
    {"round", CAIRO_LINE_JOIN_ROUND}, {"miter", CAIRO_LINE_JOIN_MITER}, {"bevel", CAIRO_LINE_JOIN_BEVEL}};
const std::map<std::string, cairo_line_cap_t> kCaps = {
    {"round", CAIRO_LINE_CAP_ROUND}, {"butt", CAIRO_LINE_CAP_BUTT}, {"square", CAIRO_LINE_CAP_SQUARE}};

// An unknown word fails with the JSON path of the value; fail() does not return, so the iterator
// is valid at the last line.
template <class T>
T lookup(const std::map<std::string, T>& table, const JsonView& value) {
    auto found = table.find(value.asString());
    if (found == table.end()) value.fail("\"" + value.asString() + "\" is not one of the allowed words");
    return found->second;
}

/// Applies shape keys that change the whole drawing of one shape and restores them afterwards.
class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    // Restoring in the destructor keeps the save and restore paired when a BuildError leaves the
    // scope early.
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace

// The context is kept as a plain pointer without a cairo reference, so the caller must keep it
// alive while painting.
PicturePainter::PicturePainter(cairo_t* cr, const ColorPalette& palette, const PartTable& parts,
                               FontLibrary& fonts)
    : cr_(cr), palette_(palette), parts_(parts), fonts_(fonts) {}

void PicturePainter::paint(const JsonView& shapes, const ParameterScope& scope) {
    paintList(shapes, scope, 0);
}

// Takes a single shape or an array of them. Array order is paint order, so later shapes cover
// earlier ones, and an empty array draws nothing.
void PicturePainter::paintList(const JsonView& shapes, const ParameterScope& scope, int depth) {
    if (shapes.isObject()) {
        paintShape(shapes, scope, depth);
        return;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) paintShape(shapes.element(i), scope, depth);
}

void PicturePainter::paintShape(const JsonView& shape, const ParameterScope& scope, int depth) {
    const std::string type = shape.string("type");
    auto keys = shapeKeys().find(type);
    if (keys == shapeKeys().end()) shape.at("type").fail("unknown shape type \"" + type + "\"");
    std::vector<std::string> allowed = kCommonKeys;
    allowed.insert(allowed.end(), keys->second.begin(), keys->second.end());
    // Checked before anything is drawn, so a misspelt key stops the shape instead of being
    // ignored.
    shape.requireKeys(allowed);

    const double opacity = shape.number("opacity", 1);
    const auto shadow = shape.find("shadow");
    // An opaque shape without a shadow needs no layer and is drawn straight onto the target.
    if (opacity >= 1 && !shadow) {
        SavedState saved(cr_);
        applyTransform(shape);
        paintContent(shape, type, scope, depth);
        return;
    }
    // Drawn into a layer first, so that overlapping parts fade as one and the shadow has one outline.
    cairo_push_group(cr_);
    {
        // This scope has to end before cairo_pop_group, which does a restore of its own to match
        // the push.
        SavedState saved(cr_);
        applyTransform(shape);
        paintContent(shape, type, scope, depth);
    }
    cairo_pattern_t* layer = cairo_pop_group(cr_);
    if (shadow) {
        shadow->requireKeys({"offset", "color"});
        const std::vector<double> offset = shadow->at("offset").asNumbers(2);
        const Rgba color = palette_.resolve(shadow->at("color"));
        SavedState saved(cr_);
        // The shape's own transform is already undone here, so a rotated shape still casts its
        // shadow in the direction given by the offset.
        cairo_translate(cr_, offset[0], offset[1]);
        // The layer serves as a mask for the shadow colour, so the shadow takes the drawing's
        // outline and transparency. Opacity multiplies in: a colour alpha of 0.5 with opacity 0.5
        // gives 0.25.
        cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a * opacity);
        cairo_mask(cr_, layer);
    }
    // Painted after the shadow and outside its shifted state, so the shape lies on top at its own
    // position.
    cairo_set_source(cr_, layer);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_pattern_destroy(layer);
}

void PicturePainter::paintContent(const JsonView& shape, const std::string& type, const ParameterScope& scope,
                                  int depth) {
    if (type == "group") {
        // The clip is set after the group's transform and before its repeats. It therefore moves
        // with the group but stays put while the copies step, and the caller's SavedState ends it.
        if (auto clip = shape.find("clip")) applyClip(*clip);
        if (auto repeat = shape.find("repeat")) {
            paintRepeated(shape.at("shapes"), *repeat, scope, depth);
        } else {
            paintList(shape.at("shapes"), scope, depth);
        }
    } else if (type == "use") {
        paintUse(shape, scope, depth);
    } else if (type == "text") {
        paintText(shape);
    } else {
        paintGeometry(shape, type);
    }
}

void PicturePainter::paintRepeated(const JsonView& shapes, const JsonView& repeat,
                                   const ParameterScope& scope, int depth) {
    repeat.requireKeys({"count", "translate", "rotate", "scale", "origin"});
    const int count = repeat.at("count").asInt();
    if (count < 1 || count > kMaxRepeat)
        repeat.at("count").fail("a repeat count is 1 to " + std::to_string(kMaxRepeat));
    // Copy k is drawn with the step transform applied k times.
    for (int k = 0; k < count; ++k) {
        // Each copy starts again from the group's own matrix, so nothing carries over from the
        // copy before.
        SavedState saved(cr_);
        // Compounding the step lets a translate and a rotate together walk along a curve: copy 0
        // is unmoved, and copy 2 has translate, rotate, translate, rotate applied. The work grows
        // with the square of the count, 499,500 steps for 1000 copies.
        for (int step = 0; step < k; ++step) applyTransform(repeat);
        paintList(shapes, scope, depth);
    }
}

void PicturePainter::paintUse(const JsonView& shape, const ParameterScope& scope, int depth) {
    const std::string name = shape.string("part");
    if (depth >= kMaxPartDepth) shape.fail("parts nest deeper than " + std::to_string(kMaxPartDepth));
    auto part = parts_.find(name);
    if (!part) shape.at("part").fail("no part named \"" + name + "\"");
    // Working on a copy lets the part see the surrounding values, with those in "with" taking
    // precedence, while the caller's scope stays unchanged for the shapes that follow.
    ParameterScope inner = scope;
    if (auto with = shape.find("with")) inner.load(*with);
    // The part is copied with its parameters filled in, then drawn like any other shapes.
    rapidjson::Document expanded;
    // The result is assigned to the document's Value base, because apply() returns a Value rather
    // than a Document. Its memory comes from this document's allocator, so the document must live
    // until paintList returns.
    static_cast<rapidjson::Value&>(expanded) = inner.apply(*part, expanded.GetAllocator());
    paintList(JsonView(expanded, shape.path() + " (part \"" + name + "\")"), inner, depth + 1);
}

// Points are scaled, then rotated about the origin, then translated. With origin [10, 10], scale 2
// and translate [5, 0], the point (12, 10) goes to (14, 10) and ends at (19, 10). Being relative
// to the current matrix, repeated calls add up, which paintRepeated relies on.
void PicturePainter::applyTransform(const JsonView& shape) {
    if (auto translate = shape.find("translate")) {
        const std::vector<double> t = translate->asNumbers(2);
        cairo_translate(cr_, t[0], t[1]);
    }
    const auto rotate = shape.find("rotate");
    const auto scale = shape.find("scale");
    // An origin matters only to rotation and scale, so on its own it changes nothing.
    if (!rotate && !scale) return;
    std::vector<double> origin = {0, 0};
    if (auto o = shape.find("origin")) origin = o->asNumbers(2);
    cairo_translate(cr_, origin[0], origin[1]);
    if (rotate) cairo_rotate(cr_, radians(rotate->asNumber()));
    if (scale) {
        const std::vector<double> s =
            scale->isNumber() ? std::vector<double>(2, scale->asNumber()) : scale->asNumbers(2);
        // A zero factor would make the matrix impossible to invert and put the cairo context into
        // an error state. Negative factors are accepted and mirror the shape.
        if (s[0] == 0 || s[1] == 0) scale->fail("a scale of 0 draws nothing");
        cairo_scale(cr_, s[0], s[1]);
    }
    cairo_translate(cr_, -origin[0], -origin[1]);
}

void PicturePainter::applyClip(const JsonView& clip) {
    const std::string type = clip.string("type");
    if (tracers().count(type) == 0) clip.at("type").fail("a clip is one outline shape, not \"" + type + "\"");
    {
        // The clip's own transform applies only while its outline is traced. The path keeps its
        // place after the restore, and the group's contents are not moved by it.
        SavedState saved(cr_);
        applyTransform(clip);
        traceGeometry(clip, type);
    }
    // cairo intersects this with the clip already in force, so nested groups can only narrow the
    // visible area. The call also uses up the path.
    cairo_clip(cr_);
}

// Starts from an empty path, as leftovers would be filled or clipped along with the new outline.
// The type must be a key of tracers(), which both callers have settled beforehand.
void PicturePainter::traceGeometry(const JsonView& shape, const std::string& type) {
    cairo_new_path(cr_);
    tracers().at(type)(cr_, shape);
}

void PicturePainter::paintGeometry(const JsonView& shape, const std::string& type) {
    if (!shape.has("fill") && !shape.has("stroke")) shape.fail("gives neither \"fill\" nor \"stroke\"");
    traceGeometry(shape, type);
    fillAndStroke(shape, false);
}

void PicturePainter::paintText(const JsonView& shape) {
    const std::string text = shape.string("text");
    cairo_set_font_face(cr_, fonts_.face(shape.string("font", FontLibrary::kDefaultFont)));
    cairo_font_options_t* options = FontLibrary::createFixedOptions();
    cairo_set_font_options(cr_, options);
    // cairo_set_font_options copies the options, so they can be released at once.
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr_, shape.number("size"));
    cairo_text_extents_t ink;
    // Face, options and size must be set by now, because the measurement depends on all three.
    cairo_text_extents(cr_, text.c_str(), &ink);
    // The ink box is what is placed, so a short word sits visually centred.
    static const std::map<std::string, double> kAlign = {{"left", 0}, {"center", 0.5}, {"right", 1}};
    const double ax = shape.has("align") ? lookup(kAlign, shape.at("align")) : kAlign.at("center");
    const std::string valign = shape.string("valign", "middle");
    if (valign != "middle" && valign != "baseline")
        shape.at("valign").fail("expected \"middle\" or \"baseline\"");
    // The bearing is the gap between the pen position and the ink. For x 100, bearing 2 and width
    // 40, centring puts the pen at 78 and the ink from 80 to 120. Vertically, y 50 with bearing
    // -20 and height 20 puts the baseline at 60 and the ink from 40 to 60.
    const double x = shape.number("x") - ink.x_bearing - ink.width * ax;
    const double y =
        valign == "middle" ? shape.number("y") - ink.y_bearing - ink.height / 2 : shape.number("y");
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, text.c_str());
    if (!shape.has("fill") && !shape.has("stroke")) shape.fail("gives neither \"fill\" nor \"stroke\"");
    // Reads the current path, so it has to run after cairo_text_path and before fillAndStroke
    // clears it.
    failWhenPastTheEdge(shape, text);
    // An outline is drawn under the letters so they keep their full shape.
    fillAndStroke(shape, true);
}

// Letters past the picture's edge would be cut off where the picture is drawn.
void PicturePainter::failWhenPastTheEdge(const JsonView& shape, const std::string& text) {
    constexpr double kTolerancePixels = 0.5;
    // This is the surface the context was created for, even inside a layer pushed by paintShape,
    // so the limits are those of the whole picture. Other surface kinds skip the check.
    cairo_surface_t* target = cairo_get_target(cr_);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const double width = cairo_image_surface_get_width(target);
    const double height = cairo_image_surface_get_height(target);
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // Measures the letter outlines alone; the width of a stroke does not count.
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    const double corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    // All four corners are converted to pixels, since under rotation any of them may be the
    // outermost. On a picture 200 wide, an x of 200.5 still passes.
    for (const auto& corner : corners) {
        double dx = corner[0];
        double dy = corner[1];
        cairo_user_to_device(cr_, &dx, &dy);
        if (dx < -kTolerancePixels || dy < -kTolerancePixels || dx > width + kTolerancePixels ||
            dy > height + kTolerancePixels) {
            shape.fail("the text \"" + text + "\" runs past the picture's edge");
        }
    }
}

void PicturePainter::fillAndStroke(const JsonView& shape, bool strokeFirst) {
    const std::string rule = shape.string("fillRule", "nonzero");
    if (rule != "nonzero" && rule != "evenodd")
        shape.at("fillRule").fail("expected \"nonzero\" or \"evenodd\"");
    cairo_set_fill_rule(cr_, rule == "evenodd" ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const auto fill = shape.find("fill");
    const auto outline = shape.find("stroke");
    // A stroke is centred on the outline, so an opaque fill painted afterwards hides its inner
    // half: a width of 4 shows 2 outside the letters.
    if (strokeFirst && outline) stroke(*outline);
    if (fill) {
        setSource(*fill);
        // The preserving call keeps the path for a stroke that may follow; the path is dropped at
        // the end, so the next shape does not inherit it.
        cairo_fill_preserve(cr_);
    }
    if (!strokeFirst && outline) stroke(*outline);
    cairo_new_path(cr_);
}

void PicturePainter::stroke(const JsonView& stroke) {
    // A plain string is short for a solid colour with width 1 and round joins and caps.
    if (stroke.isString()) {
        setSource(stroke);
        cairo_set_line_width(cr_, 1);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    } else {
        stroke.requireKeys({"color", "width", "join", "cap", "dash"});
        setSource(stroke.at("color"));
        // Widths are in the shape's own units, so a width of 3 under a scale of 2 comes out 6
        // wide.
        cairo_set_line_width(cr_, stroke.number("width", 1));
        cairo_set_line_join(cr_,
                            stroke.has("join") ? lookup(kJoins, stroke.at("join")) : CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, stroke.has("cap") ? lookup(kCaps, stroke.at("cap")) : CAIRO_LINE_CAP_ROUND);
        if (auto dash = stroke.find("dash")) {
            std::vector<double> lengths;
            for (std::size_t i = 0; i < dash->size(); ++i) lengths.push_back(dash->element(i).asNumber());
            cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), 0);
        }
    }
    cairo_stroke_preserve(cr_);
    // Dashes would otherwise stay set in the context until the enclosing state is restored.
    cairo_set_dash(cr_, nullptr, 0, 0);
}

void PicturePainter::setSource(const JsonView& paint) {
    if (paint.isString()) {
        const Rgba c = palette_.resolve(paint);
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
        return;
    }
    cairo_pattern_t* gradient = createGradient(paint);
    cairo_set_source(cr_, gradient);
    // The context holds its own reference to the source, so the one from createGradient is
    // released here.
    cairo_pattern_destroy(gradient);
}

// The caller owns the returned pattern and must destroy it. Gradient coordinates are in the
// shape's units, because the pattern is set as source while the shape's transform is active.
cairo_pattern_t* PicturePainter::createGradient(const JsonView& gradient) {
    gradient.requireKeys({"linear", "radial", "stops"});
    // Stops are read before the pattern is made, so a bad stop leaks nothing.
    const JsonView stops = gradient.at("stops");
    if (stops.size() < 2) stops.fail("a gradient needs two stops or more");
    std::vector<std::pair<double, Rgba>> colors;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const JsonView stop = stops.element(i);
        if (stop.size() != 2) stop.fail("a stop is [offset, colour]");
        colors.emplace_back(stop.element(0).asNumber(), palette_.resolve(stop.element(1)));
    }
    cairo_pattern_t* pattern = nullptr;
    // When both kinds are given, "linear" wins.
    if (auto linear = gradient.find("linear")) {
        const std::vector<double> p = linear->asNumbers(4);
        pattern = cairo_pattern_create_linear(p[0], p[1], p[2], p[3]);
    } else if (auto radial = gradient.find("radial")) {
        // Three numbers are a centre and a radius, with the gradient starting from a point; six
        // are the start and end circles, each as x, y, radius.
        const std::vector<double> p = radial->size() == 3 ? radial->asNumbers(3) : radial->asNumbers(6);
        pattern = p.size() == 3 ? cairo_pattern_create_radial(p[0], p[1], 0, p[0], p[1], p[2])
                                : cairo_pattern_create_radial(p[0], p[1], p[2], p[3], p[4], p[5]);
    } else {
        gradient.fail("a paint is a colour or an object with \"linear\" or \"radial\"");
    }
    for (const auto& [offset, c] : colors)
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    return pattern;
}

}  // namespace resgen
