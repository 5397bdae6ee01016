// FuzzSupport: what every fuzz target shares: logging silenced (a malformed input logs a
// line, and a line per run would slow the fuzzer a hundredfold), a scratch folder of its
// own under the system's temporary folder, and the input as text or as a file there.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/Log.h"

namespace fuzz {

inline void silenceLog()
{
    k2d::setLogSink([](k2d::LogLevel, std::string_view, std::string_view) {});
}

// A folder for this process alone, ending in "/", made once and removed at exit.
inline const std::string& scratchDir()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(dir, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return dir;
}

inline std::string_view text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> bytes(const uint8_t* data, size_t size)
{
    return {data, size};
}

// Writes the input to `name` in the scratch folder and gives its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratchDir() + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return path;
}

// Splits the input at the first `separator` so one input can feed two readers.
inline std::pair<std::string_view, std::string_view> splitAt(std::string_view input, char separator)
{
    const size_t at = input.find(separator);
    if (at == std::string_view::npos)
        return {input, {}};
    return {input.substr(0, at), input.substr(at + 1)};
}

} // namespace fuzz
