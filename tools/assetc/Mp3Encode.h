// Mono samples to a real MP3 through LAME, with the encoder-delay tag in its first frame
// so that decoders trim the padding and the sound keeps its length.
#pragma once

#include <string>
#include <vector>

#include "assetc/BuildError.h"

namespace assetc {

inline constexpr int kMp3Kbps = 128;

Result<std::string> encodeMp3(const std::vector<float>& samples, int sampleRate, const std::string& file);

} // namespace assetc
