// Event 9, an event that only a download brings: its levels from the level generator and
// the art of packaged event 3 under event 9's names, packed by the asset compiler into
// the archive a content server offers as version 2 ("Korvane/9-2.zip" under `work/www`).
#pragma once

#include <filesystem>
#include <string>

namespace platformtest {

// Packs it under `work` with the build's tools and returns the archive's path; the
// source tree's assets give the art. Fails the running test when a tool fails.
std::filesystem::path packEventNine(const std::filesystem::path& work, const std::string& sourceDir,
                                    const std::string& assetc, const std::string& eventgen);

} // namespace platformtest
