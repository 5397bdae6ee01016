// Sound from a recipe: each note sums its partials (each with its own exponential decay,
// the high ones dying first, as struck glass does), then the whole is normalised to the
// common loudness so every sound of the game sits at one level and none clips.
#pragma once

#include <vector>

#include "assetc/SoundRecipe.h"

namespace assetc {

// The common level: the loudest 50 ms of every sound reaches this RMS...
inline constexpr double kCommonRmsDb = -18;
// ...unless its peak would pass this ceiling, which keeps room for the encoder's ripple.
inline constexpr double kPeakCeilingDb = -1.5;
inline constexpr double kLoudnessWindowSeconds = 0.05;

struct Loudness {
    double peak = 0;      // largest magnitude, full scale 1
    double windowRms = 0; // RMS of the loudest window
};

Loudness measureLoudness(const std::vector<float>& samples, int sampleRate);
// Mono samples in -1..1, normalised.
std::vector<float> synthesize(const SoundRecipe& recipe);

} // namespace assetc
