/*
 * Checks the PNG writer by a round trip: a generated picture is written to a temporary file,
 * decoded again and compared by size and by every RGBA byte, and an image without pixels or a path
 * in a folder that does not exist must make the writer return false.
 */
#include "desktop/shot_png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"

namespace {

// A picture whose every byte differs from its neighbours', so that a wrong filter or row shows.
engine::RefPtr<engine::Image> makePicture(int width, int height) {
    engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(width, height);
    unsigned char* p = image->getData();
    // The i / 5 term keeps rows apart: a row of 64 pixels is 256 bytes, so i * 37 alone would
    // repeat from row to row, while with it the byte one row down differs by 51 or 52.
    for (std::size_t i = 0; i < image->getDataLen(); ++i) p[i] = static_cast<unsigned char>(i * 37 + i / 5);
    return image;
}

TEST(ShotPngTest, TheWrittenPictureReadsBackPixelForPixel) {
    struct Case {
        int width;
        int height;
    };
    const Case cases[] = {{1, 1}, {3, 2}, {257, 3}, {64, 65}};
    const std::string path = ::testing::TempDir() + "shot_png_test.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const engine::RefPtr<engine::Image> picture = makePicture(c.width, c.height);
        ASSERT_TRUE(desktop::writeShotPng(*picture, path));
        engine::DecodedPixels read;
        EXPECT_EQ(engine::Image::decodeFile(path, read), "");
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
        EXPECT_EQ(read.rgba,
                  std::vector<unsigned char>(picture->getData(), picture->getData() + picture->getDataLen()));
    }
    std::remove(path.c_str());
}

TEST(ShotPngTest, NothingIsWrittenForAnEmptyImageOrAnUnwritablePath) {
    EXPECT_FALSE(desktop::writeShotPng(*engine::Image::createHeld(), ::testing::TempDir() + "empty.png"));
    EXPECT_FALSE(desktop::writeShotPng(*makePicture(2, 2), ::testing::TempDir() + "no/such/folder/x.png"));
}

}  // namespace
