/*
 * Makes a uniquely named directory for a test and keeps its location twice, as a path for joining
 * names and as a string ending in a slash for plain concatenation.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace korvane::test {

TempFolder::TempFolder()
{
    std::string pattern = ::testing::TempDir() + "korvane_XXXXXX";
    // mkdtemp fills in the X's within the string itself, so the real name is known only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot make a folder like " << pattern;
    root_ = pattern;
    path_ = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(root_, error);
}

std::filesystem::path TempFolder::write(const std::string& name, std::string_view content) const
{
    // The name must be relative, as joining an absolute path would replace root_.
    const std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempFolder::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::has(const std::string& name) const
{
    return std::filesystem::exists(path_ + name);
}

std::vector<std::string> TempFolder::list() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
        names.push_back(std::filesystem::relative(entry.path(), path_).string());
    // Directory iteration has no fixed order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace korvane::test
