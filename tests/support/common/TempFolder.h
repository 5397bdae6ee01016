// A fresh folder for one test, removed with everything in it when the folder object ends,
// with small helpers to put and read files in it. Its name is made unique by the system,
// so test programs running at the same time never share one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "/".
    [[nodiscard]] const std::string& path() const { return path_; }
    // The same without the trailing "/", for path arithmetic.
    [[nodiscard]] std::filesystem::path root() const { return root_; }
    [[nodiscard]] std::string operator/(const std::string& name) const { return path_ + name; }

    // Writes `content` to `name` below the folder, making the folders on the way; its path.
    std::filesystem::path write(const std::string& name, std::string_view content) const;
    [[nodiscard]] std::string read(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const;
    // Every entry below the folder, as sorted relative paths.
    [[nodiscard]] std::vector<std::string> list() const;

private:
    std::filesystem::path root_;
    std::string path_;
};

} // namespace korvane::test
