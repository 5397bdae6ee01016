// Additive synthesis of struck-glass notes and loudness normalisation.
#include "assetc/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetc {

namespace {

// Turns a recipe into samples by adding every note into one buffer of doubles, measuring the
// loudness of the sum and scaling it once. The buffer is as long as the recipe, and notes that
// overlap in time simply add up. Scaling has to come last, because the gain depends on the loudest
// window and the peak of the finished mix.
constexpr double kLn1000 = 6.907755278982137; // 60 dB as a natural-log amplitude ratio

// Divides by 20 because the result scales amplitude, not power: -18 dB gives about 0.126.
double fromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

void addNote(const SoundRecipe& recipe, const Note& note, std::vector<double>& mix)
{
    const double rate = recipe.sampleRate;
    // Start and duration are rounded apart from the total length, so a note may run one sample
    // past the mix: 1.5 + 1.5 samples round to 2 + 2, while the total is 3. The loop below
    // therefore also stops at the end of the mix.
    const size_t first = static_cast<size_t>(std::lround(note.start * rate));
    const size_t count = static_cast<size_t>(std::lround(note.duration * rate));
    const double nyquistGuard = 0.45 * rate;
    for (const Partial& partial : recipe.partials) {
        const double frequency = note.frequency * partial.ratio;
        // Partials near or above half the sample rate would fold back as false tones, so they are
        // left out. At 44100 Hz the limit is 19845 Hz, which drops ratio 4 of a 5000 Hz note.
        if (frequency >= nyquistGuard)
            continue;
        const double fall = kLn1000 / partial.decay;
        // Two copies a shimmer apart beat slowly against each other.
        const double spread = recipe.shimmer * 0.5 * partial.ratio;
        // Radians per sample. The spread grows with the ratio: a shimmer of 2 puts the copies of a
        // ratio 3 partial 6 Hz apart. With no shimmer both are the same sine, and the factor 0.5
        // below restores its level.
        const double w1 = 2 * std::numbers::pi * (frequency - spread) / rate;
        const double w2 = 2 * std::numbers::pi * (frequency + spread) / rate;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double left = note.duration - t;
            const double attack =
                t < recipe.attack ? std::sin(0.5 * std::numbers::pi * t / recipe.attack) : 1.0;
            // Falls along a half cosine, from 1 when a full release is left to 0 at the note's
            // end, so the note doesn't stop with a click.
            const double release =
                left < recipe.release ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / recipe.release) : 1.0;
            const double envelope = note.velocity * partial.gain * attack * release * std::exp(-fall * t);
            const double x = static_cast<double>(i);
            mix[first + i] += envelope * 0.5 * (std::sin(w1 * x) + std::sin(w2 * x));
        }
    }
}

} // namespace

// Slides a window in steps of a fifth of its length and keeps the highest RMS; at 48000 Hz that is
// 2400 samples moved by 480. An empty input leaves both values at 0.
Loudness measureLoudness(const std::vector<float>& samples, int sampleRate)
{
    Loudness loudness;
    for (float s : samples)
        loudness.peak = std::max(loudness.peak, static_cast<double>(std::abs(s)));
    const size_t window = std::max<size_t>(1, static_cast<size_t>(kLoudnessWindowSeconds * sampleRate));
    const size_t hop = std::max<size_t>(1, window / 5);
    for (size_t start = 0; start < samples.size(); start += hop) {
        const size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        // A short tail window counts as if padded with silence.
        loudness.windowRms = std::max(loudness.windowRms, std::sqrt(sum / static_cast<double>(window)));
        // Any later window would hold only part of this one and be divided by the same length, so
        // it could not be louder.
        if (end == samples.size())
            break;
    }
    return loudness;
}

std::vector<float> synthesize(const SoundRecipe& recipe)
{
    const size_t total = static_cast<size_t>(std::lround(recipe.length() * recipe.sampleRate));
    std::vector<double> mix(total, 0.0);
    for (const Note& note : recipe.notes)
        addNote(recipe, note, mix);

    std::vector<float> samples(mix.begin(), mix.end());
    const Loudness raw = measureLoudness(samples, recipe.sampleRate);
    // An empty or silent mix, such as one whose partials were all skipped, would otherwise divide
    // by zero.
    if (raw.windowRms <= 0)
        return samples;
    double gain = fromDb(kCommonRmsDb + recipe.level) / raw.windowRms;
    // The smaller gain wins. With an RMS of 0.5 and a peak of 4 at level 0, loudness asks for
    // about 0.25 but the ceiling allows only 0.21, so the sound ends up quieter than the common
    // level.
    gain = std::min(gain, fromDb(kPeakCeilingDb) / raw.peak);
    for (size_t i = 0; i < total; ++i)
        samples[i] = static_cast<float>(mix[i] * gain);
    return samples;
}

} // namespace assetc
