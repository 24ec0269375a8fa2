/*
 * Builds node files from recipes held as string literals and checks what comes out. Successful
 * builds are read back through the engine's parser, so the expectations are on the node tree
 * rather than on raw bytes. Failing recipes are judged by a fragment of the BuildError text. The
 * last test instead writes recipes to a temporary folder and runs the resource builder over it, to
 * see which files and errors result.
 */
#include "tools/resgen/node_set_recipe.h"

#include <gtest/gtest.h>

#include "engine/nodefile/node_file_parser.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tools/resgen/build_error.h"
#include "tools/resgen/resource_builder.h"

namespace resgen {
namespace {

// Locks 1 to k, the last one swinging in: the shape of the hairstyle animations.
constexpr const char* kGrow = R"({
  "params": {"at": [410, 509]},
  "files": [{
    "output": "grow_{k}.csb",
    "variants": [{"k": 1, "swing": 16}, {"k": 3, "swing": -12}],
    "document": {
      "format": "brimlowe-node", "version": 1,
      "root": {"name": "grow", "children": [
        {"name": "base"},
        {"repeat": {"name": "j", "from": 1, "to": "$k"},
         "item": {"kind": "sprite", "name": "lock{j}", "picture": "locks/lock{j}.png", "position": "$at"}}
      ]},
      "timeline": {"frames": 40, "tracks": [
        {"node": "{k}", "property": "rotation", "keys": [{"frame": 0, "value": "$swing"}, {"frame": 40, "value": 0}]}
      ]}
    }
  }]
})";

// A fault is recorded without stopping the test. The streamed text is evaluated only when the
// expectation fails, so front() is not called on an empty list.
engine::NodeFileParser::Result parsed(const OutputFile& file) {
    engine::NodeFileParser::Result result = engine::NodeFileParser::parse(file.bytes);
    EXPECT_TRUE(result.faults.empty()) << file.path << ": " << result.faults.front();
    return result;
}

// An empty result means that the build raised no BuildError. The expected fragments are not empty,
// so searching for one in it finds nothing and the case fails.
std::string faultOf(const std::string& recipe) {
    try {
        NodeSetRecipe::build(recipe);
    } catch (const BuildError& error) {
        return error.what();
    }
    return "";
}

TEST(NodeSetRecipeTest, EachVariantRepeatsItsItemsAndFillsInItsParameters) {
    const std::vector<OutputFile> files = NodeSetRecipe::build(kGrow);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "grow_1.csb");
    EXPECT_EQ(files[1].path, "grow_3.csb");

    const auto three = parsed(files[1]);
    // With k at 3 the repeat runs j over 1, 2 and 3, which with "base" makes four children and
    // puts lock3 at index 3.
    ASSERT_EQ(three.root.children.size(), 4u);
    EXPECT_EQ(three.root.children[0].name, "base");
    EXPECT_EQ(three.root.children[3].name, "lock3");
    EXPECT_EQ(three.root.children[3].picture, "locks/lock3.png");
    // "$at" stands for the whole parameter, so the array [410, 509] arrives as a position and not
    // as text.
    EXPECT_FLOAT_EQ(three.root.children[1].position.x, 410);
    ASSERT_TRUE(three.timeline);
    ASSERT_EQ(three.timeline->tracks.size(), 1u);
    EXPECT_EQ(three.timeline->tracks[0].nodeName, "lock3");
    // The number behind "$swing" comes from the variant, here -12 for k = 3, and stays a number.
    EXPECT_FLOAT_EQ(three.timeline->tracks[0].keys[0].value.numbers[0], -12);

    // With k at 1 there is one lock beside "base".
    EXPECT_EQ(parsed(files[0]).root.children.size(), 2u);
}

// Counting from 1 to 0 is an empty range and not a fault: the file is still produced, with a
// childless root.
TEST(NodeSetRecipeTest, ARepeatEndingBeforeItStartsMakesNothing) {
    const std::vector<OutputFile> files = NodeSetRecipe::build(R"({"files": [{"output": "empty.csb",
        "document": {"format": "brimlowe-node", "version": 1, "root": {"children": [
          {"repeat": {"name": "j", "from": 1, "to": 0}, "item": {"name": "never"}}]}}}]})");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(parsed(files[0]).root.children.empty());
}

TEST(NodeSetRecipeTest, FaultsNameTheFileAndTheValue) {
    // The first two rows differ in form: "$missing" replaces a whole value, while "x{missing}"
    // sits inside text, and its message also quotes that text.
    const struct {
        const char* recipe;
        const char* expected;
    } cases[] = {
        {R"({"files": [{"output": "a.csb", "document": {"root": {"name": "$missing"}}}]})",
         "a.csb: files[0].document.root.name: no parameter named \"missing\""},
        {R"({"files": [{"output": "a.csb", "document": {"root": {"name": "x{missing}"}}}]})",
         "a.csb: files[0].document.root.name: no parameter named \"missing\" for \"x{missing}\""},
        {R"({"files": [{"output": "a.json", "document": {}}]})", "a node file's name ends in \".csb\""},
        {R"({"files": [{"output": "a.csb", "document": {"c": [{"repeat": {"name": "j", "from": 1, "to": 2.5},
            "item": 1}]}}]})",
         "a repeat bound is a whole number"},
        {R"({"files": [{"output": "a.csb", "document": {"c": [{"repeat": {"name": "j", "from": 1, "to": 2},
            "items": 1}]}}]})",
         "unknown"},
        {R"({"files": [{"output": "a.csb", "documents": {}}]})", "unknown"},
        {R"({"files": []})", "no files"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(faultOf(c.recipe).find(c.expected), std::string::npos) << c.recipe << "\n"
                                                                         << faultOf(c.recipe);
    }
}

TEST(NodeSetRecipeTest, TheBuilderChecksEveryFileItWrites) {
    testing_support::TempFolder sources, output;
    sources.write("anim/grow.nodes.json", kGrow);
    // The key "postion" is misspelt on purpose, in a document that both variants share.
    sources.write("anim/bad.nodes.json",
                  R"({"files": [{"output": "bad_{n}.csb", "variants": [{"n": 1}, {"n": 2}],
        "document": {"format": "brimlowe-node", "version": 1, "root": {"opacity": "$n", "postion": [0, 0]}}}]})");
    testing_support::LogCapture log;
    ResourceBuilder builder({sources.path(), output.path(), BRIMLOWE_FONT_DIR, "test"});
    const BuildReport report = builder.build();
    // Outputs land in the same subfolder as their recipe, and the bad recipe does not keep the
    // good one's files from being written.
    EXPECT_TRUE(std::filesystem::is_regular_file(output.path() / "anim/grow_1.csb"));
    EXPECT_TRUE(std::filesystem::is_regular_file(output.path() / "anim/grow_3.csb"));
    // Both variants carry the bad key but one error is expected, naming bad_1.csb, and bad_2.csb
    // must not exist.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("anim/bad.nodes.json: bad_1.csb: not a valid node file"),
              std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[0].find("postion"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output.path() / "anim/bad_2.csb"));
}

}  // namespace
}  // namespace resgen
