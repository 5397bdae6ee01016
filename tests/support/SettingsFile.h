// The settings store's own file, written for an install the harness restores: a version
// line, one key=value line a setting in byte order, and "end".
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace korvane::test {

inline void writeSettingsFile(const std::filesystem::path& dir,
                              const std::map<std::string, std::string>& settings)
{
    std::ofstream out(dir / "settings.txt");
    out << "korvane-settings 1\n";
    for (const auto& [key, value] : settings)
        out << key << '=' << value << '\n';
    out << "end\n";
}

} // namespace korvane::test
