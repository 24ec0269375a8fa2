/*
 * Checks how a sprite takes its picture, size and frames, and that a picture drawn into a render
 * texture reads back upright. The fixture points the file utilities at the test data and empties
 * the texture cache on both sides of a test, so pictures go by their bare file names and nothing
 * cached passes from one test to the next.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include "engine/action/animate.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/animation.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite_frame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Image;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

// A picture whose top row is red and bottom row blue, 2 x 2 pixels.
RefPtr<Image> redOverBlue() {
    // Rows run top first, four bytes a pixel, so the first eight bytes are the red row.
    const unsigned char pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    RefPtr<Image> image(Image::create());
    image->initWithRawData(2, 2, pixels);
    return image;
}

class SpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(BRIMLOWE_TEST_DATA_DIR);
        engine::FileUtils::getInstance().addSearchPath("render");
        engine::TextureCache::getInstance().reset();
    }
    void TearDown() override {
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
        EngineTest::TearDown();
    }
};

TEST_F(SpriteTest, ANewPictureResetsTheRectangleAndTheSize) {
    Sprite* sprite = Sprite::create("rgba_3x2.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPictureName(), "rgba_3x2.png");
    sprite->setTextureRect(engine::Rect(1, 0, 1, 1));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(1, 1));
    // The one-pixel rectangle set above must not survive: the 2 x 2 picture is shown whole.
    sprite->setTexture("palette_2x2.png");
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 2, 2));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 2));
    Sprite* copy = Sprite::createWithTexture(sprite->getTexture());
    EXPECT_EQ(copy->getTexture(), sprite->getTexture());
    // A sprite made from a texture is given no file name, so the name is empty though the texture
    // is shared.
    EXPECT_TRUE(copy->getPictureName().empty());
}

TEST_F(SpriteTest, AMissingPictureShowsThePlaceholderAndSaysSo) {
    // Made before the sprite, so that the line logged while loading is caught.
    testing_support::LogCapture log;
    Sprite* sprite = Sprite::create("nowhere.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance().getPlaceholderTexture());
    EXPECT_TRUE(log.containsAll({"SPRITE", "nowhere.png"}));
}

TEST_F(SpriteTest, FrameAnimationShowsEachFrameAndCanRestoreTheFirstPicture) {
    Sprite* sprite = Sprite::create("rgba_3x2.png");
    scene()->addChild(sprite);
    const RefPtr<engine::SpriteFrame> other(engine::SpriteFrame::create("palette_2x2.png"));
    const RefPtr<engine::SpriteFrame> first(sprite->getSpriteFrame());
    for (const bool restore : {true, false}) {
        sprite->setSpriteFrame(first.get());
        sprite->runAction(
            engine::Animate::create(engine::Animation::create({first.get(), other.get()}, 0.3, restore)));
        // Two frames of 0.3 s make 0.6 s: at 0.35 s the second is showing, and at 0.65 s the
        // animation is over. Then the first returns if restore is set and otherwise the second
        // stays, so the last check equals restore.
        step(0.35);
        EXPECT_TRUE(sprite->isFrameDisplayed(other.get()));
        step(0.3);
        EXPECT_EQ(sprite->isFrameDisplayed(first.get()), restore);
    }
}

TEST_F(SpriteTest, RenderTextureHoldsWhatWasDrawnTheRightWayUp) {
    director()->setOpenGLView(engine::GLView::createWithRenderer(
        "test", engine::Size(64, 64), engine::SdlRenderer::createHeadless(64, 64)));
    engine::RenderTexture* target = engine::RenderTexture::create(4, 4);
    ASSERT_NE(target, nullptr);
    Sprite* sprite = Sprite::createWithTexture(Texture::createWithImage(*redOverBlue()));
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    scene()->addChild(sprite);
    target->beginWithClear(engine::Color4B{0, 0, 0, 0});
    target->visitNode(sprite);
    target->end();
    RefPtr<Image> pixels = target->newImage();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->getWidth(), 4);
    // Here y counts down from the top. The 2 x 2 picture stands at the bottom-left of the 4 x 4
    // target, so it fills rows 2 and 3; read upside down it would fill rows 0 and 1.
    auto at = [&](int x, int y) { return pixels->getData() + (y * 4 + x) * 4; };
    EXPECT_EQ(at(0, 0)[3], 0);    // the top rows hold nothing
    EXPECT_EQ(at(0, 2)[0], 255);  // the picture's red top row sits above
    EXPECT_EQ(at(1, 3)[2], 255);  // its blue bottom row, at the bottom
    EXPECT_EQ(target->getSprite()->getContentSize(), engine::Size(4, 4));
    // The view was installed by this test and not by the fixture, so the test removes it itself.
    director()->setOpenGLView(nullptr);
}

}  // namespace
