/*
 * Builds textured quads from pictures with transparent margins and checks when
 * engine::trimToVisibleArea cuts them and where the cut corners land. Each quad comes from
 * makeTexturedQuad, goes through the trim, and is judged by the returned QuadTrim and, when
 * trimmed, by the vertices written to the output quad. The first test follows a cut through a
 * transform and flips; the second covers the inputs that come back Unchanged or Invisible.
 */
#include "engine/render/quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace {

using engine::AffineTransform;
using engine::QuadGeometry;
using engine::QuadTrim;
using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr int kWide = 100;
constexpr int kHigh = 50;
// Shared by all four corners, as a cut requires; the alpha of 200 lets the test see that the tint
// survives the cut.
constexpr engine::Color4B kTint{255, 255, 255, 200};

// A kWide x kHigh picture showing only x 40..59, y 10..19 (rows from the top).
engine::RefPtr<engine::Texture> pictureWithAMargin() {
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(kWide, kHigh);
    for (int y = 10; y < 20; ++y) {
        // Writing alpha is enough to make a texel visible; its colour plays no part in the trim.
        for (int x = 40; x < 60; ++x) image->getData()[(y * kWide + x) * 4 + 3] = 255;
    }
    return engine::Texture::createHeldWithImage(*image);
}

AffineTransform turnedAndScaled() {
    const float angle = engine::degreesToRadians(30);
    const AffineTransform turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
    // The transform nearest the end acts first: the quad is scaled, then turned, then moved.
    // Unequal scales on the two axes make a mix-up of x and y show in the corner positions.
    return AffineTransform::translation(300, 200).after(turn).after(AffineTransform::scaling(2, 1.5f));
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    // Positions in the hundreds that went through float sines and cosines carry rounding, so they
    // are compared with a tolerance.
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// The cut quad keeps the visible texels and two more on each side, each corner where the untouched quad
// drew that texel: node x follows texture x (mirrored by a flip), node y runs against the rows.
TEST(QuadTest, AQuadIsCutToItsVisibleTexelsWhereverItIsPlaced) {
    const engine::RefPtr<engine::Texture> texture = pictureWithAMargin();
    const AffineTransform place = turnedAndScaled();
    struct Case {
        bool flipX;
        bool flipY;
        Vec2 firstCorner;  // node space, of the bottom-left corner as laid out
        // Texel edges divided by the picture's size. Unflipped, the bottom-left corner shows
        // column edge 38 and row edge 22, so (38 / 100, 22 / 50) = (0.38, 0.44). A flip in x puts
        // edge 62 there instead, giving 0.62, and a flip in y puts row edge 8 there, giving 0.16.
        Vec2 firstTexCoord;
    };
    // Kept texels: x 38..62, rows 8..22, so node x 38..62 (flipped 38..62 as well, the area being central)
    // and node y 28..42 (rows flipped: 8..22).
    for (const Case& c :
         {Case{false, false, {38, 28}, {0.38f, 0.44f}}, Case{true, false, {38, 28}, {0.62f, 0.44f}},
          Case{false, true, {38, 8}, {0.38f, 0.16f}}}) {
        const std::string what =
            std::string("flip x ") + (c.flipX ? "on" : "off") + ", flip y " + (c.flipY ? "on" : "off");
        const QuadGeometry whole = engine::makeTexturedQuad(
            texture.get(), Rect(0, 0, kWide, kHigh), Size(kWide, kHigh), place, kTint, c.flipX, c.flipY);
        QuadGeometry cut;
        // The corner checks below read the output quad, so they make sense only after a Trimmed
        // result; any other result ends the test here.
        ASSERT_EQ(engine::trimToVisibleArea(*texture, whole.vertices, QuadGeometry::kVertexCount,
                                            QuadGeometry::kIndices, QuadGeometry::kIndexCount, cut),
                  QuadTrim::Trimmed)
            << what;
        expectNear(cut.vertices[0].position, place.apply(c.firstCorner), what);
        expectNear(cut.vertices[0].texCoord, c.firstTexCoord, what);
        // Vertex 3 is the corner opposite vertex 0, and the kept area measures 62 - 38 = 24 by 22
        // - 8 = 14. The offset is added before place is applied because it must be turned and
        // scaled with the quad.
        expectNear(cut.vertices[3].position, place.apply(c.firstCorner + Vec2(24, 14)), what);
        EXPECT_EQ(cut.vertices[2].color, kTint) << what;
    }
}

TEST(QuadTest, OnlyAQuadWithSomethingToCutIsCut) {
    const engine::RefPtr<engine::Texture> margin = pictureWithAMargin();
    const engine::RefPtr<engine::Image> blank = engine::Image::createHeld();
    blank->initEmpty(kWide, kHigh);
    const engine::RefPtr<engine::Texture> transparent = engine::Texture::createHeldWithImage(*blank);
    const QuadGeometry whole = engine::makeTexturedQuad(margin.get(), Rect(0, 0, kWide, kHigh),
                                                        Size(kWide, kHigh), AffineTransform(), kTint);
    // Columns 45..55 and rows 12..17 lie wholly within the visible 40..60 by 10..20, which leaves
    // no margin to cut.
    const QuadGeometry inside =
        engine::makeTexturedQuad(margin.get(), Rect(45, 12, 10, 5), Size(10, 5), AffineTransform(), kTint);
    QuadGeometry twoColours = whole;
    // With corners of different colours the shade runs across the quad, so corners moved inwards
    // could not simply keep the colours they had.
    twoColours.vertices[3].color = engine::Color4B{0, 0, 0, 255};
    QuadGeometry cut;
    // Passing 3 vertices also shortens the index list to its first three entries, one triangle.
    // Every call writes to the same output quad, which this test does not read: it compares
    // results alone.
    const auto trim = [&cut](const engine::Texture& texture, const QuadGeometry& quad, int vertices) {
        return engine::trimToVisibleArea(
            texture, quad.vertices, vertices, QuadGeometry::kIndices,
            vertices == QuadGeometry::kVertexCount ? QuadGeometry::kIndexCount : 3, cut);
    };
    EXPECT_EQ(trim(*transparent, whole, QuadGeometry::kVertexCount), QuadTrim::Invisible);
    EXPECT_EQ(trim(*margin, inside, QuadGeometry::kVertexCount), QuadTrim::Unchanged) << "all of it shows";
    EXPECT_EQ(trim(*margin, twoColours, QuadGeometry::kVertexCount), QuadTrim::Unchanged) << "two colours";
    EXPECT_EQ(trim(*margin, whole, 3), QuadTrim::Unchanged) << "a lone triangle";
    // Columns 0..20 stop well short of the first visible column, 40. The texture as a whole has
    // something to show, so this result depends on the part the quad uses.
    const QuadGeometry outside =
        engine::makeTexturedQuad(margin.get(), Rect(0, 0, 20, 50), Size(20, 50), AffineTransform(), kTint);
    EXPECT_EQ(trim(*margin, outside, QuadGeometry::kVertexCount), QuadTrim::Invisible)
        << "a part of the picture with nothing shown";
}

}  // namespace
