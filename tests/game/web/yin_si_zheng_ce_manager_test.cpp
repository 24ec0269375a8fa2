#include "game/web/yin_si_zheng_ce_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/services/services_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using desktop::StandInFault;

// Used both to count requests and to place a fault, so it has to equal the path and query the
// manager asks for; otherwise the counts stay at zero.
const std::string kPolicy = "/port/api/protocal?p_type=1";

class YinSiZhengCeManagerTest : public testing_support::ServicesTest {
protected:
    YinSiZhengCeManager* manager() const { return YinSiZhengCeManager::getInstance(); }
    void hear(const std::string& body, long status = 200,
              const std::string& tag = YinSiZhengCeManager::kRequestTag) {
        manager()->onResponseCallback(nullptr, reply(tag, body, status).get());
    }
    // The HTML is pasted into the JSON string unescaped, so it must hold no double quote,
    // backslash or line break.
    static std::string policyJson(const std::string& html) {
        return R"({"code":0,"data":{"p_type":1,"p_content":")" + html + R"("}})";
    }
};

TEST_F(YinSiZhengCeManagerTest, CleaningTurnsHtmlIntoLines) {
    // A closing p or a br becomes a line break, other complete tags vanish and an entity becomes
    // one space. Unclosed marks stay: in "a<b>c<d" the <b> goes and "<d" is kept. In "a&b&c;d"
    // everything from the first & to the ; turns into a single space. The text ends in a line
    // break, but "A</p>" gets no second one.
    const std::pair<std::string, std::string> cases[] = {
        {"<p><b>Title</b></p><p>Part one<br/>Part&nbsp;two</p>", "Title\nPart one\nPart two\n"},
        {"A</p></p>B", "A\n\nB\n"},
        {"A</p>", "A\n"},
        {"</p>A", "\nA\n"},
        {"", "\n"},
        {"a<b", "a<b\n"},
        {"x&y", "x&y\n"},
        {"a<b>c<d", "ac<d\n"},
        {"a&b&c;d", "a d\n"},
        {"<i>x</i>&amp;<br/><br/>y", "x \n\ny\n"},
        {"a>b;c", "a>b;c\n"},
        {"<p>one</p>\n<p>two</p>", "one\n\ntwo\n"},
    };
    for (const auto& [html, text] : cases) {
        manager()->decodeNeiRong(html);
        EXPECT_EQ(manager()->getYinSiNeiRong(), text) << html;
    }
}

TEST_F(YinSiZhengCeManagerTest, SplittingKeepsInnerEmptyPiecesButNoEmptyTail) {
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string text;
        std::string separator;
        Pieces pieces;
    };
    // Only one empty piece is dropped at the end: "," splits into two empty pieces and keeps the
    // first. An empty text still gives one piece, and an empty separator gives the text back
    // whole.
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}}, {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a"}},       {",a", ",", {"", "a"}},
        {",", ",", {""}},         {"", ",", {""}},
        {"abc", ",", {"abc"}},    {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager()->decodeNeiRongQie(c.text, c.separator), c.pieces) << c.text;
}

TEST_F(YinSiZhengCeManagerTest, RepliesOfAnyShapeNeverCrash) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    struct Case {
        const char* what;
        std::string body;
        long status;
        std::string text;
    };
    // The two blank results differ. "\n" means the reply was accepted but held no usable text, so
    // an empty string was cleaned; "" means the reply counted as failed and no text was set.
    const Case cases[] = {
        {"good", policyJson("<p>Hi</p>"), 200, "Hi\n"},
        {"p_content a number", R"({"data":{"p_content":42}})", 200, "\n"},
        {"data a string", R"({"data":"<p>Hi</p>"})", 200, "\n"},
        {"no data", R"({"p_content":"<p>Hi</p>"})", 200, "\n"},
        {"top level an array", R"([{"data":{"p_content":"x"}}])", 200, "\n"},
        {"cut off", R"({"data":{"p_content":"<p>Hi)", 200, "\n"},
        {"not UTF-8", "{\"data\":{\"p_content\":\"\xc3\x28\"}}", 200, "\n"},
        {"server error", policyJson("<p>Hi</p>"), 500, ""},
        {"nested 200,000 levels deep: a failed reply", desktop::StandInService::deeplyNestedJson(), 200, ""},
        {"the text beside a deep member", R"({"data":{"p_content":"<p>Hi</p>","x":)" + deep + "}}", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh manager, a case expecting "" would see the text left by the case before
        // it.
        YinSiZhengCeManager::reset();
        hear(c.body, c.status);
        EXPECT_EQ(manager()->getYinSiNeiRong(), c.text);
    }
    YinSiZhengCeManager::reset();
    hear(policyJson("<p>Hi</p>"), 200, "http_other");
    EXPECT_EQ(manager()->getYinSiNeiRong(), "") << "a reply of another tag is ignored";
}

TEST_F(YinSiZhengCeManagerTest, AVeryLongPolicyIsCutAtACharacter) {
    // Twice the limit in HTML is enough to force a cut: a 22-byte paragraph cleans to 16 bytes,
    // line break included, which leaves about 1.45 times the limit.
    std::string html;
    while (html.size() < 2 * YinSiZhengCeManager::kMaxTextBytes) html += "<p>\xc3\xa9t\xc3\xa9 long text</p>";
    manager()->decodeNeiRong(html);
    const std::string text = manager()->getYinSiNeiRong();
    EXPECT_LE(text.size(), YinSiZhengCeManager::kMaxTextBytes);
    EXPECT_EQ(text.back(), '\n');
    // The byte before the closing line break must not have both top bits set, since that marks the
    // first byte of a multi-byte character whose rest was cut off.
    EXPECT_NE(static_cast<unsigned char>(text[text.size() - 2]) & 0xc0, 0xc0) << "no cut character";
}

TEST_F(YinSiZhengCeManagerTest, ManyShortLinesAreBoundedAsWellAsTheBytes) {
    testing_support::LogCapture log;
    std::string html;
    // These lines are empty and cost one byte apiece, so the line limit has to act. It must stay
    // below 20000 for the exact count to hold.
    for (int i = 0; i < 20000; ++i) html += "</p>";
    manager()->decodeNeiRong(html);
    const std::string text = manager()->getYinSiNeiRong();
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
              YinSiZhengCeManager::kMaxTextLines);
    EXPECT_TRUE(log.contains("lines; the rest is left out"));

    const std::string word(16000, 'w');
    manager()->decodeNeiRong("<p>" + word + "</p>");
    EXPECT_EQ(manager()->getYinSiNeiRong(), word + "\n") << "one long word is kept whole";
}

// The cut keeps the longest start of the text that fits and ends on a whole character, wherever in a two-,
// three- or four-byte character the limit falls.
TEST_F(YinSiZhengCeManagerTest, ACutPolicyEndsOnAWholeCharacter) {
    const std::size_t kept = YinSiZhengCeManager::kMaxTextBytes - 1;  // the last byte is the closing "\n"
    struct Case {
        const char* what;
        std::string character;
        std::size_t before;  // plain bytes before the character
        std::size_t keptBytes;
    };
    // With kept - 1 plain bytes, a two-byte character has room for just its first byte, so it is
    // dropped whole and kept - 1 bytes remain. The text after it must not move up to fill the gap.
    const Case cases[] = {
        {"a two-byte character cut after its first byte", "\xc3\xa9", kept - 1, kept - 1},
        {"a two-byte character ending at the limit", "\xc3\xa9", kept - 2, kept},
        {"a three-byte character cut after its first byte", "\xe2\x82\xac", kept - 1, kept - 1},
        {"a three-byte character cut after its second byte", "\xe2\x82\xac", kept - 2, kept - 2},
        {"a three-byte character ending at the limit", "\xe2\x82\xac", kept - 3, kept},
        {"a four-byte character cut after its third byte", "\xf0\x9f\x98\x80", kept - 3, kept - 3},
        {"a character starting at the limit", "\xe2\x82\xac", kept, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trailing letters push the text past the limit in all rows, even where the character
        // itself fits. With no tags or entities the HTML cleans to itself, so its byte offsets
        // hold for the result.
        const std::string html = std::string(c.before, 'a') + c.character + std::string(100, 'b');
        manager()->decodeNeiRong(html);
        EXPECT_EQ(manager()->getYinSiNeiRong(), html.substr(0, c.keptBytes) + "\n");
    }
}

TEST_F(YinSiZhengCeManagerTest, FetchesTheStandInPolicyWithOneRequestOut) {
    startService();
    // Held replies leave the first request unanswered, so the next two calls must send nothing.
    service->setHoldReplies(true);
    for (int i = 0; i < 3; ++i) manager()->addYinSiHttp();
    runFor(0.5);
    EXPECT_EQ(sentTo(kPolicy).size(), 1u);
    service->setHoldReplies(false);
    ASSERT_TRUE(runUntil([&] { return !manager()->getYinSiNeiRong().empty(); }, 5));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(manager()->getYinSiNeiRong().rfind("Privacy Policy\nBrimlowe is a hair-salon game", 0), 0u);
    EXPECT_EQ(sentTo(kPolicy).at(0).tag, YinSiZhengCeManager::kRequestTag);

    manager()->addYinSiHttp();
    EXPECT_EQ(sentTo(kPolicy).size(), 2u) << "a new request once the last one is answered";
}

TEST_F(YinSiZhengCeManagerTest, AFailedReplyIsLoggedAndNotRetried) {
    startService();
    service->setFault(kPolicy, StandInFault::ServerError);
    testing_support::LogCapture log;
    manager()->addYinSiHttp();
    ASSERT_TRUE(runUntilQuiet());
    // Time runs on after the traffic has stopped, so that a delayed retry would show up in the
    // count.
    runFor(2);
    EXPECT_TRUE(log.contains("http fail: HTTP status 500"));
    EXPECT_EQ(sentTo(kPolicy).size(), 1u);
    EXPECT_EQ(manager()->getYinSiNeiRong(), "");
}

}  // namespace
