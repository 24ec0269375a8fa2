#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/io/file_utils.h"
#include "tests/support/log_capture.h"

namespace {

using Pieces = std::vector<std::string>;

using engine::Image;
using engine::RefPtr;
using Bytes = std::vector<unsigned char>;

const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/render/";

Bytes pixelsOf(const Image& image) {
    return Bytes(image.getData(), image.getData() + image.getDataLen());
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string tempPath(const std::string& name) {
    return testing::TempDir() + "render_image_" + name;
}

class ImageTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(kDataDir); }
    void TearDown() override { engine::FileUtils::getInstance().reset(); }
};

struct DecodeCase {
    const char* file;
    int width;
    int height;
    Bytes rgba;
};

TEST_F(ImageTest, PicturesDecodeToFourBytesAPixelRowsFromTheTop) {
    const DecodeCase cases[] = {
        {"rgb_3x2.png", 3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,  //
                               255, 255, 255, 255, 0, 0,   0, 255, 10, 20, 30,  255}},
        {"rgba_3x2.png", 3, 2, {255, 0,   0,   255, 0, 255, 0, 128, 0,  0,  255, 0,  //
                                255, 255, 255, 64,  0, 0,   0, 255, 10, 20, 30,  200}},
        {"palette_2x2.png",
         2,
         2,
         {200, 100, 50, 255, 0, 0, 255, 0,  //
          0, 0, 255, 0, 200, 100, 50, 255}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.file);
        const RefPtr<Image> image = Image::createHeld();
        ASSERT_TRUE(image->initWithImageFile(c.file));
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        EXPECT_EQ(image->getDataLen(), static_cast<std::size_t>(c.width * c.height * Image::kBytesPerPixel));
        EXPECT_EQ(pixelsOf(*image), c.rgba);
    }
}

TEST_F(ImageTest, PngRoundTripKeepsEveryByteAndDropsAlphaOnlyWhenAsked) {
    const Bytes rgba = {1, 2, 3, 4,   250, 251, 252, 253, 0, 0, 0, 0,
                        9, 8, 7, 255, 100, 0,   200, 1,   5, 6, 7, 128};
    const RefPtr<Image> original = Image::createHeld();
    ASSERT_TRUE(original->initWithRawData(2, 3, rgba.data()));
    const std::string path = tempPath("round_trip.PNG");  // the extension is matched without case
    ASSERT_TRUE(original->saveToFile(path));
    const RefPtr<Image> loaded = Image::createHeld();
    ASSERT_TRUE(loaded->initWithImageFile(path));
    EXPECT_EQ(loaded->getWidth(), 2);
    EXPECT_EQ(loaded->getHeight(), 3);
    EXPECT_EQ(pixelsOf(*loaded), rgba);

    ASSERT_TRUE(original->saveToFile(path, false));
    ASSERT_TRUE(loaded->initWithImageFile(path));
    Bytes opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += Image::kBytesPerPixel) opaque[i] = 255;
    EXPECT_EQ(pixelsOf(*loaded), opaque);
    std::remove(path.c_str());
}

TEST_F(ImageTest, JpegIsChosenByTheExtensionAndHasNoAlpha) {
    constexpr unsigned char kGray = 120;
    constexpr int kTolerance = 4;  // JPEG is lossy, even on a flat colour
    const RefPtr<Image> flat = Image::createHeld();
    ASSERT_TRUE(flat->initEmpty(16, 16));
    for (std::size_t i = 0; i < flat->getDataLen(); ++i) flat->getData()[i] = i % 4 == 3 ? 10 : kGray;
    for (const char* name : {"photo.jpg", "photo.JPEG"}) {
        SCOPED_TRACE(name);
        const std::string path = tempPath(name);
        ASSERT_TRUE(flat->saveToFile(path));
        const Bytes file = readFile(path);
        ASSERT_GE(file.size(), 3u);
        EXPECT_EQ(file[0], 0xFF);  // JPEG start-of-image marker
        EXPECT_EQ(file[1], 0xD8);
        const RefPtr<Image> loaded = Image::createHeld();
        ASSERT_TRUE(loaded->initWithImageFile(path));
        ASSERT_EQ(loaded->getDataLen(), flat->getDataLen());
        for (std::size_t i = 0; i < loaded->getDataLen(); i += Image::kBytesPerPixel) {
            EXPECT_NEAR(loaded->getData()[i], kGray, kTolerance);
            EXPECT_EQ(loaded->getData()[i + 3], 255);
        }
        std::remove(path.c_str());
    }
}

TEST_F(ImageTest, SavingAnEmptyImageOrToAnUnknownExtensionFailsWithALogLine) {
    testing_support::LogCapture log;
    const RefPtr<Image> empty = Image::createHeld();
    EXPECT_FALSE(empty->saveToFile(tempPath("empty->png")));
    EXPECT_TRUE(log.containsAll(Pieces{"IMAGE [", "empty->png]", "empty"}));
    const RefPtr<Image> dot = Image::createHeld();
    ASSERT_TRUE(dot->initEmpty(1, 1));
    EXPECT_FALSE(dot->saveToFile(tempPath("dot->bmp")));
    EXPECT_TRUE(log.containsAll(Pieces{"dot->bmp]", "extension"}));
}

TEST_F(ImageTest, BytesThatDoNotDecodeGiveAnEmptyImageAndOneLogLine) {
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    Bytes truncatedPng = readFile(kDataDir + "rgb_3x2.png");
    truncatedPng.resize(truncatedPng.size() / 2);
    const Bytes nothing;
    for (const Bytes* bytes : std::vector<const Bytes*>{&garbage, &truncatedPng, &nothing}) {
        SCOPED_TRACE(bytes->size());
        testing_support::LogCapture log;
        const RefPtr<Image> image = Image::createHeld();
        ASSERT_TRUE(image->initEmpty(2, 2));  // a failed load also clears what was there
        EXPECT_FALSE(image->initWithImageData(bytes->data(), bytes->size()));
        EXPECT_FALSE(image->isValid());
        EXPECT_EQ(image->getDataLen(), 0u);
        EXPECT_EQ(image->getData(), nullptr);
        EXPECT_EQ(log.problemCount(), 1);
        EXPECT_TRUE(log.contains("IMAGE [data of " + std::to_string(bytes->size()) + " bytes]"));
    }
}

TEST_F(ImageTest, MissingOrUndecodableFilesGiveAnEmptyImageNamingTheFile) {
    for (const char* name : {"no_such_picture.png", "not_a_picture.png"}) {
        SCOPED_TRACE(name);
        testing_support::LogCapture log;
        const RefPtr<Image> image = Image::createHeld();
        EXPECT_FALSE(image->initWithImageFile(name));
        EXPECT_EQ(image->getDataLen(), 0u);
        EXPECT_EQ(log.problemCount(), 1);
        EXPECT_TRUE(log.contains(std::string(name) + "]"));
    }
}

TEST_F(ImageTest, BadRawSizesAreRefused) {
    testing_support::LogCapture log;
    const unsigned char pixel[4] = {1, 2, 3, 4};
    const RefPtr<Image> image = Image::createHeld();
    EXPECT_FALSE(image->initWithRawData(0, 1, pixel));
    EXPECT_FALSE(image->initWithRawData(1, 1, nullptr));
    EXPECT_FALSE(image->initEmpty(Image::kMaxSidePixels + 1, 1));
    EXPECT_FALSE(image->initEmpty(-3, 2));
    EXPECT_EQ(image->getDataLen(), 0u);
    EXPECT_EQ(log.problemCount(), 4);
}

}  // namespace
