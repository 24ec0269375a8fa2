/*
 * Checks the rows a CallRecorder writes to its file for HTTP requests, redirects and audio calls,
 * and what finish reports about the writing. The fixture opens a recorder on a file in the test's
 * folder and attaches it to the engine; the tests then make real engine calls and compare the
 * whole file, so a surplus, missing or reordered row fails them. The last test drives recorders
 * directly, without the engine.
 */
#include "desktop/call_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/stand_in_service.h"
#include "engine/audio/audio_engine.h"
#include "tests/game/services/service_fetch.h"
#include "tests/support/game_fixture.h"

namespace {

using desktop::StandInFault;

const std::string kNewList = "/port/api/appList?type=2";

class CallRecorderTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        path_ = folder() / "calls.jsonl";
        // The file is opened before the recorder is attached, so there is a place for rows from
        // the first engine call on.
        ASSERT_TRUE(recorder_.open(path_));
        recorder_.attachToEngine();
    }

    /// The record's lines, each without its time.
    std::vector<std::string> rows() const {
        // Read while the recorder is still open and not finished, so the tests count on each row
        // having reached the file by then.
        std::istringstream lines(testing_support::readBytes(path_));
        std::vector<std::string> result;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t call = line.find("\"call\"");
            // Cuts whatever stands before "call" and puts the brace back, as the time differs from
            // run to run. A line without "call" is kept whole and so shows up in the comparison.
            result.push_back(call == std::string::npos ? line : "{" + line.substr(call));
        }
        return result;
    }

    desktop::CallRecorder recorder_;
    std::string path_;
};

// Three redirects must give four rows: the request itself, then hops 1 to 3, each with the
// request's own address and the status 302.
TEST_F(CallRecorderTest, EachFollowedRedirectIsARowOfItsOwn) {
    std::optional<desktop::StandInCatalogue> catalogue =
        desktop::StandInCatalogue::load(BRIMLOWE_RESOURCE_DIR);
    ASSERT_TRUE(catalogue.has_value());
    desktop::StandInService service(*catalogue);
    ASSERT_TRUE(service.start());
    // The fault is set on the same path that is fetched below, and its 3 matches the number of
    // hops expected.
    service.setFault(kNewList, StandInFault::Redirect, 3);
    const std::string url = service.getBaseAddress() + kNewList;
    const testing_support::Fetched fetched = testing_support::fetch(url);
    EXPECT_TRUE(fetched.succeeded) << fetched.errorText;
    const std::string quoted = desktop::CallRecorder::quote(url);
    std::vector<std::string> expected = {R"({"call":"http","url":)" + quoted + R"(,"tag":""})"};
    for (int hop = 1; hop <= 3; ++hop) {
        expected.push_back(R"({"call":"http.redirect","url":)" + quoted + R"(,"tag":"","hop":")" +
                           std::to_string(hop) + R"(","status":"302"})");
    }
    EXPECT_EQ(rows(), expected);
}

TEST_F(CallRecorderTest, AudioRowsCarryOnlyTheFieldsOfTheirKind) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("sound/bg.mp3", true);
    // The engine picks the id at run time, so the expected rows are built from it.
    const unsigned id = audio.playEffect("dishui.mp3", false);
    audio.stopEffect(id);
    audio.setBackgroundMusicVolume(0.5f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    const std::string effectId = std::to_string(id);
    // Every value is written as a quoted string, numbers and booleans included; the volume 0.5
    // appears with six decimals.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{
                  R"({"call":"audio.music","file":"sound/bg.mp3","loop":"true"})",
                  R"({"call":"audio.effect","file":"dishui.mp3","loop":"false","id":")" + effectId + "\"}",
                  R"({"call":"audio.stopEffect","id":")" + effectId + "\"}",
                  R"({"call":"audio.volume","volume":"0.500000"})",
                  R"({"call":"audio.pauseMusic"})",
                  R"({"call":"audio.resumeMusic"})",
                  R"({"call":"audio.stopAllEffects"})",
                  R"({"call":"audio.stopMusic"})",
              }));
}

TEST(CallRecorderFinishTest, ARecordThatCouldNotBeWrittenWholeSaysSo) {
    const testing_support::TempFolder folder;
    const struct {
        std::string path;
        // Both the result of finish and the fault text follow this: true with an empty text, or
        // false with a reason.
        bool whole;
    } cases[] = {
        {folder / "calls.jsonl", true}, {"/dev/full", false},  // a disk with no room left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        desktop::CallRecorder recorder;
        // Opening succeeds for /dev/full as well; on Linux it is the writes that fail there, so
        // the loss can only be reported later.
        ASSERT_TRUE(recorder.open(c.path));
        for (int i = 0; i < 3; ++i) recorder.record("host", {{"method", "showBanner"}});
        std::string fault;
        EXPECT_EQ(recorder.finish(&fault), c.whole);
        EXPECT_EQ(fault.empty(), c.whole) << fault;
    }
}

}  // namespace
