/*
 * Checks the sound manager by the calls it makes to the audio engine, recorded as short strings in
 * the order they arrive. A test sets up a state, empties the record with takeCalls(), acts, and
 * compares what was added, so that missing and surplus calls both show. Beside the calls, the
 * tests read the list of running loops, the music volume, and the sound switch both in memory and
 * as stored in UserDefault.
 */
#include "game/framework/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_call.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/user_default.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using engine::AudioEngine;
using Calls = std::vector<std::string>;

class SoundManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The observer appends to calls_, so the record begins with the first call a test causes
        // after this.
        AudioEngine::getInstance().setCallObserver(
            [this](const AudioCall& call) { calls_.push_back(describe(call)); });
    }

    // Turns a call into text that compares and prints easily. Effects carry their id, which lets a
    // later "stop #id" be matched to the effect it ends.
    static std::string describe(const AudioCall& call) {
        switch (call.kind) {
            case AudioCallKind::Music:
                return "music " + call.file + (call.loop ? " loop" : "");
            case AudioCallKind::Effect:
                return "effect " + call.file + (call.loop ? " loop" : "") + " #" + std::to_string(call.id);
            case AudioCallKind::StopMusic:
                return "stop music";
            case AudioCallKind::StopEffect:
                return "stop #" + std::to_string(call.id);
            case AudioCallKind::StopAllEffects:
                return "stop all";
            case AudioCallKind::Volume:
                // The cast cuts off fractions, so the text tells full volume 1 from anything below
                // it, which reads as 0.
                return "volume " + std::to_string(static_cast<int>(call.volume));
            case AudioCallKind::Pause:
                return "pause";
            case AudioCallKind::Resume:
                return "resume";
        }
        // Reached only by a kind that has no case above.
        return "?";
    }

    // The calls since the last look, then forgets them.
    Calls takeCalls() {
        Calls taken;
        // The swap hands over the record and leaves calls_ empty in one step.
        taken.swap(calls_);
        return taken;
    }

    SoundManager* sound() const { return SoundManager::getInstance(); }
    float musicVolume() const { return AudioEngine::getInstance().getBackgroundMusicVolume(); }
    bool storedSoundFlag() const {
        // A missing key reads as true, so true alone does not prove that anything was written.
        return engine::UserDefault::getInstance().getBoolForKey(SoundManager::kSoundFlagKey, true);
    }

    Calls calls_;
};

TEST_F(SoundManagerTest, SwitchingOffStopsTheShowerLoopAndSwitchingOnDoesNotRestartIt) {
    sound()->onPlayBgSound("sound/bg.mp3");
    sound()->onPlayLoopEffect("pentou.mp3");
    takeCalls();

    sound()->onStopSound();
    // The loop is ended by the engine's stop for all effects, with no stop of its own, and the
    // music is turned down rather than stopped. The parentheses keep the macro from splitting the
    // list at its comma.
    EXPECT_EQ(takeCalls(), (Calls{"stop all", "volume 0"}));
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_FALSE(sound()->getSoundFlag());
    EXPECT_FALSE(storedSoundFlag());

    sound()->onPlaySound();
    EXPECT_EQ(takeCalls(), (Calls{"volume 1"}));
    // The list was emptied when sound went off, so nothing remembers the loop and a screen that
    // wants it must start it again.
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_TRUE(storedSoundFlag());
}

TEST_F(SoundManagerTest, WithSoundOffTheMusicRestartsSilentlyAndBecomesAudibleWhereItIs) {
    sound()->onStopSound();
    takeCalls();
    sound()->onPlayBgSound("sound/bg.mp3");
    // The music is started although sound is off, and no volume call follows, so it runs at the
    // volume of 0 set before.
    EXPECT_EQ(takeCalls(), (Calls{"stop music", "music sound/bg.mp3 loop"}));
    EXPECT_EQ(musicVolume(), SoundManager::kMusicVolumeOff);

    sound()->onPlaySound();
    EXPECT_EQ(takeCalls(), (Calls{"volume 1"}));  // no restart of the music
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, MusicMutedForAVideoComesBackOnTheNextScreenChange) {
    sound()->onPlayBgSound("sound/bg.mp3");
    sound()->onStopBgSoundAD();
    EXPECT_EQ(musicVolume(), SoundManager::kMusicVolumeOff);
    // No close callback arrived; the next screen change must not keep the music silent.
    sound()->onPlayBgSound("sound/bg.mp3");
    // Starting the music sets its volume from the sound switch, which the mute for the video left
    // on.
    EXPECT_EQ(musicVolume(), SoundManager::kMusicVolumeOn);
}

TEST_F(SoundManagerTest, AVideoMutesOnlyWhileSoundIsOn) {
    sound()->onPlayBgSound("sound/bg.mp3");
    takeCalls();
    sound()->onStopBgSoundAD();
    EXPECT_EQ(takeCalls(), (Calls{"volume 0"}));
    sound()->onPlayBgSoundAD();
    EXPECT_EQ(takeCalls(), (Calls{"volume 1"}));

    sound()->onStopSound();
    takeCalls();
    sound()->onStopBgSoundAD();
    sound()->onPlayBgSoundAD();
    // With sound off neither call touches the volume; otherwise the end of a video would make the
    // music audible against the switch.
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(musicVolume(), SoundManager::kMusicVolumeOff);
}

TEST_F(SoundManagerTest, EffectsPlayOnceOnlyWithSoundOn) {
    const unsigned id = sound()->onPlayEffect("doudou.mp3");
    // 0 stands for no effect, so a played one must have another id.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(takeCalls(), (Calls{"effect doudou.mp3 #" + std::to_string(id)}));

    // Stopping id 0 makes no engine call, so a caller can pass on the result of a play that did
    // not happen.
    sound()->onStopEffect(0);
    sound()->onStopEffect(id);
    EXPECT_EQ(takeCalls(), (Calls{"stop #" + std::to_string(id)}));

    sound()->onStopSound();
    takeCalls();
    // With sound off nothing reaches the engine, and a refused loop is not listed either.
    EXPECT_EQ(sound()->onPlayEffect("doudou.mp3"), 0u);
    sound()->onStopEffect(id);
    sound()->onPlayLoopEffect("pentou.mp3");
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_TRUE(sound()->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, LoopsAreStartedAndStoppedByNameWithoutStacking) {
    sound()->onPlayLoopEffect("pentou.mp3");
    sound()->onPlayLoopEffect("chuifengji.mp3");
    sound()->onPlayLoopEffect("pentou.mp3");  // already running: no second loop
    // A copy of the list, so the names and ids stay readable here while later calls change the
    // manager's own. Entries stand in the order they were started.
    const std::vector<LOOPEFFECT> loops = sound()->getLoopEffects();
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].name, "pentou.mp3");
    EXPECT_EQ(loops[1].name, "chuifengji.mp3");
    const std::string shower = std::to_string(loops[0].id);
    const std::string dryer = std::to_string(loops[1].id);
    EXPECT_EQ(takeCalls(),
              (Calls{"effect pentou.mp3 loop #" + shower, "effect chuifengji.mp3 loop #" + dryer}));

    sound()->onStopLoopEffect("jiandao.mp3");
    sound()->onStopLoopEffect("PENTOU.mp3");  // names compare exactly
    EXPECT_EQ(takeCalls(), Calls{});

    sound()->onStopLoopEffect("pentou.mp3");
    EXPECT_EQ(takeCalls(), (Calls{"stop #" + shower}));
    ASSERT_EQ(sound()->getLoopEffects().size(), 1u);
    EXPECT_EQ(sound()->getLoopEffects()[0].name, "chuifengji.mp3");
    // The first stop removed the entry, so stopping the same name again finds nothing.
    sound()->onStopLoopEffect("pentou.mp3");
    EXPECT_EQ(takeCalls(), Calls{});

    sound()->onPlayLoopEffect("pentou.mp3");  // may start again once stopped
    // The loop started again goes to the end of the list, behind the dryer that kept running,
    // hence index 1.
    const std::string showerAgain = std::to_string(sound()->getLoopEffects()[1].id);
    takeCalls();
    sound()->onStopAllLoopEffect();
    // Each loop is stopped by its own id, in list order, and no call for all effects is made, so
    // effects that play once are left alone.
    EXPECT_EQ(takeCalls(), (Calls{"stop #" + dryer, "stop #" + showerAgain}));
    EXPECT_TRUE(sound()->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, StoppingAllEffectsEndsTheLoopsFirst) {
    sound()->onPlayLoopEffect("pengwu.mp3");
    const std::string spray = std::to_string(sound()->getLoopEffects()[0].id);
    takeCalls();
    sound()->onStopAllEffect();
    // The listed loop gets its own stop before the general one, unlike switching sound off, which
    // makes only the general call.
    EXPECT_EQ(takeCalls(), (Calls{"stop #" + spray, "stop all"}));
    EXPECT_TRUE(sound()->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, AMissingLoopFileIsNotListed) {
    sound()->onPlayLoopEffect("no_such_noise.mp3");
    // A listed name counts as running and is not started again, so an entry without a playing loop
    // would block that name.
    EXPECT_TRUE(sound()->getLoopEffects().empty());
}

TEST_F(SoundManagerTest, TheSwitchSetterChangesNoAudioAndWritesNothing) {
    sound()->setSoundFlag(false);
    EXPECT_FALSE(sound()->getSoundFlag());
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_TRUE(storedSoundFlag());
    // Together the two reads show that the key is absent: each returns the default it was given,
    // true above and false here.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(SoundManager::kSoundFlagKey, false));
}

}  // namespace
