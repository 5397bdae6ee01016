// FileDamage: the seven ways a file in the writable directory is found damaged, done to a
// file in place: emptied, cut to half, bytes flipped, every byte 0xFF, swollen to 50 MB, a
// folder in its place, a link in its place. Header only, so that the engine's tests and the
// game's share it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvane::test {

enum class Damage { Empty, Half, Flipped, AllFF, Huge, Folder, Link };

inline constexpr Damage kEveryDamage[] = {Damage::Empty, Damage::Half,   Damage::Flipped, Damage::AllFF,
                                          Damage::Huge,  Damage::Folder, Damage::Link};

inline const char* nameOf(Damage damage)
{
    switch (damage) {
    case Damage::Empty:
        return "empty";
    case Damage::Half:
        return "half";
    case Damage::Flipped:
        return "flipped bytes";
    case Damage::AllFF:
        return "all 0xFF";
    case Damage::Huge:
        return "50 MB";
    case Damage::Folder:
        return "a folder";
    case Damage::Link:
        return "a link";
    }
    return "?";
}

// Damages `path`; a link points at `linkTarget`, a file outside the writable directory that
// the caller makes and checks.
inline void damageFile(const std::filesystem::path& path, Damage damage,
                       const std::filesystem::path& linkTarget)
{
    namespace fs = std::filesystem;
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto write = [&path](const std::vector<char>& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(content.data(), std::streamsize(content.size()));
    };
    std::error_code error;
    switch (damage) {
    case Damage::Empty:
        write({});
        break;
    case Damage::Half:
        write({bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)});
        break;
    case Damage::Flipped:
        // Every seventh byte from the first, so headers and fields alike are hit.
        for (size_t i = 0; i < bytes.size(); i += 7)
            bytes[i] = char(~uint8_t(bytes[i]));
        write(bytes);
        break;
    case Damage::AllFF:
        write(std::vector<char>(bytes.size(), char(0xFF)));
        break;
    case Damage::Huge: {
        std::vector<char> junk(size_t(50) << 20);
        uint32_t x = 2463534242u;
        for (char& c : junk) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            c = char(x);
        }
        write(junk);
        break;
    }
    case Damage::Folder:
        fs::remove(path, error);
        fs::create_directory(path, error);
        break;
    case Damage::Link:
        fs::remove(path, error);
        fs::create_symlink(linkTarget, path, error);
        break;
    }
}

} // namespace korvane::test
