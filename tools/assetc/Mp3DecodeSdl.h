// Decodes an MP3 the way the game will: through SDL_mixer, on the dummy audio driver. The
// compiler checks every sound it writes this way (length kept, nothing clipped).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assetc/BuildError.h"

namespace assetc {

struct DecodedSound {
    int sampleRate = 0;
    std::vector<int16_t> samples; // mono
    [[nodiscard]] double seconds() const
    {
        return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0;
    }
    [[nodiscard]] int peak() const;
};

Result<DecodedSound> decodeMp3(std::string_view bytes, int sampleRate, const std::string& file);

} // namespace assetc
