// A zip archive made on the spot for the download tests: the given entries, deflated,
// written to a file that the servers of LoopbackServer.h can serve.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platformtest {

// Writes the archive of (name, content) entries at `at` and returns its bytes.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::filesystem::path& at);

} // namespace platformtest
