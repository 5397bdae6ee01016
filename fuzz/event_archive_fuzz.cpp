// A downloaded event's whole archive, as the download hands it on: extracted into
// "activity/" of a scratch tree with the event's content check (event 3, its own levels),
// over a folder that already holds a file of an earlier download. Afterwards a refused
// archive must have left the tree exactly as it was, and an accepted one the earlier file
// beside its own, every level file and fixed order of which parses and loads, and no file
// at a name the game reads another event's levels from; nothing may lie outside the
// folder, and no link anywhere. Seeds: archives made by the asset compiler's pack-event
// from the packaged event 3.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "activity/EventArchiveCheck.h"
#include "activity/EventLevelCodec.h"
#include "storage/FileSystem.h"
#include "storage/ZipExtractor.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEvent = 3;
constexpr const char* kEarlier = "badge_9.png";
constexpr const char* kEarlierContent = "from an earlier download";

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether `name` is "<prefix><digits><suffix>", a name the game reads an event's levels or
// fixed orders from. A name that only starts like one ("eventFixed]3.txt") is read by
// nothing and is as harmless as any art file.
bool isLevelSetName(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Every level file of the folder parses, and loads.
void expectSoundLevels(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "event_" + std::to_string(kEvent) + ".bin") {
            const std::string text = readAll(entry.path());
            const std::vector<uint8_t> bytes(text.begin(), text.end());
            if (!event_codec::levelFileFault(bytes).empty() || event_codec::decodeLevelFile(bytes).empty())
                std::abort();
        } else if (name == "eventFixed_" + std::to_string(kEvent) + ".txt") {
            const std::string text = readAll(entry.path());
            if (!event_codec::fixedOrdersFault(text).empty())
                std::abort();
            (void)event_codec::decodeFixedOrders(text);
        } else if (entry.is_regular_file() &&
                   (isLevelSetName(name, "event_", ".bin") || isLevelSetName(name, "eventFixed_", ".txt"))) {
            std::abort(); // another event's level file got through
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path root = fuzz::scratchDir();
    const std::string archive = fuzz::writeInput("3-1.zip", data, size);
    const fs::path folder = root / "a" / "activity";
    fs::create_directories(folder);
    std::ofstream(folder / kEarlier, std::ios::binary) << kEarlierContent;

    const int result =
        k2d::ZipExtractor::extract(archive, folder.string() + "/", event_archive::checkFor(kEvent, true));

    if (readAll(folder / kEarlier) != kEarlierContent)
        std::abort();
    if (result == k2d::ZipExtractor::kOk)
        expectSoundLevels(folder);
    else if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 1)
        std::abort(); // a refused archive left something of itself
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (it->is_symlink())
            std::abort();
        if (path == archive || path == root / "a" || path == folder)
            continue;
        if (path.string().rfind(folder.string() + "/", 0) != 0)
            std::abort();
    }
    std::error_code ignored;
    fs::remove_all(root / "a", ignored);
    return 0;
}
