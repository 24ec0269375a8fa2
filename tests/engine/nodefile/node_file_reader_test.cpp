/*
 * Builds node trees and timelines from node files and compares the result with what the files say.
 * Most input comes from the test data folder; build() instead wraps a JSON root written in the
 * test, which suits cases about a few broken nodes. Problems are observed through LogCapture,
 * which has to be constructed before the call whose log lines matter. Director, texture cache and
 * file utilities are shared singletons, so TearDown resets all three after each test.
 */
#include "engine/nodefile/node_file_reader.h"

#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/base/autorelease_pool.h"
#include "engine/io/file_utils.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/nodefile/node_file_document.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "tests/support/log_capture.h"

namespace {

using engine::NodeFileDocument;
using engine::NodeFileReader;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using testing_support::LogCapture;

class NodeFileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(BRIMLOWE_TEST_DATA_DIR "/nodefile");
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
    }

    // Takes only the root object's JSON and adds the format and version around it; the last brace
    // closes that outer object. The name "inline.csb" is no file on disk, but it is the name that
    // log lines about these nodes carry.
    static engine::Node* build(const std::string& root) {
        return NodeFileReader::buildNode(NodeFileDocument::parse(
            "inline.csb", R"({"format": "brimlowe-node", "version": 1, "root": )" + root + "}"));
    }
};

TEST_F(NodeFileReaderTest, EveryFieldReachesTheBuiltNodes) {
    LogCapture log;
    // The capture is already running here, so a warning about any field in the file would fail the
    // zero-problem check below.
    engine::Node* root = NodeFileReader::createNode("every_field.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.problemCount(), 0);
    // The root is handed back through the autorelease pool, so the test uses it without releasing
    // it.
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(root));
    EXPECT_EQ(root->getName(), "ui");
    EXPECT_EQ(root->getTag(), 5);
    EXPECT_EQ(root->getPosition(), Vec2(10, 20));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(root->getContentSize(), Size(600, 900));
    // The two scales differ in size and sign, so swapped axes or a lost minus would show.
    EXPECT_EQ(root->getScaleX(), 2);
    EXPECT_EQ(root->getScaleY(), -1);
    // Equal skews amount to a plain rotation. The star further down has 10 and -20, which checks
    // that the two axes are also read separately.
    EXPECT_EQ(root->getRotationSkewX(), 30);
    EXPECT_EQ(root->getRotationSkewY(), 30);
    EXPECT_EQ(root->getOpacity(), 200);
    EXPECT_EQ(root->getColor(), (engine::Color3B{10, 20, 30}));

    // Children come in the engine's order: by z, then as the file lists them.
    std::vector<std::string> order;
    for (engine::Node* child : root->getChildren()) order.push_back(child->getName());
    // Moon has z -1 and so comes first, while star at 3 and spark at 4 come last, wherever the
    // file lists them.
    EXPECT_EQ(order, (std::vector<std::string>{"moon", "group", "hello", "pro", "star", "spark"}));
    // The cast gives null both for a missing child and for one of another type, so the assertions
    // below check the node's kind as well as its presence, before anything is dereferenced.
    auto* moon = dynamic_cast<Sprite*>(root->getChildByName("moon"));
    auto* star = dynamic_cast<Sprite*>(root->getChildByName("star"));
    engine::Node* group = root->getChildByName("group");
    ASSERT_NE(moon, nullptr);
    ASSERT_NE(star, nullptr);

    EXPECT_EQ(star->getName(), "star");
    EXPECT_EQ(star->getTag(), 1101);
    EXPECT_EQ(star->getPictureName(), "pictures/star.png");
    EXPECT_EQ(star->getContentSize(), Size(4, 2));
    EXPECT_EQ(star->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(star->getPosition(), Vec2(-5.5f, 7));
    EXPECT_EQ(star->getScaleX(), 1.5f);
    EXPECT_EQ(star->getScaleY(), 1.5f);
    EXPECT_EQ(star->getRotationSkewX(), 10);
    EXPECT_EQ(star->getRotationSkewY(), -20);
    // Hidden and fully transparent are separate properties, and both have to arrive: zero opacity
    // must not be taken for a value left out.
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(star->getLocalZOrder(), 3);
    EXPECT_TRUE(star->isFlippedX());
    EXPECT_FALSE(star->isFlippedY());

    EXPECT_EQ(moon->getContentSize(), Size(12, 9));
    EXPECT_EQ(moon->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(moon->getLocalZOrder(), -1);
    EXPECT_TRUE(moon->isFlippedY());
    EXPECT_TRUE(moon->isVisible());
    EXPECT_EQ(moon->getColor(), engine::Color3B::white());

    ASSERT_EQ(group->getChildrenCount(), 1u);
    engine::Node* deep = group->getChildByName("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getContentSize(), Size(1, 2));
    EXPECT_EQ(deep->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(deep->getTag(), -1);

    auto* hello = dynamic_cast<engine::Label*>(root->getChildByName("hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_TRUE(hello->isValid());
    EXPECT_EQ(hello->getString(), "Hi");
    EXPECT_EQ(hello->getContentSize(), Size(5, 2));
    EXPECT_EQ(hello->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hello->getPosition(), Vec2(1, 2));

    auto* bar = dynamic_cast<engine::LoadingBar*>(root->getChildByName("pro"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPictureName(), "pictures/moon.png");
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), engine::LoadingBar::Direction::Right);
    EXPECT_EQ(bar->getContentSize(), Size(6, 3));

    auto* spark = dynamic_cast<engine::ParticleSystem*>(root->getChildByName("spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getTotalParticles(), 8);
    EXPECT_EQ(spark->getLocalZOrder(), 4);
}

TEST_F(NodeFileReaderTest, MissingResourcesGiveStandInsAndALineNamingTheNode) {
    LogCapture log;
    // Each child names a resource that cannot be found. The root has no name here, yet the
    // expected log paths still begin with "root/".
    engine::Node* root = build(R"({"children": [
        {"kind": "sprite", "name": "ghost", "picture": "pictures/none.png"},
        {"kind": "label", "name": "wrapped", "text": "long text", "font": "none.ttf", "fontSize": 24,
         "textWidth": 300},
        {"kind": "loadingBar", "name": "pro", "picture": "pictures/none_bar.png"},
        {"kind": "particle", "name": "spark", "plist": "none.plist"}]})");
    ASSERT_NE(root, nullptr);
    auto* ghost = dynamic_cast<Sprite*>(root->getChildByName("ghost"));
    ASSERT_NE(ghost, nullptr);
    // The sprite gets the cache's shared placeholder texture, compared by pointer, rather than no
    // texture.
    EXPECT_EQ(ghost->getTexture(), engine::TextureCache::getInstance().getPlaceholderTexture());
    auto* wrapped = dynamic_cast<engine::Label*>(root->getChildByName("wrapped"));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_FALSE(wrapped->isValid());
    // A label without its font is not valid but keeps its layout: a textWidth of 300 becomes the
    // width, and the height stays 0.
    EXPECT_EQ(wrapped->getDimensions(), Size(300, 0));
    EXPECT_NE(dynamic_cast<engine::LoadingBar*>(root->getChildByName("pro")), nullptr);
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(root->getChildByName("spark")), nullptr);
    // Each line must give the file, the node's path and the missing resource. Raw strings let the
    // quotes around the resource names stand unescaped.
    const char* expected[] = {
        R"(W NODEFILE: [inline.csb]: root/ghost: picture "pictures/none.png" not found)",
        R"(W NODEFILE: [inline.csb]: root/wrapped: font "none.ttf" not found)",
        R"(W NODEFILE: [inline.csb]: root/pro: picture "pictures/none_bar.png" not found)",
        R"(W NODEFILE: [inline.csb]: root/spark: particle definition "none.plist" not found)",
    };
    for (const char* line : expected) EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(NodeFileReaderTest, UnusableFilesGiveNoNodeAndNoTimeline) {
    LogCapture log;
    engine::ActionTimeline* timeline = nullptr;
    EXPECT_EQ(NodeFileReader::createNodeWithTimeline("missing.csb", &timeline), nullptr);
    EXPECT_EQ(timeline, nullptr);
    // This file exists but is a picture, so it gets past the lookup and fails in parsing. That is
    // why the two log lines expected below differ.
    EXPECT_EQ(NodeFileReader::createNode("pictures/star.png"), nullptr);
    EXPECT_EQ(NodeFileReader::createTimeline("missing.csb"), nullptr);
    EXPECT_TRUE(log.contains("NODEFILE: [missing.csb]: document: file not found"));
    EXPECT_TRUE(log.contains("NODEFILE: [pictures/star.png]: document: malformed JSON"));
}

TEST_F(NodeFileReaderTest, AFileWithoutATimelineGivesANodeButNoTimeline) {
    engine::ActionTimeline* timeline = nullptr;
    engine::Node* root = NodeFileReader::createNodeWithTimeline("no_timeline.csb", &timeline);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getChildByName("only"), nullptr);
    EXPECT_EQ(timeline, nullptr);
    // Capturing starts only now, so the line checked below can come only from createTimeline.
    // Asking for a timeline alone logs its absence, whereas the earlier call still gives a usable
    // node.
    LogCapture log;
    EXPECT_EQ(NodeFileReader::createTimeline("no_timeline.csb"), nullptr);
    EXPECT_TRUE(log.contains("NODEFILE: [no_timeline.csb]: timeline: the file has no timeline"));
}

}  // namespace
