// Sound recipes become MP3s that SDL_mixer decodes to the recipe's length, at the common
// loudness, and never clipped.
#include <gtest/gtest.h>

#include <cmath>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"
#include "assetc/FileIo.h"
#include "assetc/JsonFields.h"
#include "assetc/Mp3DecodeSdl.h"
#include "assetc/SoundSynth.h"

using namespace assetc;

namespace {

using korvane::test::TempFolder;

// A bare "tone" member without enclosing braces; recipe() supplies the braces and the notes around
// it.
constexpr const char* kGlassTone = R"("tone": {"partials": [{"ratio": 1, "gain": 1, "decay": 0.8},
    {"ratio": 2.76, "gain": 0.5, "decay": 0.3}, {"ratio": 5.4, "gain": 0.3, "decay": 0.12}],
    "attack": 0.002, "release": 0.03, "shimmer": 1.5})";

// Joins the shared tone and the given notes into one JSON object. `extra` goes straight after the
// closing bracket of the notes, so it has to bring its own leading comma, as in `, "level": -6`.
std::string recipe(const std::string& notes, const std::string& extra = "")
{
    return std::string("{") + kGlassTone + ", \"notes\": [" + notes + "]" + extra + "}";
}

// Gives the parsed recipe without touching the disk, for the tests that look at samples or notes
// instead of a finished MP3.
SoundRecipe parse(const std::string& text)
{
    auto json = parseJson(text, "test.sound.json");
    EXPECT_TRUE(json);
    auto parsed = parseSoundRecipe(*json, "test.sound.json");
    EXPECT_TRUE(parsed) << parsed.error().text();
    return *parsed;
}

// Amplitude to decibels, with 1.0 as 0 dB: halving the amplitude gives about -6.02. The argument
// must be above zero for a finite result.
double db(double amplitude)
{
    return 20 * std::log10(amplitude);
}

} // namespace

// Runs the whole step from a recipe on disk to an MP3, then decodes the file independently of the
// step's own check. The expected length is where the last note ends: in the arpeggio the third
// note starts at 0.16 and lasts 0.5, which gives 0.66.
TEST(Sound, RecipeGivesAnMp3OfTheRightLengthThatDecodesUnclipped)
{
    const struct {
        const char* name;
        std::string text;
        double seconds;
    } cases[] = {
        {"one short ping", recipe(R"({"pitch": "E6", "duration": 0.12})"), 0.12},
        {"a rising arpeggio", recipe(R"({"pitch": "C5", "duration": 0.3}, {"pitch": "E5", "start": 0.08,
             "duration": 0.3}, {"pitch": "G5", "start": 0.16, "duration": 0.5})"),
         0.66},
        // Loud notes stacked on one another: the ceiling must still hold once encoded.
        {"a dense chord", recipe(R"({"pitch": "C4", "duration": 1.0}, {"pitch": "C4", "duration": 1.0},
             {"pitch": "G4", "duration": 1.0}, {"pitch": 523.25, "duration": 1.0})"),
         1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const auto source = temp.write("s.sound.json", c.text);
        const auto mp3 = temp.root() / "s.mp3";
        const auto failure = compileSound(source, mp3);
        ASSERT_EQ(failure, std::nullopt) << failure->text();

        auto bytes = readWholeFile(mp3);
        ASSERT_TRUE(bytes);
        ASSERT_GT(bytes->size(), 4u);
        // An MPEG-1 layer III frame header opens the file (the encoder's tag frame).
        EXPECT_EQ(static_cast<uint8_t>((*bytes)[0]), 0xFF);
        // The mask drops the lowest bit, which tells whether the frame carries a checksum, so both
        // 0xFA and 0xFB are accepted.
        EXPECT_EQ(static_cast<uint8_t>((*bytes)[1]) & 0xFE, 0xFA);

        auto decoded = decodeMp3(*bytes, 44100, mp3.string());
        ASSERT_TRUE(decoded) << decoded.error().text();
        // A millisecond of shortfall is tolerated here, while an overrun gets the same slack that
        // compileSound itself allows.
        EXPECT_GE(decoded->seconds(), c.seconds - 0.001);
        EXPECT_LE(decoded->seconds(), c.seconds + kSoundLengthSlackSeconds);
        EXPECT_LT(decoded->peak(), 32767);
        // A twentieth of full scale is 1638, about -26 dB; a decoded sound below that counts as
        // nearly silent.
        EXPECT_GT(decoded->peak(), 32767 / 20) << "the sound is far too quiet";
    }
}

// Compares a short ping, a soft two-note chord and a recipe with a level of -6. Velocity 0.2 must
// not make the chord quieter in the end, whereas "level" must shift the result by that many
// decibels from the common loudness.
TEST(Sound, DifferentRecipesReachTheSameLoudness)
{
    const auto ping = synthesize(parse(recipe(R"({"pitch": "E6", "duration": 0.12})")));
    const auto chord = synthesize(parse(recipe(R"({"pitch": "C4", "duration": 0.8, "velocity": 0.2},
        {"pitch": "E4", "duration": 0.8, "velocity": 0.2})")));
    const auto quiet = synthesize(parse(recipe(R"({"pitch": "A5", "duration": 0.3})", R"(, "level": -6)")));
    const Loudness a = measureLoudness(ping, 44100);
    const Loudness b = measureLoudness(chord, 44100);
    const Loudness q = measureLoudness(quiet, 44100);
    EXPECT_NEAR(db(a.windowRms), kCommonRmsDb, 0.5);
    EXPECT_NEAR(db(b.windowRms), kCommonRmsDb, 0.5);
    EXPECT_NEAR(db(q.windowRms), kCommonRmsDb - 6, 0.5);
    // The hundredth of a decibel leaves room for rounding where a peak sits right at the ceiling.
    for (const Loudness& l : {a, b, q})
        EXPECT_LE(db(l.peak), kPeakCeilingDb + 0.01);
}

// Pins the scale to A4 = 440 Hz, then checks that a sharp equals the flat above it and that an
// octave doubles the frequency. The rejected names lack an octave, use an unknown letter or
// accidental, or carry text after the octave.
TEST(Sound, NoteNamesFollowEqualTemperament)
{
    EXPECT_NEAR(*noteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(*noteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(*noteFrequency("A#4"), *noteFrequency("Bb4"), 1e-9);
    EXPECT_NEAR(*noteFrequency("E6") / *noteFrequency("E5"), 2.0, 1e-9);
    for (const char* bad : {"", "H4", "A", "C#", "Cx4", "A4.5"})
        EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST(Sound, TransposeShiftsEveryNote)
{
    const auto base = parse(recipe(R"({"pitch": "C5", "duration": 0.2})"));
    const auto up = parse(recipe(R"({"pitch": "C5", "duration": 0.2})", R"(, "transpose": 7)"));
    // Seven semitones make a ratio of about 1.498. The 12.0 keeps the division in floating point;
    // 7 / 12 in integers would be 0 and the expected ratio 1.
    EXPECT_NEAR(up.notes[0].frequency / base.notes[0].frequency, std::pow(2.0, 7 / 12.0), 1e-9);
}
