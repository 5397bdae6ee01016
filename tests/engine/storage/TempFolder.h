// A fresh folder for one test, removed afterwards, with small helpers to put and read
// files in it. Its name is made unique by the system, so test programs running at the same
// time never share one.
#pragma once

#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace k2d {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "korvane_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a folder like " << pattern;
        path_ = pattern + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "/".
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string operator/(const std::string& name) const { return path_ + name; }

    void put(const std::string& name, const std::string& content) const
    {
        std::filesystem::create_directories(std::filesystem::path(path_ + name).parent_path());
        std::ofstream(path_ + name, std::ios::binary) << content;
    }

    [[nodiscard]] std::string read(const std::string& name) const
    {
        std::ifstream in(path_ + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    [[nodiscard]] bool has(const std::string& name) const { return std::filesystem::exists(path_ + name); }

    // Every entry below the folder, as relative paths.
    [[nodiscard]] std::vector<std::string> list() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
            names.push_back(std::filesystem::relative(entry.path(), path_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

} // namespace k2d
