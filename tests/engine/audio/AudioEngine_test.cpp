/*
 * Plays a small generated tone through the audio engine and checks what callers can observe: ids,
 * playing state, log lines and the list of recorded requests. The fixture points the file search
 * at a temporary folder and ends the engine before and after each test, so the next getInstance()
 * call starts afresh with an empty record. The audio driver comes from the environment, which must
 * name one that opens for the tests that need a device. The last test swaps in a name that fails,
 * to show that callers get the same answers without sound.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <optional>

#include "LogCapture.h"
#include "TempFolder.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "storage/FileUtils.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

// A short mono 16-bit tone as a WAV file.
std::string toneWav(float seconds)
{
    // For 0.5 s this gives 11025 samples, or 22050 bytes of sound after a 44-byte header.
    constexpr uint32_t kRate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::string wav;
    // Both helpers copy the integer's bytes as they lie in memory, which matches the little-endian
    // WAV format on a little-endian machine.
    auto put32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk head: 44 - 8 = 36, plus two bytes per sample.
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    // Length of the format block that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; for mono 16-bit sound a
    // frame is 2 bytes.
    put32(kRate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return wav;
}

// Sounds in a packaged folder, a fresh engine per test; the driver is the test's choice.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file search is shared by the whole process, so its paths are kept here and put back
        // in TearDown.
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({folder.path()});
        // One test compares the list of missing files exactly, so entries left by earlier tests
        // must go.
        FileUtils::getInstance().clearMissingFiles();
        folder.write("audio/click.wav", toneWav(0.5f));
        // This file exists but holds no sound, which separates a decoding failure from a missing
        // file.
        folder.write("audio/not-a-sound.mp3", "<html>404</html>");
        AudioEngine::end();
    }
    void TearDown() override
    {
        AudioEngine::end();
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        FileUtils::getInstance().clearMissingFiles();
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    TempFolder folder;
    std::vector<std::string> savedPaths_;
};

TEST_F(AudioEngineTest, EffectsPlayWithFreshIdsAndStopByIdOnly)
{
    ASSERT_TRUE(audio().hasDevice()) << "SDL_AUDIODRIVER=dummy gives a device";
    EXPECT_TRUE(audio().preloadEffect("audio/click.wav"));
    // Looped, because the tone lasts only half a second and could otherwise end by itself before
    // the playing checks.
    const unsigned first = audio().playEffect("audio/click.wav", true);
    const unsigned second = audio().playEffect("audio/click.wav", true);
    EXPECT_NE(first, AudioEngine::kInvalidId);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio().isEffectPlaying(first));

    audio().stopEffect(first);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second));

    // A new effect may take the voice of the stopped one; the old id cannot stop it.
    const unsigned third = audio().playEffect("audio/click.wav", true);
    audio().stopEffect(first);
    EXPECT_TRUE(audio().isEffectPlaying(third));

    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(second));
    EXPECT_FALSE(audio().isEffectPlaying(third));
}

TEST_F(AudioEngineTest, MissingAndUndecodableFilesPlayNothingWithOneLineEach)
{
    ASSERT_TRUE(audio().hasDevice()); // opening the device has its own lines
    std::optional<korvane::test::LogCapture> log(LogLevel::Warn);
    // The argument is worked out before the body runs, so the request has already been made when
    // its lines are taken. Taking them also empties the capture for the next request.
    const auto oneLine = [](bool nothing) {
        return korvane::test::LogCapture::take().size() == 1 && nothing;
    };
    EXPECT_TRUE(oneLine(audio().playEffect("audio/gone.mp3") == AudioEngine::kInvalidId));
    EXPECT_TRUE(oneLine(!audio().preloadEffect("audio/not-a-sound.mp3")));
    // A failed preload must not silence the next attempt: playing the same file gives its own
    // line.
    EXPECT_TRUE(oneLine(audio().playEffect("audio/not-a-sound.mp3") == AudioEngine::kInvalidId));
    EXPECT_TRUE(oneLine(!audio().playBackgroundMusic("audio/gone-music.mp3")));
    EXPECT_TRUE(oneLine(!audio().playBackgroundMusic("audio/not-a-sound.mp3")));
    log.reset();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Only files that were not found are listed; the undecodable one was found, so it does not
    // appear.
    EXPECT_EQ(FileUtils::getInstance().getMissingFiles(),
              (std::vector<std::string>{"audio/gone.mp3", "audio/gone-music.mp3"}));
    audio().stopEffect(AudioEngine::kInvalidId); // harmless
}

TEST_F(AudioEngineTest, EveryRequestIsRecorded)
{
    audio().preloadEffect("audio/click.wav");
    const unsigned id = audio().playEffect("audio/click.wav");
    audio().stopEffect(id);
    // A request that fails is recorded too, with the invalid id.
    audio().playEffect("audio/gone.mp3", true);
    audio().playBackgroundMusic("audio/click.wav", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    audio().stopAllEffects();

    const std::vector<AudioRequest>& requests = audio().getRequests();
    // Has to stop the test on a mismatch, because the loop below uses the number of requests to
    // index the expected table.
    ASSERT_EQ(requests.size(), 9u);
    const struct {
        AudioCall call;
        const char* file;
        bool loop;
        unsigned id;
    } expected[] = {
        {AudioCall::PreloadEffect, "audio/click.wav", false, 0},
        {AudioCall::PlayEffect, "audio/click.wav", false, id},
        {AudioCall::StopEffect, "", false, id},
        {AudioCall::PlayEffect, "audio/gone.mp3", true, AudioEngine::kInvalidId},
        {AudioCall::PlayMusic, "audio/click.wav", true, 0},
        {AudioCall::PauseMusic, "", false, 0},
        {AudioCall::ResumeMusic, "", false, 0},
        {AudioCall::StopMusic, "", false, 0},
        {AudioCall::StopAllEffects, "", false, 0},
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].call, expected[i].call);
        EXPECT_EQ(requests[i].file, expected[i].file);
        EXPECT_EQ(requests[i].loop, expected[i].loop);
        EXPECT_EQ(requests[i].id, expected[i].id);
    }
    audio().clearRequests();
    EXPECT_TRUE(audio().getRequests().empty());

    // A long session keeps the latest requests only.
    for (unsigned i = 0; i < 3 * AudioEngine::kMaxRequests; ++i)
        audio().stopEffect(i);
    // The two bounds let the engine drop old entries in batches: it may fall to half the limit but
    // never exceed it. The last id sent, 3 * kMaxRequests - 1, must still be at the end.
    EXPECT_LE(audio().getRequests().size(), AudioEngine::kMaxRequests);
    EXPECT_GE(audio().getRequests().size(), AudioEngine::kMaxRequests / 2);
    EXPECT_EQ(audio().getRequests().back().id, 3 * AudioEngine::kMaxRequests - 1);
}

TEST_F(AudioEngineTest, MusicPausesResumesAndStops)
{
    // Looped, so that a false answer further down comes from the pause or the stop and not from
    // the tone running out.
    EXPECT_TRUE(audio().playBackgroundMusic("audio/click.wav", true));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    audio().resumeBackgroundMusic(); // nothing to resume
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// No sound device at all: the same ids and records, one log line, no crash.
TEST_F(AudioEngineTest, WithoutADeviceTheGameRunsSilently)
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards the pointer only
    // tells whether the variable was set.
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The old engine has to go first, so that getInstance() builds a new one while the bad driver
    // name is in place. The variable is restored right after, before any check can fail.
    AudioEngine::end();
    AudioEngine& silent = AudioEngine::getInstance();
    if (driver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(silent.hasDevice());
    EXPECT_TRUE(silent.preloadEffect("audio/click.wav"));
    const unsigned id = silent.playEffect("audio/click.wav");
    EXPECT_NE(id, AudioEngine::kInvalidId);
    // The id is a valid one, yet nothing counts as playing without a device.
    EXPECT_FALSE(silent.isEffectPlaying(id));
    silent.stopEffect(id);
    // Files are still looked up, so a missing one fails just as it does with sound.
    EXPECT_EQ(silent.playEffect("audio/gone.mp3"), AudioEngine::kInvalidId);
    EXPECT_TRUE(silent.playBackgroundMusic("audio/click.wav"));
    silent.pauseAllEffects();
    silent.resumeAllEffects();
    // Preload, two plays, one stop, music, pause all and resume all make seven; the queries are
    // not recorded.
    EXPECT_EQ(silent.getRequests().size(), 7u);
}

} // namespace
} // namespace k2d
