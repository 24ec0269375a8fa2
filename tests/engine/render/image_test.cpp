/*
 * Checks loading, saving and refusing of pictures: pixels are compared after decoding fixture
 * files or after a round trip through a temporary file, and failures are checked by the empty
 * image and the log lines they leave. PictureHeader, which reads format and size from the first
 * bytes without decoding, is tested alone and through the loads that must be refused because of
 * it. File names without a folder are looked up under the resource root, a setting shared by the
 * process that the fixture sets and resets around each test.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/io/base64.h"
#include "engine/io/file_utils.h"
#include "engine/render/picture_header.h"
#include "engine/render/texture_cache.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture_headers.h"
#include "tests/support/temp_folder.h"

namespace {

using Pieces = std::vector<std::string>;

using engine::Image;
using engine::RefPtr;
using Bytes = std::vector<unsigned char>;

// The macro must expand to a string literal, because it is joined to the next one at compile time.
const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/render/";

Bytes pixelsOf(const Image& image) {
    return Bytes(image.getData(), image.getData() + image.getDataLen());
}

// A file that cannot be opened gives an empty vector, so callers that depend on the content check
// the size or the decoded result.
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
    // Colours without alpha get 255. The third pixel of the RGBA picture stays 0, 0, 255 with
    // alpha 0, which shows that colours are not multiplied by alpha and that clear pixels keep
    // theirs. Palette entries are expanded to full pixels.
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
    // Low alpha beside strong colour, such as 100, 0, 200 with alpha 1, would not survive a
    // conversion to premultiplied colour and back, so any such step would show up here.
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

    // Writes over the first file, and the load that follows reuses the same Image, so its old
    // pixels must be replaced as well.
    ASSERT_TRUE(original->saveToFile(path, false));
    ASSERT_TRUE(loaded->initWithImageFile(path));
    Bytes opaque = rgba;
    // Alpha is the fourth byte of each pixel, so the loop starts at 3 and steps by 4. The colour
    // bytes are expected unchanged.
    for (std::size_t i = 3; i < opaque.size(); i += Image::kBytesPerPixel) opaque[i] = 255;
    EXPECT_EQ(pixelsOf(*loaded), opaque);
    std::remove(path.c_str());
}

TEST_F(ImageTest, JpegIsChosenByTheExtensionAndHasNoAlpha) {
    constexpr unsigned char kGray = 120;
    constexpr int kTolerance = 4;  // JPEG is lossy, even on a flat colour
    const RefPtr<Image> flat = Image::createHeld();
    ASSERT_TRUE(flat->initEmpty(16, 16));
    // Every alpha byte is 10, so reading back 255 shows that JPEG dropped it and that loading
    // filled it in.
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
    // This image does have pixels, so only the extension is left as a reason to refuse it.
    const RefPtr<Image> dot = Image::createHeld();
    ASSERT_TRUE(dot->initEmpty(1, 1));
    EXPECT_FALSE(dot->saveToFile(tempPath("dot->bmp")));
    EXPECT_TRUE(log.containsAll(Pieces{"dot->bmp]", "extension"}));
}

TEST_F(ImageTest, AWriteCutOffByAFullDiskFailsAndLeavesNoFile) {
    constexpr std::size_t kRoomBytes = 4096;
    // 256 * 256 * 4 is 262144 bytes of pixels against room for 4096.
    constexpr int kSide = 256;
    const RefPtr<Image> noise = Image::createHeld();
    ASSERT_TRUE(noise->initEmpty(kSide, kSide));
    // Pixels that do not compress, so that each file is far larger than the room left on the disk.
    unsigned state = 1;
    for (std::size_t i = 0; i < noise->getDataLen(); ++i) {
        // A linear congruential generator with a fixed seed, so each run writes the same noise.
        // Unsigned overflow wraps by definition, and the top byte is used because the low bits of
        // such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        noise->getData()[i] = static_cast<unsigned char>(state >> 24);
    }
    const testing_support::TempFolder folder;
    for (const char* name : {"photo_001.png", "photo_001.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        testing_support::LogCapture log;
        bool saved = true;
        {
            // Limited to this block so that the limit is lifted again before the checks run.
            const testing_support::FileSizeLimit limit(kRoomBytes);
            saved = noise->saveToFile(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(std::filesystem::exists(path)) << "no cut-off picture under the name";
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nor under another";
        EXPECT_TRUE(log.containsAll(Pieces{"IMAGE [", name, "cannot write the file"}));
    }
}

TEST_F(ImageTest, BytesThatDoNotDecodeGiveAnEmptyImageAndOneLogLine) {
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    // Half of a real PNG still begins with a valid signature, so it gets further than the garbage
    // before it fails.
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
        // One failed load must write one problem line, not one for each layer that notices it.
        EXPECT_EQ(log.problemCount(), 1);
        EXPECT_TRUE(log.contains("IMAGE [data of " + std::to_string(bytes->size()) + " bytes]"));
    }
}

TEST_F(ImageTest, MissingOrUndecodableFilesGiveAnEmptyImageNamingTheFile) {
    // The first name does not exist and the second is a file whose content does not decode. Both
    // must end in the same empty state with the file named in the log.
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

TEST(PictureHeader, GivesTheFormatAndSizeOfPngAndJpegAlone) {
    using Headers = testing_support::PictureHeaders;
    using Format = engine::PictureHeader::Format;
    struct Case {
        // Names the row in failure messages.
        const char* what;
        std::string bytes;
        Format format;
        int width;
    };
    // Kept apart because two rows are cut from it: the fill bytes go in right after the two-byte
    // start marker, and the truncated one keeps only its first 10 bytes.
    const std::string jpeg = Headers::jpeg(30000);
    // 0x80000000 is 2147483648, one more than a 32-bit int can hold. Twenty bytes of PNG end after
    // the width and before the height. A JPEG segment length includes its own two bytes, so zero
    // is invalid. Strings with zero bytes inside are built with an explicit length, which would
    // otherwise stop at the first of them.
    const Case cases[] = {
        {"PNG", Headers::png(30000), Format::Png, 30000},
        {"PNG of a side beyond int", Headers::png(0x80000000u), Format::Unknown, 0},
        {"PNG of no width", Headers::png(0), Format::Unknown, 0},
        {"PNG cut in its header", Headers::png(30000).substr(0, 20), Format::Unknown, 0},
        {"PNG whose first chunk is no header",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + std::string(8, '\1'), Format::Unknown, 0},
        {"JPEG", jpeg, Format::Jpeg, 30000},
        {"JPEG with fill bytes", jpeg.substr(0, 2) + "\xff\xff" + jpeg.substr(2), Format::Jpeg, 30000},
        {"JPEG cut before its frame", jpeg.substr(0, 10), Format::Unknown, 0},
        {"JPEG whose segment runs past the end", std::string("\xff\xd8\xff\xe0\xff\xff", 6), Format::Unknown,
         0},
        {"JPEG with a zero-length segment", std::string("\xff\xd8\xff\xe0\0\0\xff\xc0", 8), Format::Unknown,
         0},
        {"BMP", Headers::bmp(30000), Format::Unknown, 0},
        {"GIF", Headers::gif(30000), Format::Unknown, 0},
        {"XCF", Headers::xcf(30000), Format::Unknown, 0},
        {"nothing", "", Format::Unknown, 0},
    };
    for (const Case& c : cases) {
        const auto header = engine::PictureHeader::read(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(header.format, c.format) << c.what;
        if (c.format != Format::Unknown) {
            EXPECT_EQ(header.width, c.width) << c.what;
            // The generated pictures are square, so one expected number serves both sides.
            EXPECT_EQ(header.height, c.width) << c.what;
        }
    }
}

TEST_F(ImageTest, SavedJpegAndPngHeadersGiveTheirSize) {
    const RefPtr<Image> image = Image::createHeld();
    // The sides differ on purpose, so a reader that swapped width and height would be caught,
    // which the square pictures above cannot do.
    ASSERT_TRUE(image->initEmpty(7, 5));
    for (const char* name : {"size.png", "size.jpg"}) {
        const std::string path = tempPath(name);
        ASSERT_TRUE(image->saveToFile(path));
        const Bytes bytes = readFile(path);
        const engine::PictureHeader header = engine::PictureHeader::read(bytes.data(), bytes.size());
        EXPECT_NE(header.format, engine::PictureHeader::Format::Unknown) << name;
        EXPECT_EQ(header.width, 7) << name;
        EXPECT_EQ(header.height, 5) << name;
        const RefPtr<Image> loaded = Image::createHeld();
        EXPECT_TRUE(loaded->initWithImageFile(path)) << name;
        EXPECT_EQ(loaded->getWidth(), 7) << name;
        std::remove(path.c_str());
    }
}

// Each of these would take gigabytes if decoded; they are refused on their first bytes.
TEST_F(ImageTest, ResourcesWhoseHeadersClaimHugePicturesAreRefusedUndecoded) {
    using Headers = testing_support::PictureHeaders;
    // At four bytes a pixel, 30000 * 30000 comes to 3.6 billion bytes.
    constexpr std::uint32_t kSide = 30000;
    const testing_support::TempFolder folder;
    // Points lookups at the temporary folder for this test; TearDown() resets it. The trailing
    // slash is added because the root given here is a folder path without one.
    engine::FileUtils::getInstance().setResourceRoot(folder.path().string() + "/");
    // The last row has sides exactly at the permitted maximum, so it is the total number of pixels
    // that gets it refused.
    const std::pair<std::string, std::string> cases[] = {
        {"huge.png", Headers::png(kSide)},
        {"huge.jpg", Headers::jpeg(kSide)},
        {"bmp_as.png", Headers::bmp(kSide)},
        {"huge.gif", Headers::gif(kSide)},
        {"huge.xcf", Headers::xcf(kSide)},
        {"within_the_side_but_too_many_pixels.png", Headers::png(Image::kMaxSidePixels)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        folder.write(name, bytes);
        testing_support::LogCapture log;
        const RefPtr<Image> image = Image::createHeld();
        EXPECT_FALSE(image->initWithImageFile(name));
        // Loading through the texture cache must meet the same refusal and give null. Two loads
        // are tried per name, hence at least one problem line and not exactly one.
        EXPECT_EQ(engine::TextureCache::getInstance().addImage(name), nullptr);
        EXPECT_GE(log.problemCount(), 1);
        EXPECT_TRUE(log.contains("[" + name + "]"));
        EXPECT_TRUE(log.contains("not decoded"));
    }
    engine::TextureCache::getInstance().reset();
}

// Found by fuzzing: the tRNS chunk claims 66 bytes of the 101 there are. The picture library read on past
// the end and, seeing the same chunk again in its stale buffer, warned about it for ever.
TEST_F(ImageTest, APngWhoseChunkRunsPastTheEndIsRefusedBeforeThePictureLibrarySeesIt) {
    const std::optional<Bytes> looping = engine::Base64::decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAMAAABFaP0WAAAABlBMVEXIZDIAAP9DTis8AAAAQnRSTlP/"
        "AOW3MEoAAAAMSURBVHicY2BgBEIAAAwA"
        "Aytjy1AAAAAASUVORK5CYII=");
    ASSERT_TRUE(looping.has_value());
    Bytes withoutEnd = readFile(kDataDir + "rgb_3x2.png");
    // The closing chunk has no data, so it is 4 bytes of length, 4 of type and 4 of checksum.
    withoutEnd.resize(withoutEnd.size() - 12);  // the end chunk
    for (const Bytes* bytes : std::vector<const Bytes*>{&*looping, &withoutEnd}) {
        testing_support::LogCapture log;
        const RefPtr<Image> image = Image::createHeld();
        EXPECT_FALSE(image->initWithImageData(bytes->data(), bytes->size()));
        EXPECT_EQ(log.problemCount(), 1);
        // The text shows which check refused the picture: the one on the chunk layout, not a
        // decoding error.
        EXPECT_TRUE(log.contains("PNG cut off"));
        EXPECT_TRUE(engine::PictureHeader::read(bytes->data(), bytes->size()).cutOff);
    }
    const Bytes whole = readFile(kDataDir + "rgb_3x2.png");
    // The untouched file is the counterpart: a complete PNG must not be reported as cut off.
    EXPECT_FALSE(engine::PictureHeader::read(whole.data(), whole.size()).cutOff);
}

TEST_F(ImageTest, BadRawSizesAreRefused) {
    testing_support::LogCapture log;
    const unsigned char pixel[4] = {1, 2, 3, 4};
    const RefPtr<Image> image = Image::createHeld();
    // Four refusals follow, each with its own log line: a zero width, a null pixel pointer, a side
    // one above the maximum and a negative side.
    EXPECT_FALSE(image->initWithRawData(0, 1, pixel));
    EXPECT_FALSE(image->initWithRawData(1, 1, nullptr));
    EXPECT_FALSE(image->initEmpty(Image::kMaxSidePixels + 1, 1));
    EXPECT_FALSE(image->initEmpty(-3, 2));
    EXPECT_EQ(image->getDataLen(), 0u);
    EXPECT_EQ(log.problemCount(), 4);
}

}  // namespace
