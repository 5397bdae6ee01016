/*
 * Maps file names to cached clips and effect ids to device voices, and forwards requests to the
 * device if there is one. A request is recorded before the device is asked to act, so the record
 * doesn't depend on the outcome there. Ids, the clip cache and the music flags are kept here,
 * which lets the silent mode give the same answers. Volumes are held here too and passed along
 * when a sound starts.
 */
#include "audio/AudioEngine.h"

#include <algorithm>

#include "audio/AudioDevice.h"
#include "core/Log.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "AudioEngine";
// The clip of an effect that was found but is not decoded, because there is no device.
constexpr int kSilentClip = 0;

std::unique_ptr<AudioEngine>& instanceSlot()
{
    // A resettable slot, not a plain static object, lets end() destroy the engine and a later
    // getInstance() build a new one.
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}

} // namespace

AudioEngine& AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    if (!slot)
        slot.reset(new AudioEngine());
    return *slot;
}

void AudioEngine::end()
{
    instanceSlot().reset();
}

AudioEngine::AudioEngine() : device_(AudioDevice::open()) {}

AudioEngine::~AudioEngine()
{
    if (!device_)
        return;
    // The device is a member and outlives this body, so sounds are stopped and clips returned
    // while it is still open.
    device_->stop(-1);
    device_->stopMusic();
    for (const auto& [file, clip] : effects_)
        device_->freeClip(clip);
}

// At 4096 entries the oldest 2048 are dropped before the new one is added, leaving 2049.
void AudioEngine::record(AudioCall call, const std::string& file, bool loop, unsigned id)
{
    // The older half goes at once, so trimming costs little per request.
    if (requests_.size() >= kMaxRequests)
        requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
    requests_.push_back({call, file, loop, id});
}

// Only successes are cached; a missing or undecodable file is read again on the next request.
int AudioEngine::clipFor(const std::string& file)
{
    if (const auto found = effects_.find(file); found != effects_.end())
        return found->second;
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().readFile(file, bytes)) {
        logWarn(kLogTag, "no sound file \"%s\"", file.c_str());
        return -1;
    }
    // Without a device the clip stays 0, which callers testing for >= 0 take as success.
    int clip = kSilentClip;
    if (device_) {
        clip = device_->loadClip(bytes);
        if (clip < 0) {
            logWarn(kLogTag, "\"%s\" is not a sound", file.c_str());
            return -1;
        }
    }
    effects_.emplace(file, clip);
    return clip;
}

// Entries outlive their sounds until the voice is reused or stopped, so a voice found here may
// already be silent.
int AudioEngine::voiceOf(unsigned id) const
{
    const auto found = std::find_if(voiceOwners_.begin(), voiceOwners_.end(),
                                    [id](const auto& owner) { return owner.second == id; });
    return found == voiceOwners_.end() ? -1 : found->first;
}

bool AudioEngine::preloadEffect(const std::string& file)
{
    record(AudioCall::PreloadEffect, file);
    return clipFor(file) >= 0;
}

void AudioEngine::unloadEffect(const std::string& file)
{
    record(AudioCall::UnloadEffect, file);
    const auto found = effects_.find(file);
    if (found == effects_.end())
        return;
    if (device_)
        device_->freeClip(found->second); // also stops the voices playing it
    // From unloadAllEffects() `file` is this entry's own key, so it must not be read after the
    // erase.
    effects_.erase(found);
}

void AudioEngine::unloadAllEffects()
{
    while (!effects_.empty())
        unloadEffect(effects_.begin()->first);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain)
{
    // Resolved before recording, so that the record can carry the resulting id.
    const int clip = clipFor(file);
    // An id is used up even if no device or free voice plays the sound; ids thus don't depend on
    // the hardware.
    const unsigned id = clip < 0 ? kInvalidId : nextId_++;
    record(AudioCall::PlayEffect, file, loop, id);
    if (clip < 0 || !device_)
        return id;
    // Gain 0.5 at effects volume 0.8 plays at 0.4. The volume is applied at this moment, so later
    // changes don't reach a running voice.
    const int voice = device_->play(clip, loop, clamp01(gain) * effectsVolume_, std::clamp(pan, -1.f, 1.f));
    if (voice >= 0)
        voiceOwners_[voice] = id; // a reused voice forgets the effect it played before
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    record(AudioCall::StopEffect, {}, false, id);
    const int voice = voiceOf(id);
    if (voice < 0)
        return;
    // Forgetting the owner makes a second stop with this id do nothing, even if the voice is
    // reused.
    voiceOwners_.erase(voice);
    if (device_)
        device_->stop(voice);
}

void AudioEngine::stopAllEffects()
{
    record(AudioCall::StopAllEffects);
    voiceOwners_.clear();
    if (device_)
        device_->stop(-1);
}

void AudioEngine::pauseAllEffects()
{
    record(AudioCall::PauseAllEffects);
    // Voice owners are kept, so ids stay valid through a pause.
    if (device_)
        device_->pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    record(AudioCall::ResumeAllEffects);
    if (device_)
        device_->resume(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const
{
    const int voice = voiceOf(id);
    return voice >= 0 && device_ && device_->isPlaying(voice);
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clamp01(volume);
}

bool AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record(AudioCall::PlayMusic, file, loop);
    std::vector<uint8_t> bytes;
    // An unreadable file returns before the device or the flags are touched, so current music
    // plays on.
    if (!FileUtils::getInstance().readFile(file, bytes)) {
        logWarn(kLogTag, "no music file \"%s\"", file.c_str());
        return false;
    }
    if (device_ && !device_->playMusic(std::move(bytes), loop, musicVolume_)) {
        logWarn(kLogTag, "\"%s\" is not music", file.c_str());
        return false;
    }
    // Set without a device too, since isBackgroundMusicPlaying() answers from these flags alone.
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void AudioEngine::stopBackgroundMusic()
{
    record(AudioCall::StopMusic);
    musicPlaying_ = false;
    musicPaused_ = false;
    if (device_)
        device_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    record(AudioCall::PauseMusic);
    // Pausing with nothing started must not leave a paused flag behind.
    if (!musicPlaying_)
        return;
    musicPaused_ = true;
    if (device_)
        device_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    record(AudioCall::ResumeMusic);
    if (!musicPlaying_)
        return;
    musicPaused_ = false;
    if (device_)
        device_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return musicPlaying_ && !musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Stored for the next track as well as applied to the current one.
    musicVolume_ = clamp01(volume);
    if (device_)
        device_->setMusicVolume(musicVolume_);
}

} // namespace k2d
