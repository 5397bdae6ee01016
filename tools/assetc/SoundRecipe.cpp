// Sound recipe fields, note names and their ranges.
#include "assetc/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace assetc {

namespace {

// Semitones above C of each letter.
constexpr int kLetterSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
// Both limits apply to a pitch after transposing. The failure text in parseSoundRecipe spells them
// out as 20 Hz and 16 kHz, so limits and text must change together.
constexpr double kLowestFrequency = 20;
constexpr double kHighestFrequency = 16000;

} // namespace

// Reads a capital letter, an optional # or b, then an octave that may be negative, and goes
// through a MIDI number to a frequency. "Eb4" gives semitone 4 - 1 = 3, number 12 * 5 + 3 = 63 and
// 440 * 2^(-6/12), about 311.1 Hz. Lower-case letters and trailing characters give nothing.
std::optional<double> noteFrequency(const std::string& name)
{
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kLetterSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // "C#" passes the first size check but has no octave left to read.
    if (at >= name.size())
        return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    if (at >= name.size())
        return std::nullopt;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9')
            return std::nullopt;
        octave = octave * 10 + (name[at] - '0');
    }
    if (negative)
        octave = -octave;
    // An accidental may cross the octave: B#4 gives 60 + 12 = 72, the same as C5. A4 gives 60 + 9
    // = 69, which makes the exponent below zero.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Takes the latest end, whatever the order of the notes: one from 0 to 1.0 s and one from 0.5 to
// 0.7 s give 1.0. Without notes it is 0. synthesize sizes its buffer from this.
double SoundRecipe::length() const
{
    double end = 0;
    for (const Note& note : notes)
        end = std::max(end, note.start + note.duration);
    return end;
}

Result<SoundRecipe> parseSoundRecipe(const rapidjson::Value& json, const std::string& file)
{
    JsonFields fields(json, file);
    static constexpr const char* kKnown[] = {"sampleRate", "level", "transpose", "tone", "notes", nullptr};
    fields.rejectUnknown(kKnown);
    SoundRecipe recipe;
    recipe.sampleRate = static_cast<int>(fields.number("sampleRate", 44100, 22050, 48000));
    recipe.level = fields.number("level", 0, -24, 0);
    // Not kept in the recipe: it is folded into each note's frequency below, so the synthesis
    // never sees it.
    const double transpose = fields.number("transpose", 0, -48, 48);
    const rapidjson::Value* tone = fields.object("tone");
    const rapidjson::Value* notes = fields.array("notes");
    if (!tone)
        fields.fail("tone", "is missing");
    if (!notes)
        fields.fail("notes", "is missing");
    // This return must precede the code below, which dereferences both pointers.
    if (!fields.ok())
        return *fields.failure();

    JsonFields toneFields(*tone, file, "tone");
    static constexpr const char* kToneKnown[] = {"partials", "attack", "release", "shimmer", nullptr};
    toneFields.rejectUnknown(kToneKnown);
    // The defaults for attack and release are the initialisers in the SoundRecipe struct.
    recipe.attack = toneFields.number("attack", recipe.attack, 0.0005, 1);
    recipe.release = toneFields.number("release", recipe.release, 0.002, 2);
    recipe.shimmer = toneFields.number("shimmer", 0, 0, 20);
    const rapidjson::Value* partials = toneFields.array("partials");
    // Checked only while the tone has no other failure, so an earlier one is reported as it
    // stands. Past the next return, partials is neither null nor empty.
    if (toneFields.ok() && (!partials || partials->Empty()))
        toneFields.fail("partials", "must list at least one partial");
    if (!toneFields.ok())
        return *toneFields.failure();
    for (rapidjson::SizeType i = 0; i < partials->Size(); ++i) {
        const std::string where = "tone.partials[" + std::to_string(i) + "]";
        if (!(*partials)[i].IsObject())
            return BuildError{file, "'" + where + "' must be an object"};
        JsonFields p((*partials)[i], file, where);
        static constexpr const char* kPartialKnown[] = {"ratio", "gain", "decay", nullptr};
        p.rejectUnknown(kPartialKnown);
        // The values fill Partial by position, so they must follow its member order: ratio, gain,
        // decay. A bad partial is pushed too, but the return below then drops the whole recipe.
        recipe.partials.push_back({p.requiredNumber("ratio", 0.25, 32), p.number("gain", 1, 0, 1),
                                   p.requiredNumber("decay", 0.01, 20)});
        if (!p.ok())
            return *p.failure();
    }

    if (notes->Empty())
        return BuildError{file, "'notes' must list at least one note"};
    for (rapidjson::SizeType i = 0; i < notes->Size(); ++i) {
        const std::string where = "notes[" + std::to_string(i) + "]";
        if (!(*notes)[i].IsObject())
            return BuildError{file, "'" + where + "' must be an object"};
        const rapidjson::Value& n = (*notes)[i];
        JsonFields f(n, file, where);
        static constexpr const char* kNoteKnown[] = {"pitch", "start", "duration", "velocity", nullptr};
        f.rejectUnknown(kNoteKnown);
        Note note;
        const auto pitch = n.FindMember("pitch");
        if (pitch == n.MemberEnd()) {
            f.fail(f.fieldName("pitch"), "is missing");
        } else if (pitch->value.IsNumber()) {
            note.frequency = pitch->value.GetDouble();
        } else if (const auto named =
                       pitch->value.IsString() ? noteFrequency(pitch->value.GetString()) : std::nullopt) {
            note.frequency = *named;
        } else {
            f.fail(f.fieldName("pitch"), "must be a note name such as \"E6\" or a frequency in Hz");
        }
        // Applies to pitches given in Hz as well as to names; 12 doubles the frequency and -12
        // halves it. After a pitch failure this only scales the default 440, which the ok() test
        // below keeps from being judged.
        note.frequency *= std::pow(2.0, transpose / 12.0);
        if (f.ok() && (note.frequency < kLowestFrequency || note.frequency > kHighestFrequency))
            f.fail(f.fieldName("pitch"), "is outside 20 Hz to 16 kHz");
        note.start = f.number("start", 0, 0, 30);
        note.duration = f.requiredNumber("duration", 0.005, 30);
        note.velocity = f.number("velocity", 1, 0.01, 1);
        // addNote multiplies the two ramps, so in a shorter note they would overlap and it would
        // never reach full level. With the default 0.002 and 0.02 a note needs at least 0.022 s.
        if (f.ok() && note.duration < recipe.attack + recipe.release)
            f.fail(f.fieldName("duration"), "is shorter than the tone's attack and release together");
        if (!f.ok())
            return *f.failure();
        recipe.notes.push_back(note);
    }
    return recipe;
}

Result<SoundRecipe> readSoundRecipe(const std::filesystem::path& file)
{
    auto document = parseJsonFile(file);
    if (!document)
        return document.error();
    return parseSoundRecipe(*document, file.string());
}

} // namespace assetc
