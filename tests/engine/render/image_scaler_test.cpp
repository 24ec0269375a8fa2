/*
 * Builds small images in memory, scales them to a limit and checks the resulting size, object
 * identity and pixel values, including the refusals that give a null result.
 */
#include "engine/render/image_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/image.h"

namespace {

using engine::Image;
using engine::ImageScaler;
using engine::RefPtr;

RefPtr<Image> filled(int width, int height, unsigned char r, unsigned char g, unsigned char b,
                     unsigned char a) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    RefPtr<Image> image = Image::createHeld();
    EXPECT_TRUE(image->initWithRawData(width, height, pixels.data()));
    return image;
}

TEST(ImageScalerTest, TheLongerSideComesToTheLimitAndTheOtherInProportion) {
    struct Case {
        int width;
        int height;
        int limit;
        int outWidth;
        int outHeight;
    };
    // 300 by 1000 at limit 100 gives 300 * 100 / 1000 = 30 by 100. For 5000 by 1 the short side
    // would come to 0.02 and is held at 1, so a scaled image never loses a dimension.
    const Case cases[] = {
        {1024, 1024, 256, 256, 256}, {1024, 512, 256, 256, 128}, {300, 1000, 100, 30, 100},
        {5000, 1, 100, 100, 1},      {1, 5000, 100, 1, 100},     {99, 100, 100, 99, 100},
        {255, 3, 256, 255, 3},       {257, 257, 256, 256, 256},
    };
    for (const Case& c : cases) {
        RefPtr<Image> image = filled(c.width, c.height, 10, 20, 30, 255);
        const RefPtr<Image> scaled = ImageScaler::scaledToFit(*image, c.limit);
        ASSERT_TRUE(scaled) << c.width << "x" << c.height;
        EXPECT_EQ(scaled->getWidth(), c.outWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scaled->getHeight(), c.outHeight) << c.width << "x" << c.height;
        // An image already within the limit on both sides comes back as the same object, not as a
        // copy.
        EXPECT_EQ(scaled.get() == image.get(), c.width <= c.limit && c.height <= c.limit);
        EXPECT_EQ(scaled->getData()[0], 10);
        EXPECT_EQ(scaled->getData()[3], 255);
    }
    RefPtr<Image> empty = Image::createHeld();
    // An image without pixels and a limit of zero both give a null result.
    EXPECT_FALSE(ImageScaler::scaledToFit(*empty, 10));
    EXPECT_FALSE(ImageScaler::scaledToFit(*filled(4, 4, 0, 0, 0, 255), 0));
}

// Half the pixels clear black and half opaque red give half-clear red, not a dark red.
TEST(ImageScalerTest, ClearPixelsLendNoColour) {
    // The left column is opaque red and the right column clear black. Weighted by alpha the red
    // stays 255, where a plain average would give about 128. Alpha itself averages to 510 / 4 =
    // 127.5, hence the tolerance of 1.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    RefPtr<Image> image = Image::createHeld();
    ASSERT_TRUE(image->initWithRawData(2, 2, pixels));
    const RefPtr<Image> scaled = ImageScaler::scaledToFit(*image, 1);
    ASSERT_TRUE(scaled);
    const unsigned char* p = scaled->getData();
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[3], 128, 1);
}

}  // namespace
