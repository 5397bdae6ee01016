// AudioDevice on SDL2_mixer: effects are decoded chunks on mixer channels, music one
// streamed Mix_Music over bytes the device keeps alive while it plays.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioDevice.h"
#include "core/Log.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "AudioDevice";
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kVoices = 16;

int mixerVolume(float volume)
{
    // Clamps first, then scales to the mixer's 0 to 128 range: 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Full level on the side the sound leans to, fading on the other.
Uint8 panLevel(float towards)
{
    // For pan 0.5 the left side is asked with -0.5 and gets 128, the right with 0.5 and gets 255.
    // At pan 0 both are 255.
    return static_cast<Uint8>(std::lround(255.f * std::clamp(1.f + towards, 0.f, 1.f)));
}

// Clip ids are indices into clips_ and voice ids are mixer channel numbers, so neither needs a
// lookup table.
class AudioDeviceSdl final : public AudioDevice {
public:
    // At process exit the window's back end may have shut SDL down already; the mixer is
    // then closed and only the memory is left to free.
    ~AudioDeviceSdl() override
    {
        const bool open = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        if (open)
            Mix_HaltChannel(-1);
        stopMusic();
        for (Mix_Chunk* chunk : clips_)
            if (chunk)
                Mix_FreeChunk(chunk);
        if (open) {
            Mix_CloseAudio();
            // Balances the SDL_InitSubSystem call in open().
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        Mix_Quit();
    }

    int loadClip(const std::vector<uint8_t>& bytes) override
    {
        // The stream reads the caller's bytes in place. That is enough here because the chunk is
        // decoded before this method returns.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands the stream to the loader, which closes it on failure too.
        Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk)
            return -1;
        // Reuses a freed slot before growing: with slots 0 and 2 taken and 1 null, the new clip
        // gets id 1.
        const auto free = std::find(clips_.begin(), clips_.end(), nullptr);
        if (free != clips_.end()) {
            *free = chunk;
            return static_cast<int>(free - clips_.begin());
        }
        clips_.push_back(chunk);
        return static_cast<int>(clips_.size() - 1);
    }

    void freeClip(int clip) override
    {
        if (Mix_Chunk* chunk = chunkOf(clip)) {
            Mix_FreeChunk(chunk); // halts the channels playing it first
            // The slot is emptied, not erased, since erasing would shift the ids of later clips.
            clips_[static_cast<size_t>(clip)] = nullptr;
        }
    }

    int play(int clip, bool loop, float volume, float pan) override
    {
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk)
            return -1;
        // The first -1 picks a free channel. The loop count is the number of extra runs, so 0
        // plays once and -1 repeats without end.
        const int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (voice < 0)
            return -1;
        // A channel keeps the volume set for its previous sound, so it is set anew on each play.
        Mix_Volume(voice, mixerVolume(volume));
        Mix_SetPanning(voice, panLevel(-pan), panLevel(pan));
        return voice;
    }

    // The mixer reads a negative channel as a question about all channels, hence the check. A
    // paused voice still counts as playing.
    [[nodiscard]] bool isPlaying(int voice) const override { return voice >= 0 && Mix_Playing(voice) != 0; }
    void stop(int voice) override { Mix_HaltChannel(voice); }
    void pause(int voice) override { Mix_Pause(voice); }
    void resume(int voice) override { Mix_Resume(voice); }

    bool playMusic(std::vector<uint8_t> bytes, bool loop, float volume) override
    {
        // Must come before the bytes are replaced, because the old music still streams from them.
        stopMusic();
        musicBytes_ = std::move(bytes);
        SDL_RWops* stream = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
        music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (!music_) {
            musicBytes_.clear();
            return false;
        }
        Mix_VolumeMusic(mixerVolume(volume));
        // Here the count is the number of plays, so once is 1, unlike the 0 used for effects.
        return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
    }

    void stopMusic() override
    {
        if (!music_)
            return;
        Mix_HaltMusic();
        // The music goes before its bytes, which it may read until it is freed.
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

private:
    Mix_Chunk* chunkOf(int clip) const
    {
        // Gives null both for an id out of range and for a slot whose clip was freed.
        return clip >= 0 && static_cast<size_t>(clip) < clips_.size() ? clips_[static_cast<size_t>(clip)]
                                                                      : nullptr;
    }

    // Indexed by clip id; null marks a slot free for reuse.
    std::vector<Mix_Chunk*> clips_;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_;
};

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn(kLogTag, "no sound device (%s); the game runs silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        logWarn(kLogTag, "no sound output (%s); the game runs silently", Mix_GetError());
        // Undoes the subsystem start, as no device object will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Not fatal: formats other than MP3 can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarn(kLogTag, "MP3 decoding unavailable (%s)", Mix_GetError());
    Mix_AllocateChannels(kVoices);
    return std::make_unique<AudioDeviceSdl>();
}

} // namespace k2d
