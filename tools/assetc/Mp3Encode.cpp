// LAME behind encodeMp3.
#include "assetc/Mp3Encode.h"

#include <lame/lame.h>

namespace assetc {

// Sets up one LAME encoder, feeds it all the samples in a single call, flushes it and then writes
// the tag over the start of the output. The settings must precede lame_init_params, and the tag
// can only be fetched after the flush, when the totals are known. Each return after a successful
// lame_init closes the encoder first.
Result<std::string> encodeMp3(const std::vector<float>& samples, int sampleRate, const std::string& file)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return BuildError{file, "the MP3 encoder cannot start"};
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kMp3Kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return BuildError{file, "the MP3 encoder refuses a sample rate of " + std::to_string(sampleRate)};
    }

    // LAME's own bound for the worst case of one call.
    std::string out(samples.size() * 5 / 4 + 7200 + 4096, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    const int size = static_cast<int>(out.size());
    const int body = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(),
                                                   static_cast<int>(samples.size()), buffer, size);
    // The flush appends right behind the body. It is skipped after a failed encode, since a
    // negative count would move the pointer before the buffer.
    const int tail = body < 0 ? -1 : lame_encode_flush(lame, buffer + body, size - body);
    if (body < 0 || tail < 0) {
        lame_close(lame);
        return BuildError{file, "the MP3 encoder failed"};
    }
    out.resize(static_cast<size_t>(body + tail));
    // The first frame was left blank for the tag that tells decoders the delay and padding.
    unsigned char tag[8192];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    // Replaces as many bytes as it writes, so the stream keeps its length; a size of 0 means there
    // is no tag.
    if (tagSize > 0 && tagSize <= out.size())
        out.replace(0, tagSize, reinterpret_cast<const char*>(tag), tagSize);
    lame_close(lame);
    return out;
}

} // namespace assetc
