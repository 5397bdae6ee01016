// SDL_mixer behind decodeMp3. The mixer is opened mono at the sound's own rate so the
// decoded samples are the stream's, not a resampled copy.
#include "assetc/Mp3DecodeSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace assetc {

int DecodedSound::peak() const
{
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

Result<DecodedSound> decodeMp3(std::string_view bytes, int sampleRate, const std::string& file)
{
    // The compiler never plays anything; the dummy driver needs no sound card.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return BuildError{file, std::string("SDL audio cannot start: ") + SDL_GetError()};
    Mix_Init(MIX_INIT_MP3);
    Result<DecodedSound> result = BuildError{file, ""};
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        result = BuildError{file, std::string("SDL_mixer cannot open: ") + Mix_GetError()};
    } else {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
        if (!chunk) {
            result = BuildError{file, std::string("SDL_mixer cannot decode it: ") + Mix_GetError()};
        } else if (rate != sampleRate || format != AUDIO_S16SYS || channels != 1) {
            result = BuildError{file, "SDL_mixer opened another format than asked"};
            Mix_FreeChunk(chunk);
        } else {
            DecodedSound sound{rate, std::vector<int16_t>(chunk->alen / sizeof(int16_t))};
            std::memcpy(sound.samples.data(), chunk->abuf, sound.samples.size() * sizeof(int16_t));
            result = std::move(sound);
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
}

} // namespace assetc
