// The resources the play framework loads, as the build leaves them in the run-time resource folder.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/io/plist_reader.h"
#include "engine/nodefile/node_file_parser.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/built_resources.h"
#include "tests/tools/mp3_frames.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::builtPictureSize;
using tools_testing::findBuilt;
using tools_testing::findChild;
using tools_testing::kBuiltRoot;
using tools_testing::pictureSize;

// There are 13 parts, the same number as the language tags 1 to 13 in the node files. The first
// one supplies the set of ids that the rest are compared with.
const char* const kLanguageParts[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                      "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                      "riyu",     "taiyu",   "deyu"};

TEST(FrameworkResourcesTest, PicturesDecodeAtTheirSizes) {
    const std::pair<const char*, std::pair<int, int>> sized[] = {{"hei.png", {10, 10}},
                                                                 {"common/hui.png", {10, 10}},
                                                                 {"printscreen/effect.png", {10, 10}},
                                                                 {"logo_bj.png", {680, 1024}},
                                                                 {"loader/logo.png", {680, 1024}}};
    // Whole pairs are compared, so width and height must both match exactly, and a failure names
    // the picture.
    for (const auto& [name, size] : sized) EXPECT_EQ(builtPictureSize(name), size) << name;

    const char* buttons[] = {"mainbtn_set_on.png",   "mainbtn_set_off.png",   "mainbtn_home.png",
                             "mainbtn_music_on.png", "mainbtn_music_off.png", "mainbtn_next.png",
                             "mainbtn_save.png",     "mainbtn_common.png",    "mainbtn_collect.png"};
    for (const char* name : buttons) EXPECT_EQ(builtPictureSize(name), std::make_pair(100, 100)) << name;

    const char* others[] = {"ads.png",           "logo_cn.png",       "xingxing.png",    "streak.png",
                            "common/page_c.png", "common/page_n.png", "head_click1.png", "head_click2.png",
                            "head_move.png",     "head_guide.png"};
    // These pictures have no fixed size. It is enough that they decode to something with a width
    // and a height.
    for (const char* name : others) {
        const auto size = builtPictureSize(name);
        EXPECT_GT(size.first, 0) << name;
        EXPECT_GT(size.second, 0) << name;
    }
    EXPECT_EQ(builtPictureSize("head_click1.png"), builtPictureSize("head_click2.png"))
        << "the two frames of the tapping hand";
    // Both page pictures were found to have a size above zero in the loop, so this cannot hold
    // merely because both failed to load.
    EXPECT_EQ(builtPictureSize("common/page_c.png"), builtPictureSize("common/page_n.png"));
}

TEST(FrameworkResourcesTest, ParticlesParseWithEveryKeyAndTheirTexture) {
    // Every file must spell out all of these keys, whatever their values. That includes both the
    // gravity keys and the radius keys, regardless of which emitterType the file uses.
    const char* keys[] = {"maxParticles",
                          "duration",
                          "emissionRate",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "angle",
                          "angleVariance",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "radialAcceleration",
                          "tangentialAcceleration",
                          "startParticleSize",
                          "finishParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSizeVariance",
                          "rotationStart",
                          "rotationEnd",
                          "startColorRed",
                          "startColorGreen",
                          "startColorBlue",
                          "startColorAlpha",
                          "startColorVarianceAlpha",
                          "finishColorRed",
                          "finishColorAlpha",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName",
                          "emitterType",
                          "maxRadius",
                          "minRadius",
                          "rotatePerSecond",
                          "positionType"};
    for (const char* name : {"xiaoxing.plist", "sanhua1.plist", "sanhua2.plist", "sanhua3.plist"}) {
        const fs::path path = findBuilt(name);
        // An empty path means that the name was not found. The test stops here because the file is
        // read next.
        ASSERT_FALSE(path.empty()) << name;
        const engine::Value value = engine::PlistReader::readString(testing_support::readBytes(path), name);
        ASSERT_TRUE(value.isValueMap()) << name;
        const engine::ValueMap& map = value.asValueMap();
        // This is an EXPECT so that one run lists every key a file lacks.
        for (const char* key : keys) EXPECT_EQ(map.count(key), 1u) << name << " lacks " << key;
        const std::string texture = map.at("textureFileName").asString();
        // The file may have been found in any of the searched folders, so its texture is looked
        // for beside it and not under the resource root.
        EXPECT_GT(pictureSize(path.parent_path() / texture).first, 0) << name << ": " << texture;
        EXPECT_GT(map.at("maxParticles").asInt(), 0);
    }
}

TEST(FrameworkResourcesTest, SoundsArePlainMp3OfTheirLength) {
    // Effects without a length of their own are short; loops and the music last exactly their length.
    constexpr double kShortEffectSeconds = 1.5;
    // The number is the wanted length in seconds, and 0 means that the sound has no length of its
    // own and only has to be short.
    const std::pair<const char*, double> sounds[] = {
        {"sound/bg.mp3", 16},  {"click_btn.mp3", 0},  {"lingling.mp3", 0},     {"doudou.mp3", 0},
        {"drop_music.mp3", 0}, {"dress.mp3", 0},      {"daojuchuxian.mp3", 0}, {"printscreen/xiangji.mp3", 0},
        {"pentou.mp3", 2},     {"chuifengji.mp3", 2}, {"pengwu.mp3", 1},       {"jiandao.mp3", 1},
        {"dishui.mp3", 0}};
    for (const auto& [name, seconds] : sounds) {
        const fs::path path = findBuilt(name);
        ASSERT_FALSE(path.empty()) << name;
        const tools_testing::Mp3Summary mp3 = tools_testing::walkMp3(testing_support::readBytes(path));
        EXPECT_TRUE(mp3.valid) << name;
        EXPECT_FALSE(mp3.hasId3) << name;
        EXPECT_TRUE(mp3.constantRate) << name;
        EXPECT_EQ(mp3.sampleRate, 44100) << name;
        // LAME adds about a frame of delay and pads the last frame.
        const double expected = seconds > 0 ? seconds : kShortEffectSeconds / 2;
        // For a length of 0, expected and slack are both 0.75, which accepts 0 to 1.5 seconds. For
        // "pentou.mp3" at 2 seconds the range is 1.9 to 2.1. An MP3 frame at 44100 Hz lasts about
        // 0.026 seconds, so the slack of 0.1 covers the added delay and the padding.
        const double slack = seconds > 0 ? 0.1 : kShortEffectSeconds / 2;
        EXPECT_NEAR(mp3.seconds(), expected, slack) << name;
    }
}

TEST(FrameworkResourcesTest, SoundsDecodeToSomethingAudible) {
    // SDL reads this variable when its audio starts, so it has to be set before SDL_Init. The
    // dummy driver lets the test run on a machine without a sound device, and the 1 overrides a
    // value that is already set.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The mixer converts loaded sounds to the format opened here. The signed 16-bit format is what
    // allows the chunk's bytes to be read as Sint16 further down, so the two must change together.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    for (const char* name :
         {"sound/bg.mp3", "sound/click_btn.mp3", "sound/jiandao.mp3", "printscreen/xiangji.mp3"}) {
        // Despite its name, Mix_LoadWAV also loads MP3 and decodes the whole file into memory. It
        // needs the audio to be open already, since the open format decides what it converts to.
        Mix_Chunk* chunk = Mix_LoadWAV((kBuiltRoot / name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        int frames = 0;
        Uint16 format = 0;
        int channels = 0;
        // The device may have been opened with another number of channels than the one asked for,
        // and the length check below depends on the real number.
        Mix_QuerySpec(&frames, &format, &channels);
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        // alen counts bytes, so it is divided by the sample size. The result counts the samples of
        // all channels together.
        const std::size_t count = chunk->alen / sizeof(Sint16);
        int loudest = 0;
        // Samples are widened to int before the sign is dropped: -32768 becomes 32768, which would
        // not fit in 16 bits.
        for (std::size_t i = 0; i < count; ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        // Full scale is 32767, so the loudest sample must reach about a quarter of it. A file that
        // decodes to silence or faint noise fails.
        EXPECT_GT(loudest, 8000) << name;
        // 44100 / 20 is 2205 samples for each channel, a twentieth of a second. With two channels
        // the count has to exceed 4410.
        EXPECT_GT(count, static_cast<std::size_t>(channels * 44100 / 20)) << name;
        // The chunk belongs to this test and is freed while the mixer is still open; the mixer is
        // closed only after the loop, and the audio subsystem after that.
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(FrameworkResourcesTest, LanguageFilesAreArraysOfIdAndInfo) {
    std::set<std::string> firstIds;
    for (const char* part : kLanguageParts) {
        const std::string name = std::string("language/language_") + part + ".xml";
        const engine::Value value =
            engine::PlistReader::readString(testing_support::readBytes(kBuiltRoot / name), name);
        ASSERT_TRUE(value.isValueVector()) << name;
        std::set<std::string> ids;
        for (const engine::Value& entry : value.asValueVector()) {
            ASSERT_TRUE(entry.isValueMap()) << name;
            EXPECT_TRUE(entry.asValueMap().at("id").isString()) << name;
            EXPECT_FALSE(entry.asValueMap().at("info").asString().empty()) << name;
            ids.insert(entry.asValueMap().at("id").asString());
        }
        // An empty file must not pass unnoticed: it would leave firstIds empty, and the next file
        // would then become the reference.
        EXPECT_FALSE(ids.empty()) << name;
        // The first file is compared with itself and passes. For the others the order of entries
        // is free, since sets are compared, but an id that is extra or absent in one language
        // fails.
        if (firstIds.empty()) firstIds = ids;
        EXPECT_EQ(ids, firstIds) << name << " has the same texts as the others";
    }
}

/// The tags of the children of `parent` named `name` (every child when the name is empty).
std::set<int> childTags(const engine::NodeDescription& parent, const std::string& name) {
    std::set<int> tags;
    for (const engine::NodeDescription& child : parent.children) {
        if (name.empty() || child.name == name) tags.insert(child.tag);
    }
    return tags;
}

TEST(FrameworkResourcesTest, LanguageNodeFilesHoldOneNodeALanguage) {
    std::set<int> allTags;
    // The 13 matches the number of entries in kLanguageParts. A new language needs a new part
    // there, a higher limit here and a node in both node files.
    for (int tag = 1; tag <= 13; ++tag) allTags.insert(tag);

    const auto bubble = engine::NodeFileParser::parse(
        testing_support::readBytes(kBuiltRoot / "language/language_paopao.csb"));
    ASSERT_TRUE(bubble.faults.empty()) << bubble.faults.front();
    const engine::NodeDescription* paopao = findChild(bubble.root, "paopao");
    ASSERT_NE(paopao, nullptr);
    // All children of "paopao" count here, so a node with a tag outside 1 to 13 fails as well as
    // an absent language.
    EXPECT_EQ(childTags(*paopao, ""), allTags);
    for (const engine::NodeDescription& b : paopao->children) {
        EXPECT_EQ(b.kind, engine::NodeKind::Sprite);
        EXPECT_GT(pictureSize(kBuiltRoot / b.picture).first, 0) << b.picture;
    }

    const auto picker =
        engine::NodeFileParser::parse(testing_support::readBytes(kBuiltRoot / "language/language.csb"));
    ASSERT_TRUE(picker.faults.empty()) << picker.faults.front();
    EXPECT_NE(findChild(picker.root, "close"), nullptr);
    // The root holds other nodes too, such as "close", so only the children named "language" are
    // counted.
    EXPECT_EQ(childTags(picker.root, "language"), allTags);
    // This covers every child of the root, "close" included. A node added directly under the root
    // without a picture of its own would fail.
    for (const engine::NodeDescription& c : picker.root.children) {
        EXPECT_GT(pictureSize(kBuiltRoot / c.picture).first, 0) << c.name << ": " << c.picture;
    }
}

TEST(FrameworkResourcesTest, BitmapFontAndTrueTypeFont) {
    const std::string fnt = testing_support::readBytes(findBuilt("shu.fnt"));
    ASSERT_FALSE(fnt.empty());
    EXPECT_NE(fnt.find("page id=0 file=\"shu.png\""), std::string::npos);
    // The characters become their codes as integers, so '0' searches for "char id=48 ". The space
    // at the end keeps that from matching a longer number such as 480.
    for (int id : {'0', '9', 'A', 'Z', 'a', 'z', '+'}) {
        EXPECT_NE(fnt.find("char id=" + std::to_string(id) + " "), std::string::npos)
            << static_cast<char>(id);
    }
    const auto page = builtPictureSize("shu.png");
    // Glyph rectangles in the font file are given in pixels of a page of this size. If the picture
    // were rescaled without the file, the glyphs would be cut from the wrong places.
    EXPECT_NE(fnt.find("scaleW=" + std::to_string(page.first) + " scaleH=" + std::to_string(page.second)),
              std::string::npos);
    const std::string ttf = testing_support::readBytes(kBuiltRoot / "fonts/DejaVuSans.ttf");
    ASSERT_GT(ttf.size(), 4u);
    // The length 4 is passed explicitly because the literal starts with a zero byte; read as a
    // plain C string it would end there and be empty.
    EXPECT_EQ(ttf.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
}

}  // namespace
