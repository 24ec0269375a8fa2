/*
 * Draws nodes into an off-screen RenderTexture and reads single pixels back to check placement,
 * clearing, blending, opacity and the return to the window. Most tests put small one-colour
 * sprites in the scene, draw them through the fixture's capture and probe the picture from its
 * bottom-left corner. The fixture gives the director a headless view of the same size as the
 * targets, so a window pixel and a picture pixel share their coordinates.
 */
#include "engine/scene/render_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

constexpr int kWindowSide = 64;  // window pixels
// Fully transparent, so a pixel nothing was drawn on differs from the opaque black of an empty
// window.
constexpr Color4B kClear{0, 0, 0, 0};

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Colours within a tolerance a channel, for the rounding of blends and of premultiplied storage.
testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    const int channels[4][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& channel : channels) {
        if (std::abs(channel[0] - channel[1]) > tolerance) {
            return testing::AssertionFailure() << text(actual) << " is not " << text(expected);
        }
    }
    return testing::AssertionSuccess();
}

// A colour at a window pixel (origin bottom-left, y up) of a picture read the right way up.
Color4B at(const Image& image, int x, int y) {
    // Rows are stored top first, four bytes a pixel, so y is turned over: in a 64 x 64 picture (2,
    // 0) lies in row 63, at byte (63 * 64 + 2) * 4 = 16136. Both coordinates must lie inside the
    // picture.
    const unsigned char* p = image.getData() + ((image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A sprite of one colour, size x size pixels, anchored at its bottom-left corner.
Sprite* solid(int size, Color4B color) {
    RefPtr<Image> picture(Image::create());
    Image& image = *picture;
    image.initEmpty(size, size);
    for (unsigned char* p = image.getData(); p != image.getData() + image.getDataLen(); p += 4) {
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = color.a;
    }
    Sprite* sprite = Sprite::createWithTexture(engine::Texture::createWithImage(image));
    // With this anchor the position is the lowest left pixel covered: size 8 at (4, 4) fills 4 to
    // 11 on both axes.
    sprite->setAnchorPoint(Vec2(0, 0));
    return sprite;
}

class RenderTextureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director()->setOpenGLView(engine::GLView::createWithRenderer(
            "test", engine::Size(kWindowSide, kWindowSide),
            engine::SdlRenderer::createHeadless(kWindowSide, kWindowSide)));
    }
    void TearDown() override {
        director()->setOpenGLView(nullptr);
        EngineTest::TearDown();
    }

    // A window-sized target holding the node, drawn where it stands on the window.
    RenderTexture* capture(engine::Node* node) {
        RenderTexture* target = RenderTexture::create(kWindowSide, kWindowSide);
        target->beginWithClear(kClear);
        target->visitNode(node);
        target->end();
        return target;
    }
};

TEST_F(RenderTextureTest, ANodeUnderAMovedAndScaledAncestorIsDrawnWhereItStandsOnTheWindow) {
    engine::Node* ancestor = engine::Node::create();
    ancestor->setPosition(20, 10);
    ancestor->setScale(2);
    scene()->addChild(ancestor);
    Sprite* red = solid(4, Color4B{255, 0, 0, 255});
    red->setPosition(3, 5);  // ancestor space: on the window it covers x 26..34, y 20..28
    ancestor->addChild(red);
    RefPtr<Image> pixels = capture(red)->newImage();
    ASSERT_TRUE(pixels);
    // The covered pixels run from 20 + 2 * 3 = 26 to 33 across and from 10 + 2 * 5 = 20 to 27 up,
    // the sprite's 4 pixels being doubled to 8. These two probes sit near opposite corners.
    EXPECT_EQ(at(*pixels, 27, 21), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(*pixels, 33, 27), (Color4B{255, 0, 0, 255}));
    // Each of these probes misses the square on one side only, so a failure tells whether it
    // reaches too far left, right, down or up.
    EXPECT_EQ(at(*pixels, 25, 21), kClear);
    EXPECT_EQ(at(*pixels, 35, 27), kClear);
    EXPECT_EQ(at(*pixels, 27, 19), kClear);
    EXPECT_EQ(at(*pixels, 27, 29), kClear);
}

TEST_F(RenderTextureTest, BeginKeepsWhatIsThereAndClearEmptiesIt) {
    Sprite* red = solid(8, Color4B{255, 0, 0, 255});
    Sprite* blue = solid(8, Color4B{0, 0, 255, 255});
    blue->setPosition(20, 0);
    scene()->addChild(red);
    scene()->addChild(blue);
    RenderTexture* target = capture(red);
    // No clear here: the red from the capture must survive while blue is added beside it.
    target->begin();
    target->visitNode(blue);
    target->end();
    RefPtr<Image> both = target->newImage();
    EXPECT_EQ(at(*both, 2, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(*both, 22, 2), (Color4B{0, 0, 255, 255}));

    struct Case {
        const char* name;
        Color4B clearColor;
    };
    const Case cases[] = {
        {"transparent", kClear},
        {"opaque green", {0, 255, 0, 255}},
        {"half-transparent green", {0, 255, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A clear replaces what is there and does not blend: half-transparent green laid over the
        // opaque green of the case before would read alpha 255, not 128.
        target->clear(c.clearColor);
        RefPtr<Image> cleared = target->newImage();
        EXPECT_TRUE(near(at(*cleared, 2, 2), c.clearColor));
        EXPECT_TRUE(near(at(*cleared, 22, 2), c.clearColor));
    }
}

TEST_F(RenderTextureTest, AHalfTransparentPixelKeepsItsColourReadBackAndOnTheWindow) {
    Sprite* halfWhite = solid(8, Color4B{255, 255, 255, 128});
    halfWhite->setPosition(4, 4);
    scene()->addChild(halfWhite);
    RenderTexture* target = capture(halfWhite);
    // The colour comes back at full strength beside its alpha: white at alpha 128 reads 255, not
    // the 128 it has once multiplied by that alpha.
    EXPECT_TRUE(near(at(*target->newImage(), 6, 6), Color4B{255, 255, 255, 128}));

    // Shown on the window instead of the sprite: white at half strength over the black window, once.
    halfWhite->setVisible(false);
    scene()->addChild(target);
    RefPtr<Image> window = director()->screenshot();
    ASSERT_TRUE(window);
    // 255 * 128 / 255 = 128. Drawing both the sprite and the target would give about 192, and
    // applying the alpha twice about 64.
    EXPECT_TRUE(near(at(*window, 6, 6), Color4B{128, 128, 128, 255}));
    EXPECT_EQ(at(*window, 20, 20), (Color4B{0, 0, 0, 255}));

    // Drawn over an opaque colour inside the target, it mixes as it would on the window.
    target->beginWithClear(Color4B{0, 0, 255, 255});
    halfWhite->setVisible(true);
    target->visitNode(halfWhite);
    target->end();
    // Red and green come from the white alone, 128; blue adds the 127 left of the background and
    // reaches 255, as does the alpha.
    EXPECT_TRUE(near(at(*target->newImage(), 6, 6), Color4B{128, 128, 255, 255}));
}

// A second begin ends the first drawing, so that one end puts the window back: what is drawn after it in the
// same frame goes to the window, not into the picture.
TEST_F(RenderTextureTest, ARenderTextureBegunTwiceIsEndedByOneEnd) {
    constexpr Color4B kBlack{0, 0, 0, 255};
    constexpr Color4B kRed{255, 0, 0, 255};
    constexpr Color4B kBlue{0, 0, 255, 255};
    Sprite* red = solid(8, kRed);
    Sprite* blue = solid(8, kBlue);
    blue->setPosition(20, 0);
    scene()->addChild(red);
    scene()->addChild(blue);
    engine::Renderer& window = *director()->getOpenGLView()->getRenderer();
    // The frame is opened by hand, so that drawing into the target and onto the window happens
    // within one frame and the pixels are read before it ends.
    window.beginFrame(kBlack);
    RenderTexture* target = RenderTexture::create(kWindowSide, kWindowSide);
    target->begin();
    target->beginWithClear(kClear);
    target->visitNode(red);
    target->end();
    blue->visit(window, engine::DrawState{});
    // Blue lands on whatever the renderer is drawing to at this point. Were that still the
    // picture, both checks of pixel (22, 2) below would fail.
    RefPtr<Image> shown = window.readPixels();
    window.endFrame();

    ASSERT_TRUE(shown);
    EXPECT_EQ(at(*shown, 22, 2), kBlue);
    EXPECT_EQ(at(*shown, 2, 2), kBlack) << "the red square went into the picture alone";
    RefPtr<Image> picture = target->newImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(at(*picture, 2, 2), kRed);
    EXPECT_EQ(at(*picture, 22, 2), kClear);
}

TEST_F(RenderTextureTest, ANodeIsDrawnAtTheOpacityItsAncestorsGiveIt) {
    struct Case {
        const char* name;
        std::uint8_t grandparentOpacity;
        std::uint8_t parentOpacity;
        std::uint8_t drawnAlpha;
    };
    const Case cases[] = {
        {"opaque ancestors", 255, 255, 255},
        {"a half-transparent parent", 255, 128, 128},
        {"two half-transparent ancestors", 128, 128, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* grandparent = engine::Node::create();
        engine::Node* parent = engine::Node::create();
        grandparent->setOpacity(c.grandparentOpacity);
        parent->setOpacity(c.parentOpacity);
        Sprite* red = solid(8, Color4B{255, 0, 0, 255});
        red->setPosition(4, 4);
        scene()->addChild(grandparent);
        grandparent->addChild(parent);
        parent->addChild(red);
        // Only red is visited, so the opacity of its ancestors has to be gathered up the parent
        // chain: 128 * 128 / 255 is about 64. The colour stays full red, since the alpha alone
        // carries the opacity.
        RefPtr<Image> pixels = capture(red)->newImage();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(near(at(*pixels, 6, 6), Color4B{255, 0, 0, c.drawnAlpha}));
        // Takes the whole chain out, so the next case starts without this square in the scene.
        grandparent->removeFromParent();
    }
}

}  // namespace
