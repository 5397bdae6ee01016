// AudioEngine: the engine's simple sound player: short effects, decoded once and kept,
// played on free voices, and one background music stream. Files are found through
// FileUtils. It sits above AudioDevice, the mixer back end; with no sound device it runs
// silently (one log line) and behaves the same otherwise, ids included.
//
// Every request is also appended to a record that tests read ("which sounds were asked
// for"), whether or not a device plays it. GL thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace k2d {

class AudioDevice;

enum class AudioCall {
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
};

struct AudioRequest {
    AudioCall call;
    std::string file; // empty for calls that name none
    bool loop = false;
    unsigned id = 0; // effect id returned by or given to the call
};

class AudioEngine {
public:
    // No effect has id 0; the game uses the all-ones id for "not played".
    static constexpr unsigned kInvalidId = 0;

    static AudioEngine& getInstance();
    // Stops everything, frees the sounds and closes the device; the next getInstance opens
    // it again (exit, tests).
    static void end();

    // Decodes the file into the effect cache; false when it is missing or not a sound.
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void unloadAllEffects();

    // Plays an effect (preloading it when needed) at `gain` times the effects volume, `pan`
    // from -1 (left) to 1 (right). Pitch other than 1 is not supported and is ignored.
    // Returns the effect's id, or kInvalidId when the file is missing or not a sound.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return effectsVolume_; }

    // One music stream: playing a file replaces the current one. "Playing" means started
    // and neither paused nor stopped since.
    bool playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float getBackgroundMusicVolume() const { return musicVolume_; }

    // False when running silently.
    [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }

    // The recording hook: the latest requests, oldest first. A long session keeps only the
    // last kMaxRequests or so, so the record never grows without bound.
    static constexpr size_t kMaxRequests = 4096;
    [[nodiscard]] const std::vector<AudioRequest>& getRequests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    // The cached clip of `file`, loading it; -1 when missing or undecodable.
    int clipFor(const std::string& file);
    // The voice playing effect `id`, or -1.
    [[nodiscard]] int voiceOf(unsigned id) const;
    void record(AudioCall call, const std::string& file = {}, bool loop = false, unsigned id = 0);

    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, int, std::less<>> effects_; // file -> device clip (0 when silent)
    std::map<int, unsigned> voiceOwners_;             // device voice -> the effect id it plays
    std::vector<AudioRequest> requests_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

} // namespace k2d
