// The sound switches, effects only while sound is on, and the climbing line-clear sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FrameTest.h"
#include "audio/AudioEngine.h"
#include "framework/helper/Audio.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

// Tests the Audio singleton by the requests that reach AudioEngine, not by sound. A test works the
// switches or the effect calls, then compares the logged requests with an expected list. The
// fixture builds a new singleton and clears the log before a test, and played() clears it again,
// so a list covers the calls since the last look. The sequence tests set the game's clock
// themselves to place clears inside or outside the window.
constexpr const char* kPattern = "audio/blockExplode%d.mp3";

class AudioTest : public korvane::test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Purged first, so that getInstance() builds an instance that reads the switches from the
        // store anew. The pointer kept here is stale after any later purge.
        Audio::purgeInstance();
        audio = Audio::getInstance();
        AudioEngine::getInstance().clearRequests();
        for (int i = 0; i <= 4; ++i)
            game.expectMissing("audio/blockExplode" + std::to_string(i) + ".mp3");
    }
    void TearDown() override { Audio::purgeInstance(); }

    // The effects asked of the engine since the last call.
    std::vector<std::string> played()
    {
        std::vector<std::string> files;
        for (const AudioRequest& request : AudioEngine::getInstance().getRequests())
            if (request.call == AudioCall::PlayEffect)
                files.push_back(request.file);
        // Clearing drops the other kinds of request too, so a test that wants those must read the
        // log itself before calling this.
        AudioEngine::getInstance().clearRequests();
        return files;
    }

    static std::string clear(int n) { return "audio/blockExplode" + std::to_string(n) + ".mp3"; }

    Audio* audio = nullptr;
};

TEST_F(AudioTest, SwitchesStartOnPersistAndWriteOnlyChanges)
{
    EXPECT_TRUE(audio->getMusicCanPlay());
    EXPECT_TRUE(audio->getSoundCanPlay());
    UserDefault& store = UserDefault::getInstance();
    audio->setSoundCanPlay(false);
    EXPECT_FALSE(store.getBoolForKey(kKeySound, true));

    // The flush leaves the store clean, so a dirty store below could come only from setting a
    // switch to the value it already has.
    ASSERT_TRUE(store.flush());
    audio->setSoundCanPlay(false);
    audio->setMusicCanPlay(true);
    EXPECT_FALSE(store.isDirty());

    // From here on `audio` points to the purged instance, hence the calls through getInstance().
    Audio::purgeInstance();
    EXPECT_FALSE(Audio::getInstance()->getSoundCanPlay());
    Audio::getInstance()->setSoundCanPlay(true);
    EXPECT_TRUE(store.getBoolForKey(kKeySound, false));
}

TEST_F(AudioTest, NothingPlaysOrStopsWithSoundOff)
{
    audio->setSoundCanPlay(false);
    EXPECT_EQ(audio->playEffect("audio/click.mp3"), Audio::kNotPlayed);
    audio->stopEffect(3);
    audio->initClickFile("audio/click.mp3");
    audio->playClickEffect();
    audio->stopAllEffects();
    std::vector<AudioCall> calls;
    for (const AudioRequest& request : AudioEngine::getInstance().getRequests())
        calls.push_back(request.call);
    // The play, single stop and click calls are all held back; stopping everything still goes
    // through, even with sound off.
    EXPECT_EQ(calls, std::vector<AudioCall>{AudioCall::StopAllEffects});

    audio->setSoundCanPlay(true);
    EXPECT_NE(audio->playEffect("audio/click.mp3"), Audio::kNotPlayed);
}

TEST_F(AudioTest, ClearsWithinTheWindowClimbAndAPauseStartsAgain)
{
    // Indices run from 0 to 4 and the window is 9 s. Clears 2 s apart climb one index each, and
    // the sixth stays at 4 because there is no higher one.
    audio->initKeepFile("blockExplode", kPattern, 0, 4, 9);
    game.setDate({2024, 6, 15, 12, 0, 0});
    for (int i = 0; i < 6; ++i) {
        audio->playKeepEffect("blockExplode");
        game.advance(2.0);
    }
    EXPECT_EQ(played(),
              (std::vector<std::string>{clear(0), clear(1), clear(2), clear(3), clear(4), clear(4)}));

    game.advance(8.0); // 10 s after the last clear
    audio->playKeepEffect("blockExplode");
    audio->playKeepEffect("unknown");
    EXPECT_EQ(played(), std::vector<std::string>{clear(0)});
}

TEST_F(AudioTest, TheSequenceGoesOnAcrossMidnightAndWithSoundOff)
{
    audio->initKeepFile("blockExplode", kPattern, 0, 4, 9);
    game.setDate({2024, 6, 15, 23, 59, 58});
    audio->playKeepEffect("blockExplode");
    // The two dates are 32 s apart, more than the window of 9, yet the sequence goes on over the
    // change of day. The clear made with sound off is silent but still uses up index 1, so the
    // next one heard is 2.
    game.setDate({2024, 6, 16, 0, 0, 30});
    audio->setSoundCanPlay(false);
    audio->playKeepEffect("blockExplode");
    audio->setSoundCanPlay(true);
    audio->playKeepEffect("blockExplode");
    EXPECT_EQ(played(), (std::vector<std::string>{clear(0), clear(2)}));
}

TEST_F(AudioTest, AWindowOfZeroWraps)
{
    // With a window of 0 the sequence returns to its first index after the last, where a positive
    // window holds at the last.
    audio->initKeepFile("stars", kPattern, 1, 2, 0);
    for (int i = 0; i < 3; ++i)
        audio->playKeepEffect("stars");
    EXPECT_EQ(played(), (std::vector<std::string>{clear(1), clear(2), clear(1)}));
}

} // namespace
