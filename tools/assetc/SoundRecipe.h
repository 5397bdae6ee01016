// A sound recipe (`<name>.sound.json`): a struck-glass tone (its partials with their own
// decays, an attack, a release and a slow shimmer) and the notes it plays (pitch, start,
// duration, velocity). `transpose` shifts every note, so a numbered series is one recipe
// shape with climbing steps; `level` sets a sound quieter than the common loudness.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/JsonFields.h"

namespace assetc {

struct Partial {
    double ratio = 1; // of the note's frequency
    double gain = 1;  // before normalising
    double decay = 1; // seconds to fall by 60 dB
};

struct Note {
    double frequency = 440; // Hz, after transposing
    double start = 0;       // seconds
    double duration = 0.2;  // seconds, release included
    double velocity = 1;
};

struct SoundRecipe {
    int sampleRate = 44100;
    double level = 0; // dB against the common loudness, 0 or below
    double attack = 0.002;
    double release = 0.02;
    double shimmer = 0; // Hz between two slightly detuned copies of each partial
    std::vector<Partial> partials;
    std::vector<Note> notes;

    // Seconds from the start to the end of the last note.
    [[nodiscard]] double length() const;
};

Result<SoundRecipe> readSoundRecipe(const std::filesystem::path& file);
Result<SoundRecipe> parseSoundRecipe(const rapidjson::Value& json, const std::string& file);
// "A4" is 440 Hz; names run C, C#/Db ... B with the octave after; nothing when malformed.
std::optional<double> noteFrequency(const std::string& name);

} // namespace assetc
