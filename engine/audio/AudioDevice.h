// AudioDevice: the mixer beneath AudioEngine, the one part a phone port replaces
// (AudioDeviceSdl.cpp on the desktop). Clips are decoded effects, voices the channels
// that play them; both are small integers the device hands out. Volumes are 0 to 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace k2d {

class AudioDevice {
public:
    // The device, or null (and one log line) when there is no sound output.
    static std::unique_ptr<AudioDevice> open();
    virtual ~AudioDevice() = default;

    // A clip id >= 0, or -1 when the bytes are not a sound the device decodes.
    virtual int loadClip(const std::vector<uint8_t>& bytes) = 0;
    virtual void freeClip(int clip) = 0;

    // A voice id >= 0 playing the clip, or -1 when none is free.
    virtual int play(int clip, bool loop, float volume, float pan) = 0;
    [[nodiscard]] virtual bool isPlaying(int voice) const = 0;
    // A voice of -1 means all voices.
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;

    // One music stream; the device keeps the bytes while it plays them.
    virtual bool playMusic(std::vector<uint8_t> bytes, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

} // namespace k2d
