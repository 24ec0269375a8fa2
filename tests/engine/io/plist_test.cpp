/*
 * Runs property-list text and files through the reader and writer and compares the resulting Value
 * trees, output text and log lines. The string tests need no setup, while the PlistFileTest ones
 * depend on their fixture to point the shared FileUtils singleton at the test data and to reset it
 * afterwards. One sample tree, rebuilt by everyKind() on each call, goes through toXml and
 * readString in one test and through writeFile and readFile in another. Each log check needs its
 * LogCapture to exist before the call it watches.
 */
#include <gtest/gtest.h>

#include "engine/io/file_utils.h"
#include "engine/io/plist_reader.h"
#include "engine/io/plist_writer.h"
#include "engine/io/value.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::FileUtils;
using engine::PlistReader;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Serves as reader input and also as the start of the writer's expected output, so a change to the
// header that the writer emits has to be matched here byte for byte.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The body goes in unescaped, so a case writes its own entities and can also break the structure:
// with "<dict><key>a</key>" the closing plist tag arrives while the dict is still open.
std::string inPlist(const std::string& body) {
    return kHeader + "<plist version=\"1.0\">" + body + "</plist>";
}

// Builds both halves side by side and joins them, so the innermost array is empty: depth 2 gives
// "<array><array></array></array>". The text stays well formed at any depth, which means the
// 300-level case can fail on depth alone and not on syntax.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return open + close;
}

struct ReadCase {
    const char* name;
    std::string document;
    // A default-built Value in the rows with a fault, so a partly read tree must not come back
    // from a broken document.
    Value expected;
    const char* fault;  // a piece of the one log line, or null when the document is sound
};

TEST(PlistReaderTest, ReadsEachKindAndRefusesBrokenDocumentsWithOneLine) {
    // Equality covers the kind as well as the number, so "<real>-1</real>" has to give the real
    // -1.0 and not the integer -1. The 64-bit row uses 2^53 + 1, which a double cannot hold, so it
    // would come back changed if the reader went through floating point. Line breaks and tabs
    // inside data are skipped before decoding, and blanks around an integer are ignored, while a
    // blank inside a string is kept.
    const ReadCase cases[] = {
        {"string with entities", inPlist("<string>a &amp; &lt;b&gt;</string>"), Value("a & <b>"), nullptr},
        {"blank string kept", inPlist("<string> </string>"), Value(" "), nullptr},
        {"empty string", inPlist("<string/>"), Value(""), nullptr},
        {"integer", inPlist("<integer> -42 </integer>"), Value(-42), nullptr},
        {"64-bit integer", inPlist("<integer>9007199254740993</integer>"),
         Value(std::int64_t{9007199254740993}), nullptr},
        {"real", inPlist("<real>2.5</real>"), Value(2.5), nullptr},
        {"real written as integer", inPlist("<real>-1</real>"), Value(-1.0), nullptr},
        {"true", inPlist("<true/>"), Value(true), nullptr},
        {"false", inPlist("<false/>"), Value(false), nullptr},
        {"date", inPlist("<date>2024-05-01T10:00:00Z</date>"), Value::date("2024-05-01T10:00:00Z"), nullptr},
        {"data", inPlist("<data>\n\taGVs\n\tbG8=\n</data>"), Value::data({'h', 'e', 'l', 'l', 'o'}), nullptr},
        {"empty data", inPlist("<data></data>"), Value::data({}), nullptr},
        {"empty dict", inPlist("<dict/>"), Value(ValueMap{}), nullptr},
        {"nested",
         inPlist("<array><dict><key>id</key><string>start</string><key>n</key><array><integer>1</integer>"
                 "</array></dict></array>"),
         Value(ValueVector{Value(ValueMap{{"id", Value("start")}, {"n", Value(ValueVector{Value(1)})}})}),
         nullptr},
        {"later duplicate key wins",
         inPlist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer>"
                 "</dict>"),
         Value(ValueMap{{"a", Value(2)}}), nullptr},
        {"not XML", "hello", Value(), "malformed XML"},
        {"empty document", "", Value(), "malformed XML"},
        {"unclosed", inPlist("<dict><key>a</key>"), Value(), "malformed XML"},
        {"wrong root element", kHeader + "<html><dict/></html>", Value(), "root element is <html>"},
        {"empty plist", inPlist(""), Value(), "<plist> holds no value"},
        {"bad base64", inPlist("<data>@@@@</data>"), Value(), "bad base64"},
        {"bad integer", inPlist("<integer>12x</integer>"), Value(), "bad integer \"12x\""},
        {"integer past 64 bits", inPlist("<integer>99999999999999999999</integer>"), Value(), "bad integer"},
        {"bad real", inPlist("<real>fast</real>"), Value(), "bad real"},
        {"unknown element", inPlist("<array><float>1</float></array>"), Value(), "unknown element <float>"},
        {"key without value", inPlist("<dict><key>lonely</key></dict>"), Value(),
         "key \"lonely\" has no value"},
        {"value without key", inPlist("<dict><integer>1</integer></dict>"), Value(),
         "<integer> without a key"},
        {"too deep", inPlist(nested(300)), Value(), "nested deeper than"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so the count below starts at zero and covers this one read.
        testing_support::LogCapture log;
        EXPECT_EQ(PlistReader::readString(c.document, "case.plist"), c.expected);
        // A sound document has to be silent too. Stopping here also keeps the null fault pointer
        // away from containsAll.
        if (c.fault == nullptr) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        // Fatal on purpose: the failure message below reads the first line, which would be out of
        // range if nothing had been logged.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsAll({"W PLIST: [case.plist]: ", c.fault})) << log.lines()[0];
    }
}

// Holds the values most likely to be damaged by a round trip: bytes 0 and 255 beside markup
// characters, an integer below -2^53, reals that need exact text, markup in a key, and empty text,
// data, list and map. Each call builds a separate tree, so a comparison never sets a tree against
// itself.
Value everyKind() {
    return Value(ValueMap{
        {"bool", Value(true)},
        {"date", Value::date("2024-05-01T10:00:00Z")},
        {"bytes", Value::data({0, 255, '<', '&'})},
        {"empty bytes", Value::data({})},
        {"int", Value(std::int64_t{-9007199254740993})},
        {"real", Value(0.1)},
        {"text", Value("a < b & c > d \"quoted\"")},
        {"key with <&>", Value("")},
        {"list", Value(ValueVector{Value(false), Value(ValueVector{}), Value(ValueMap{}), Value(1e-300)})},
    });
}

TEST(PlistWriterTest, WritesTabIndentedDocumentsThatReadBackEqual) {
    // The map is given b first, yet the expected text has a first, so the output order does not
    // follow the order of insertion. Each nesting level adds one tab, while the outer dict stands
    // at the margin, level with its plist element.
    const Value small(ValueMap{{"b", Value(ValueVector{Value(1), Value(true)})}, {"a", Value("x&y")}});
    EXPECT_EQ(PlistWriter::toXml(small), kHeader +
                                             "<plist version=\"1.0\">\n"
                                             "<dict>\n"
                                             "\t<key>a</key>\n"
                                             "\t<string>x&amp;y</string>\n"
                                             "\t<key>b</key>\n"
                                             "\t<array>\n"
                                             "\t\t<integer>1</integer>\n"
                                             "\t\t<true/>\n"
                                             "\t</array>\n"
                                             "</dict>\n"
                                             "</plist>\n");

    testing_support::LogCapture log;
    const std::string xml = PlistWriter::toXml(everyKind());
    EXPECT_EQ(PlistReader::readString(xml, "round.plist"), everyKind());
    // Comparing the text as well as the tree catches output that changes between writes although
    // the values still compare equal, such as another key order or another spelling of a real.
    EXPECT_EQ(PlistWriter::toXml(PlistReader::readString(xml, "round.plist")), xml);
    EXPECT_TRUE(log.lines().empty());
}

class PlistFileTest : public testing::Test {
protected:
    // The reset comes first so that no root or search path from an earlier test in this process
    // can answer a lookup. The macro in the root path has to be defined by the build.
    void SetUp() override {
        FileUtils::getInstance().reset();
        FileUtils::getInstance().setResourceRoot(std::string(BRIMLOWE_TEST_DATA_DIR) + "/io");
        FileUtils::getInstance().addSearchPath("plist");
    }
    // The singleton outlives the fixture, so its root and search path would otherwise stay in
    // force for later tests.
    void TearDown() override { FileUtils::getInstance().reset(); }
};

TEST_F(PlistFileTest, ReadsFilesThroughTheSearchPaths) {
    testing_support::LogCapture log;
    // A bare name is found through the added "plist" search path. The read of
    // "plist/sparkle.plist" below names the folder itself, so lookups have to work from the
    // resource root as well.
    const ValueVector languages = PlistReader::readArray("languages.plist");
    // Has to stop the test on a wrong size, because the next lines index elements 0 and 1
    // directly.
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].asValueMap().at("id").asString(), "quit");
    EXPECT_EQ(languages[0].asValueMap().at("info").asString(), "Let's go!");

    const ValueMap sparkle = PlistReader::readMap("plist/sparkle.plist");
    EXPECT_EQ(sparkle.at("maxParticles").asInt(), 40);
    EXPECT_FLOAT_EQ(sparkle.at("duration").asFloat(), -1.0f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlistFileTest, MissingBrokenOrWrongRootFilesGiveEmptyValuesAndOneLine) {
    // The last two rows name files that the test above reads without a log line, so their empty
    // results come from asking for the wrong root kind and not from a damaged file.
    const struct {
        const char* name;
        bool wantArray;
        const char* fault;
    } cases[] = {
        {"nothing.plist", true, "[nothing.plist]: file not found"},
        {"truncated.plist", false, "[truncated.plist]: malformed XML"},
        {"languages.plist", false, "[languages.plist]: root is array, not map"},
        {"sparkle.plist", true, "[sparkle.plist]: root is map, not array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        // An empty container alone cannot tell a failure from a file that holds an empty root, so
        // the log line checked below is what identifies the cause.
        EXPECT_TRUE(c.wantArray ? PlistReader::readArray(c.name).empty()
                                : PlistReader::readMap(c.name).empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsAll({"PLIST", c.fault})) << log.lines()[0];
    }
}

TEST_F(PlistFileTest, WrittenFileReadsBack) {
    const testing_support::TempFolder folder;
    // The test does not make the "saved" folder itself before handing this path to writeFile.
    const std::string path = folder / "saved/every.plist";
    ASSERT_TRUE(PlistWriter::writeFile(everyKind(), path));
    EXPECT_EQ(PlistReader::readFile(path), everyKind());

    testing_support::LogCapture log;
    // By now every.plist is an ordinary file, so no path can exist beneath it. The write therefore
    // fails whatever the user's permissions are, where a read-only folder would not stop a
    // privileged user.
    EXPECT_FALSE(PlistWriter::writeFile(everyKind(), folder / "saved/every.plist/inside.plist"));
    EXPECT_TRUE(log.containsAll({"PLIST", "every.plist/inside.plist", "cannot write"}));
}

}  // namespace
