/*
 * Feeds JSON text to NodeFileDocument and checks both the parsed description and the log lines it
 * writes. The helpers build documents from a root and an optional timeline, so a case can spell
 * out just the part under test. One large table covers refusals, where the document must be
 * invalid and the log must name the file, the place and the fault. The later tests cover a missing
 * file, the cap on listed faults, the defaults of each node kind, and how timeline tracks are tied
 * to nodes.
 */
#include "engine/nodefile/node_file_document.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"

namespace {

using engine::NodeFileDocument;
using engine::NodeKind;
using testing_support::LogCapture;

// Wraps a root object, given as JSON text, in the header that the parser demands. Both arguments
// are pasted in unchecked, so a caller can pass broken text on purpose.
std::string document(const std::string& root, const std::string& timeline = "") {
    // An empty timeline leaves the field out altogether instead of writing an empty value, so such
    // documents have no timeline to parse.
    return R"({"format": "brimlowe-node", "version": 1, "root": )" + root +
           (timeline.empty() ? "" : R"(, "timeline": )" + timeline) + "}";
}

// Supplies a fixed tree for timeline cases: path "0" is the sprite "title", "1" is the plain node
// "box" and "" is the root. Neither child has children, which the "0/3" case relies on. Changing
// names, kinds or order here changes the places expected in the table.
std::string withTimeline(const std::string& timeline) {
    return document(
        R"({"children": [{"kind": "sprite", "name": "title", "picture": "t.png"}, {"name": "box"}]})",
        timeline);
}

// Builds a chain of single children in which depth counts the root: nested(1) is a bare root and
// nested(3) is a root, a child and a grandchild.
std::string nested(int depth) {
    std::string root = "{}";
    // Each pass wraps the previous text in a new parent, so the chain grows from the innermost
    // node outwards. Starting at 1 accounts for the "{}" already there.
    for (int i = 1; i < depth; ++i) root = R"({"children": [)" + root + "]}";
    return document(root);
}

// Gives the place the parser reports for the node at this depth of a nested() chain. The nodes
// have no names, so each step below the root is written as its index: deepWhere(3) is
// "root/[0]/[0]".
std::string deepWhere(int depth) {
    std::string where = "root";
    for (int i = 1; i < depth; ++i) where += "/[0]";
    return where;
}

// One refused document. The title serves as a trace label to tell failing rows apart and takes no
// part in the comparison.
struct BrokenCase {
    const char* title;
    std::string json;
    // It is matched as part of a log line, so it may stop early, for instance before the JSON
    // library's own wording of a syntax error.
    std::string expected;  ///< the text after "NODEFILE: [broken.csb]: "
};

// The place in a line depends on how far parsing got. Faults of the file as a whole are put under
// "document", faults of a node under its path, with a name where it has one and an index where it
// has none, as in "root/ui/start" and "root/[1]". A track is reported under "timeline" until its
// path leads to a node, and from then on under that node, as in "root/title: timeline tracks[0]
// (opacity)".
TEST(NodeFileDocumentTest, BrokenDocumentsAreInvalidWithALineNamingFileNodeAndFault) {
    // Some rows rest on exact counts. The truncated text is 27 bytes long, so the error at byte 27
    // lies just past its end. The depth row nests 65 nodes but expects the place of the 64th, the
    // parent whose child goes too deep. Key frames may equal "frames", so with 10 frames the first
    // refused key is 11, and two keys on frame 5 are refused because frames must strictly rise.
    // Rotation and skew exclude each other both as node fields and as tracks, since a rotation r
    // is the skew [r, r].
    const BrokenCase cases[] = {
        {"truncated", R"({"format": "brimlowe-node",)", "document: malformed JSON at byte 27: "},
        {"empty", "", "document: malformed JSON at byte 0: The document is empty."},
        {"bad UTF-8", document("{\"name\": \"\xff\"}"), "document: malformed JSON at byte"},
        {"array", "[1, 2]", "document: the file must hold one JSON object"},
        {"format", R"({"format": "csb", "version": 1, "root": {}})",
         R"(document: "format" must be "brimlowe-node")"},
        {"version", R"({"format": "brimlowe-node", "version": 2, "root": {}})",
         R"(document: "version" must be 1)"},
        {"no root", R"({"format": "brimlowe-node", "version": 1})", R"(document: missing field "root")"},
        {"document typo", R"({"format": "brimlowe-node", "version": 1, "root": {}, "timline": {}})",
         R"(document: unknown field "timline")"},
        {"root typo", document(R"({"postion": [1, 2]})"), R"(root: unknown field "postion")"},
        {"named path",
         document(R"({"children": [{"name": "ui", "children": [{"name": "start", "opacity": 256}]}]})"),
         R"(root/ui/start: "opacity" must be an integer from 0 to 255)"},
        {"fraction for integer", document(R"({"children": [{}, {"opacity": 12.5}]})"),
         R"(root/[1]: "opacity" must be an integer from 0 to 255)"},
        {"tag", document(R"({"tag": "7"})"), R"(root: "tag" must be an integer)"},
        {"position text", document(R"({"position": "1, 2"})"),
         R"(root: "position" must be a pair of numbers from -1000000 to 1000000)"},
        {"position short", document(R"({"position": [1]})"), R"(root: "position" must be a pair of numbers)"},
        {"position huge", document(R"({"position": [1e7, 0]})"),
         R"(root: "position" must be a pair of numbers)"},
        {"size negative", document(R"({"size": [-1, 5]})"),
         R"(root: "size" must be a pair of numbers from 0 to 1000000)"},
        {"scale", document(R"({"scale": "big"})"), R"(root: "scale" must be a number or a pair of numbers)"},
        {"color short", document(R"({"color": [255, 0]})"),
         R"(root: "color" must be [r, g, b] with integers from 0 to 255)"},
        {"color channel", document(R"({"color": [256, 0, 0]})"), R"(root: "color" must be [r, g, b])"},
        {"visible", document(R"({"visible": "yes"})"), R"(root: "visible" must be true or false)"},
        {"name", document(R"({"name": 3})"), R"(root: "name" must be a string)"},
        {"kind", document(R"({"children": [{"kind": "sprit", "picture": "a.png"}]})"),
         R"(root/[0]: "kind" must be one of "node", "sprite", "label", "loadingBar", "particle")"},
        {"field of another kind", document(R"({"picture": "a.png"})"),
         R"(root: field "picture" does not belong to a "node")"},
        {"sprite without picture", document(R"({"children": [{"kind": "sprite", "name": "s"}]})"),
         R"(root/s: a "sprite" needs "picture")"},
        {"empty picture", document(R"({"children": [{"kind": "sprite", "picture": ""}]})"),
         R"(root/[0]: "picture" must be a file name)"},
        {"label without size",
         document(R"({"children": [{"kind": "label", "name": "l", "text": "hi", "font": "a.ttf"}]})"),
         R"(root/l: a "label" with a ".ttf" font needs "fontSize")"},
        {"bitmap font with a size",
         document(R"({"children": [{"kind": "label", "text": "", "font": "a.fnt", "fontSize": 20}]})"),
         R"(root/[0]: a ".fnt" font draws at its own size on one line, so "fontSize" does not apply)"},
        {"font type",
         document(R"({"children": [{"kind": "label", "text": "", "font": "a.otf", "fontSize": 9}]})"),
         R"(root/[0]: "font" must name a ".ttf" or a ".fnt" file)"},
        {"font size",
         document(R"({"children": [{"kind": "label", "text": "", "font": "a.ttf", "fontSize": 0}]})"),
         R"(root/[0]: "fontSize" must be a number from 1 to 1000)"},
        {"percent", document(R"({"children": [{"kind": "loadingBar", "picture": "b.png", "percent": 120}]})"),
         R"(root/[0]: "percent" must be a number from 0 to 100)"},
        {"direction",
         document(R"({"children": [{"kind": "loadingBar", "picture": "b.png", "direction": "up"}]})"),
         R"(root/[0]: "direction" must be one of "left", "right")"},
        {"particle without plist", document(R"({"children": [{"kind": "particle"}]})"),
         R"(root/[0]: a "particle" needs "plist")"},
        {"flip", document(R"({"children": [{"kind": "sprite", "picture": "a.png", "flip": [true]}]})"),
         R"(root/[0]: "flip" must be a pair of booleans [x, y])"},
        {"field twice", document(R"({"name": "a", "name": "b"})"), R"(root: field "name" given twice)"},
        {"rotation and skew", document(R"({"rotation": 5, "skew": [1, 2]})"),
         R"(root: "rotation" r is "skew" [r, r], so give one or the other)"},
        {"children object", document(R"({"children": {}})"), R"(root: "children" must be an array of nodes)"},
        {"child number", document(R"({"children": [7]})"), "root/[0]: a node must be an object"},
        {"too deep", nested(65), deepWhere(64) + ": nodes nest deeper than 64"},

        {"timeline array", withTimeline("[]"), "timeline: the timeline must be an object"},
        {"no frames", withTimeline(R"({"tracks": []})"), R"(timeline: missing field "frames")"},
        {"zero frames", withTimeline(R"({"frames": 0, "tracks": []})"),
         R"(timeline: "frames" must be an integer from 1 to 1000000)"},
        {"fps", withTimeline(R"({"frames": 10, "fps": 30, "tracks": []})"), R"(timeline: "fps" must be 60)"},
        {"no tracks", withTimeline(R"({"frames": 10})"), R"(timeline: "tracks" must be an array of tracks)"},
        {"timeline typo", withTimeline(R"({"frames": 10, "tracks": [], "loop": true})"),
         R"(timeline: unknown field "loop")"},
        {"property",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "alpha", "keys": []}]})"),
         R"(timeline: tracks[0]: "property" must be one of "position", "scale", "rotation", "skew", "opacity", )"
         R"("color", "visible", "picture")"},
        {"path text",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "title", "property": "opacity",)"
                      R"( "keys": [{"frame": 0, "value": 1}]}]})"),
         R"(timeline: tracks[0] (opacity): "node" "title" must be child indices separated by "/", such as "0/2")"},
        {"path trailing slash",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0/", "property": "opacity",)"
                      R"( "keys": [{"frame": 0, "value": 1}]}]})"),
         R"(timeline: tracks[0] (opacity): "node" "0/" must be child indices)"},
        {"path number",
         withTimeline(R"({"frames": 10, "tracks": [{"node": 0, "property": "opacity",)"
                      R"( "keys": [{"frame": 0, "value": 1}]}]})"),
         R"(timeline: tracks[0] (opacity): "node" must be a path of child indices)"},
        {"path too far",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0/3", "property": "opacity",)"
                      R"( "keys": [{"frame": 0, "value": 1}]}]})"),
         R"(timeline: tracks[0] (opacity): no node at "0/3": root/title has 0 children)"},
        {"no keys",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "opacity", "keys": []}]})"),
         R"(root/title: timeline tracks[0] (opacity): "keys" must be an array of at least one key)"},
        {"key after end",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "opacity",)"
                      R"( "keys": [{"frame": 11, "value": 1}]}]})"),
         R"(root/title: timeline tracks[0] (opacity): keys[0]: "frame" must be an integer from 0 to 10)"},
        {"keys out of order",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "opacity",)"
                      R"( "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]})"),
         "root/title: timeline tracks[0] (opacity): keys[1]: frame 5 must come after frame 5"},
        {"key value",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "1", "property": "position",)"
                      R"( "keys": [{"frame": 0, "value": 3}]}]})"),
         R"(root/box: timeline tracks[0] (position): keys[0]: "value" must be a pair of numbers)"},
        {"key without value",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "", "property": "visible",)"
                      R"( "keys": [{"frame": 0}]}]})"),
         R"(root: timeline tracks[0] (visible): keys[0]: missing field "value")"},
        {"ease",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "rotation",)"
                      R"( "keys": [{"frame": 0, "value": 1, "ease": "bounce"}]}]})"),
         R"(root/title: timeline tracks[0] (rotation): keys[0]: "ease" must be one of "linear", "in", "out", )"
         R"("inOut", "constant")"},
        {"ease on a held property",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "visible",)"
                      R"( "keys": [{"frame": 0, "value": true, "ease": "in"}]}]})"),
         R"(root/title: timeline tracks[0] (visible): keys[0]: visible keys hold until the next key and take no )"
         R"("ease")"},
        {"key typo",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "0", "property": "opacity",)"
                      R"( "keys": [{"frame": 0, "vlaue": 1}]}]})"),
         R"(root/title: timeline tracks[0] (opacity): keys[0]: unknown field "vlaue")"},
        {"picture on a plain node",
         withTimeline(R"({"frames": 10, "tracks": [{"node": "1", "property": "picture",)"
                      R"( "keys": [{"frame": 0, "value": "b.png"}]}]})"),
         "root/box: timeline tracks[0] (picture): picture tracks animate sprites only"},
        {"track twice",
         withTimeline(R"({"frames": 10, "tracks": [)"
                      R"({"node": "0", "property": "scale", "keys": [{"frame": 0, "value": 1}]},)"
                      R"({"node": "0", "property": "scale", "keys": [{"frame": 0, "value": 2}]}]})"),
         "root/title: timeline tracks[1] (scale): the node already has a scale track"},
        {"rotation and skew tracks",
         withTimeline(R"({"frames": 10, "tracks": [)"
                      R"({"node": "1", "property": "skew", "keys": [{"frame": 0, "value": [1, 2]}]},)"
                      R"({"node": "1", "property": "rotation", "keys": [{"frame": 0, "value": 1}]}]})"),
         "root/box: timeline tracks[1] (rotation): the node already has a rotation or skew track"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new capture for each row keeps a line logged for an earlier row from satisfying this
        // one.
        LogCapture log;
        const NodeFileDocument parsed = NodeFileDocument::parse("broken.csb", c.json);
        EXPECT_FALSE(parsed.isValid());
        // An invalid document must expose nothing half parsed: no timeline, and a root that can
        // still be read but has no children. This holds even for rows whose fault lies in the
        // timeline while the tree itself is well formed.
        EXPECT_EQ(parsed.getTimeline(), nullptr);
        EXPECT_TRUE(parsed.getRoot().children.empty());
        // The leading "E" requires the line to be logged as an error, and the full prefix ties the
        // place to the start of the message. On a mismatch the captured lines are printed, which
        // shows the wording that was really logged.
        EXPECT_TRUE(log.contains("E NODEFILE: [broken.csb]: " + c.expected))
            << ::testing::PrintToString(log.lines());
    }
}

TEST(NodeFileDocumentTest, AMissingFileIsInvalidWithALine) {
    LogCapture log;
    // A file that cannot be found gives an invalid document rather than an exception or a null
    // result, so callers test isValid() in the same way as for broken content.
    EXPECT_FALSE(NodeFileDocument::load("no/such/file.csb").isValid());
    EXPECT_TRUE(log.contains("NODEFILE: [no/such/file.csb]: document: file not found"));
}

TEST(NodeFileDocumentTest, ManyFaultsAreListedUpToTenThenCounted) {
    // Builds one root object with 14 unknown fields, typo0 to typo13. The closing brace is added
    // in the parse call below.
    std::string root = "{";
    for (int i = 0; i < 14; ++i)
        root += (i ? ", " : "") + std::string("\"typo") + std::to_string(i) + "\": 1";
    LogCapture log;
    EXPECT_FALSE(NodeFileDocument::parse("typos.csb", document(root + "}")).isValid());
    // Ten faults are listed in full and one closing line counts the other four, which makes 11
    // lines for 14 faults. Parsing therefore goes on after a fault instead of stopping at the
    // first.
    EXPECT_EQ(log.problemCount(), 11);
    // Numbering starts at 0, so typo9 is the tenth and last fault listed and typo10 is the first
    // to be left out.
    EXPECT_TRUE(log.contains(R"(root: unknown field "typo9")"));
    EXPECT_FALSE(log.contains("typo10"));
    EXPECT_TRUE(log.contains("[typos.csb]: document: 4 more faults not listed"));
}

TEST(NodeFileDocumentTest, DefaultsDependOnKindAndOnBeingTheRoot) {
    LogCapture log;
    // The text starts with a UTF-8 byte order mark, which must be skipped without a complaint.
    // Each child gives just the fields its kind requires, so everything checked below apart from
    // the kinds and the font type is a default.
    const NodeFileDocument parsed = NodeFileDocument::parse(
        "defaults.csb", "\xEF\xBB\xBF" + document(R"({"children": [{}, {"kind": "sprite", "picture": "a.png"},
            {"kind": "label", "text": "", "font": "a.FNT"},
            {"kind": "loadingBar", "picture": "b.png"}, {"kind": "particle", "plist": "p.plist"}]})"));
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(log.problemCount(), 0);
    EXPECT_EQ(parsed.getTimeline(), nullptr);
    const engine::NodeDescription& root = parsed.getRoot();
    EXPECT_EQ(root.anchor, engine::Vec2(0, 0));
    // The root is a plain node without a size and receives 680 x 1024. The plain child below stays
    // without one, so this default depends on being the root.
    EXPECT_EQ(root.size, engine::Size(680, 1024));
    EXPECT_EQ(root.tag, -1);
    ASSERT_EQ(root.children.size(), 5u);
    EXPECT_EQ(root.children[0].anchor, engine::Vec2(0, 0));
    EXPECT_FALSE(root.children[0].size.has_value());
    const NodeKind kinds[] = {NodeKind::Node, NodeKind::Sprite, NodeKind::Label, NodeKind::LoadingBar,
                              NodeKind::Particle};
    // Starts at 1 because child 0 is the plain node, whose anchor is (0, 0) and was checked above.
    // The other four kinds are anchored at their center.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(root.children[i].kind, kinds[i]);
        EXPECT_EQ(root.children[i].anchor, engine::Vec2(0.5f, 0.5f));
    }
    // The font is named "a.FNT", so the extension must be recognized whatever its letter case. It
    // also needs no "fontSize", which a ".ttf" label could not omit.
    EXPECT_TRUE(root.children[2].bitmapFont);
    EXPECT_EQ(root.children[3].percent, 100);
    EXPECT_EQ(root.children[3].direction, engine::LoadingBarDirection::Left);

    // Being the root outweighs the kind for the anchor: a sprite gets (0, 0) here where a sprite
    // child gets (0.5, 0.5). The size works the other way, as the 680 x 1024 default is not given
    // to a sprite root.
    const NodeFileDocument spriteRoot =
        NodeFileDocument::parse("sprite_root.csb", document(R"({"kind": "sprite", "picture": "a.png"})"));
    ASSERT_TRUE(spriteRoot.isValid());
    EXPECT_EQ(spriteRoot.getRoot().anchor, engine::Vec2(0, 0));
    EXPECT_FALSE(spriteRoot.getRoot().size.has_value());
}

TEST(NodeFileDocumentTest, TracksKnowTheirNodeByIndexNameAndNamePath) {
    // The unnamed node has z -3 but is still addressed as "0/1", its index in the file. Sorting
    // the children by z before resolving paths would put it first and send the tracks to the wrong
    // nodes.
    const NodeFileDocument parsed = NodeFileDocument::parse(
        "tracks.csb",
        document(R"({"children": [{"name": "ui", "children": [{}, {"z": -3}, {"name": "start"}]}]})",
                 R"({"frames": 30, "tracks": [
                                    {"node": "0/2", "property": "scale", "keys": [{"frame": 3, "value": [1, -2]}]},
                                    {"node": "0/1", "property": "color",
                                     "keys": [{"frame": 0, "value": [1, 2, 3], "ease": "constant"}]},
                                    {"node": "", "property": "visible", "keys": [{"frame": 30, "value": false}]}]})"));
    ASSERT_TRUE(parsed.isValid());
    const engine::TimelineDescription* timeline = parsed.getTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->frames, 30);
    ASSERT_EQ(timeline->tracks.size(), 3u);
    const engine::TimelineTrack& scale = timeline->tracks[0];
    // A track keeps the path as numbers along with the name of its node, so "0/2" becomes {0, 2}
    // and "start".
    EXPECT_EQ(scale.path, (std::vector<int>{0, 2}));
    EXPECT_EQ(scale.nodeName, "start");
    EXPECT_EQ(scale.where, "root/ui/start");
    EXPECT_EQ(scale.keys[0].frame, 3);
    // Scale components may be negative, unlike sizes, which the table above refuses below 0.
    EXPECT_EQ(scale.keys[0].value.numbers[1], -2);
    // The place mixes names and indices: "ui" has a name, while its second child has none and is
    // shown as [1].
    EXPECT_EQ(timeline->tracks[1].where, "root/ui/[1]");
    EXPECT_EQ(timeline->tracks[1].keys[0].ease, engine::TimelineEase::Constant);
    // An empty path stands for the root, so it is a valid track target and not a missing one.
    EXPECT_TRUE(timeline->tracks[2].path.empty());
    // A boolean key is stored in the same number array as the other values, with false as 0. Its
    // frame 30 equals the timeline's length, which shows that the last frame is included.
    EXPECT_EQ(timeline->tracks[2].keys[0].value.numbers[0], 0);
}

}  // namespace
