/*
 * Checks where the current language comes from and which texts it gives, with a counting host in
 * place of the platform and the key-value store as what carries over from one start to the next.
 * restart() resets both managers and calls onReadLocal, which uses a stored number if there is one
 * and otherwise has the host asked. A usable answer is stored, so the following start does not ask
 * again. Setting a language also loads its plist file, whose entries getInfo searches.
 */
#include "game/framework/language_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "game/framework/local_manager.h"
#include "tests/game/framework/language_host_fake.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Default passed to the store, so reading it back means the key is absent. A stored -1 would look
// the same; the negative answer tried below is -3, which can be told apart.
constexpr int kNothingStored = -1;

class LanguageManagerTest : public testing_support::GameTest {
protected:
    // Fetched again at each use, because restart() resets the manager and a pointer kept from
    // before could be stale.
    LanguageManager* language() const { return LanguageManager::getInstance(); }
    int storedLanguage() const {
        return engine::UserDefault::getInstance().getIntegerForKey(LanguageManager::kLanguageKey,
                                                                   kNothingStored);
    }
    // A new run: managers made afresh, then the start-up read.
    void restart() {
        // The store and host.questions are left as they are: the store is what a second start
        // reads, and the count runs on over several starts.
        LanguageManager::reset();
        LocalManager::reset();
        LocalManager::getInstance()->onReadLocal();
    }

    testing_support::LanguageHostFake host;
};

TEST_F(LanguageManagerTest, FirstStartTakesTheDeviceLanguageAndTheNextStartTheStoredOne) {
    host.answer = "2";
    restart();
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(language()->getInfo("language_name"), "English");
    EXPECT_EQ(storedLanguage(), LANGUAGE_ENGLISH);

    // A different answer would show if the host were asked again; the language stays 2 and the
    // count stays 1.
    host.answer = "1";
    restart();
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_ENGLISH);
}

TEST_F(LanguageManagerTest, TheHostIsAskedOnceAndEveryAnswerButNoneIsStoredAndUsedUnchanged) {
    struct Case {
        const char* answer;
        int language;  // kNothingStored: the current one stays and nothing is stored
    };
    // Text without a leading number counts as 0, which is no language. A leading blank is skipped,
    // and 2147483648, one past the int range, is held at 2147483647. The numbers stored here lie
    // outside 1 to 13, so they have no text file and the entries stay empty.
    const Case cases[] = {
        {"0", kNothingStored}, {"abc", kNothingStored},    {"", kNothingStored}, {"14", 14}, {"99", 99},
        {" -3", -3},           {"2147483648", 2147483647},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        // Each first start on an empty store of its own.
        engine::UserDefault::getInstance().reset();
        // In a shared store the 14 from one case would be read back by the next, and the host
        // would not be asked.
        engine::UserDefault::getInstance().openAt(folder() /
                                                  ("first_start" + std::to_string(++run) + ".sqlite"));
        host.answer = c.answer;
        host.questions = 0;
        restart();
        EXPECT_EQ(host.questions, 1);
        EXPECT_EQ(storedLanguage(), c.language);
        EXPECT_EQ(language()->getCurrentLanguage(),
                  c.language == kNothingStored ? LANGUAGE_CHINESE : c.language);
        if (c.language != kNothingStored) {
            EXPECT_TRUE(language()->getEntries().empty());
        }
    }
}

TEST_F(LanguageManagerTest, AHostAskingBackWhileItIsAskedIsNotAskedAgain) {
    testing_support::LogCapture log;
    host.answer = "0";
    // The fake counts the question before it runs this callback, so a nested question would raise
    // the count above 1 and call back again without end.
    host.onQuestion = [] { LanguageManager::getInstance()->setCurrentLanguage(LANGUAGE_NONE); };
    language()->setCurrentLanguage(LANGUAGE_NONE);
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_CHINESE);
    EXPECT_TRUE(log.containsAll({"LANGUAGE", "the host gave no language; keeping 1"}));
}

TEST_F(LanguageManagerTest, WithoutTheHostMethodTheLanguageStaysAndTheNextStartAsksAgain) {
    restart();
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_CHINESE);
    EXPECT_EQ(storedLanguage(), kNothingStored);
    host.answer = "13";
    restart();
    // The fake counts the question even when it answers as a host without the method, so two
    // starts make two.
    EXPECT_EQ(host.questions, 2);
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_GERMAN);
    EXPECT_EQ(language()->getInfo("language_name"), "Deutsch");
}

TEST_F(LanguageManagerTest, AStoredValuePastTheLanguagesIsUsedUnchangedWithoutAskingTheHost) {
    host.answer = "9";
    // The host's 9 would give LANGUAGE_FRENCH if it were asked, so a wrong source shows at once.
    for (int stored : {14, 20}) {
        SCOPED_TRACE(stored);
        engine::UserDefault::getInstance().setIntegerForKey(LanguageManager::kLanguageKey, stored);
        restart();
        EXPECT_EQ(host.questions, 0);
        EXPECT_EQ(language()->getCurrentLanguage(), stored);
        EXPECT_EQ(storedLanguage(), stored);
        EXPECT_TRUE(language()->getEntries().empty());
    }
}

TEST_F(LanguageManagerTest, EachLanguageHasItsFile) {
    // In the order of the language numbers, which begin at 1: value 2 picks parts[1], "yingyu".
    const std::vector<std::string> parts = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                            "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                            "riyu",     "taiyu",   "deyu"};
    for (int value = LANGUAGE_CHINESE; value <= LANGUAGE_GERMAN; ++value) {
        SCOPED_TRACE(value);
        const std::string file = "language/language_" + parts[static_cast<std::size_t>(value) - 1] + ".xml";
        EXPECT_EQ(LanguageManager::getLanguageFileName(value), file);
        language()->setCurrentLanguage(value);
        EXPECT_EQ(language()->getCurrentLanguage(), value);
        EXPECT_FALSE(language()->getInfo("language_name").empty());
        EXPECT_EQ(storedLanguage(), value);
    }
    for (int outside : {0, 14, -1}) {
        EXPECT_EQ(LanguageManager::getLanguageFileName(outside), "language/language_.xml");
    }
    EXPECT_EQ(host.questions, 0);
}

TEST_F(LanguageManagerTest, AnUnknownIdAnswersTheEmptyText) {
    language()->setCurrentLanguage(LANGUAGE_ENGLISH);
    EXPECT_EQ(language()->getInfo("no_such_text"), "");
    EXPECT_EQ(language()->getInfo(""), "");
}

TEST_F(LanguageManagerTest, MalformedEntriesAreSkippedAndTheRestKept) {
    // The first four entries are malformed: no dictionary, no id, an integer as info, an integer
    // as id. The third also has the id "title", so keeping it would hide "Hello". A repeated id is
    // no error: both last entries are kept, and getInfo answers with the first.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
  <string>not a dictionary</string>
  <dict><key>info</key><string>no id</string></dict>
  <dict><key>id</key><string>title</string><key>info</key><integer>5</integer></dict>
  <dict><key>id</key><integer>7</integer><key>info</key><string>numeric id</string></dict>
  <dict><key>id</key><string>title</string><key>info</key><string>Hello</string></dict>
  <dict><key>id</key><string>title</string><key>info</key><string>second</string></dict>
</array></plist>)";
    folder().write("res/language/language_yingyu.xml", plist);
    folder().write(
        "res/language/language_fayu.xml",
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>id</key><string>x</string></dict></plist>)");
    engine::FileUtils::getInstance().setResourceRoot(folder() / "res");
    engine::FileUtils::getInstance().purgeCachedEntries();

    testing_support::LogCapture log;
    language()->setCurrentLanguage(LANGUAGE_ENGLISH);
    EXPECT_EQ(language()->getEntries().size(), 2u);
    EXPECT_EQ(language()->getInfo("title"), "Hello");
    EXPECT_TRUE(log.containsAll({"LANGUAGE", "[language/language_yingyu.xml]: entry 2", "skipped"}));
    // One problem for each malformed entry, counted before the next two languages are loaded,
    // since those may log problems of their own.
    EXPECT_EQ(log.problemCount(), 4);

    language()->setCurrentLanguage(LANGUAGE_FRENCH);  // root is a dictionary, not an array
    EXPECT_TRUE(language()->getEntries().empty());
    language()->setCurrentLanguage(LANGUAGE_GERMAN);  // no file
    EXPECT_TRUE(language()->getEntries().empty());
    // A missing file empties the texts but does not stop the change of language.
    EXPECT_EQ(language()->getCurrentLanguage(), LANGUAGE_GERMAN);
}

}  // namespace
