/*
 * Copies the art of event 3 into a source folder under event 9's names, runs the level generator
 * into the same folder and has the asset compiler pack it into one zip. The number changes both in
 * the file names and inside the copied sheet files, since a frame is looked up by name. The folder
 * has to be complete before the pack step reads it.
 */
#include "EventNine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace platformtest {

fs::path packEventNine(const fs::path& work, const std::string& sourceDir, const std::string& assetc,
                       const std::string& eventgen)
{
    const fs::path source = work / "event-9";
    fs::create_directories(source);
    const fs::path art = fs::path(sourceDir) / "assets" / "activity";
    // Swaps the first match of each pattern, so "badge_3.sheet" becomes "badge_9.sheet"; a name
    // without a match comes back unchanged. The first entry is spelled std::pair to give the list
    // its element type.
    auto renamed = [](std::string name) {
        for (const auto& [from, to] : {std::pair{"_3.", "_9."},
                                       {"_3001", "_9001"},
                                       {"_3002", "_9002"},
                                       {"_3003", "_9003"},
                                       {"_3004", "_9004"},
                                       {"_3005", "_9005"},
                                       {"event3_", "event9_"}})
            if (const size_t at = name.find(from); at != std::string::npos)
                name.replace(at, std::string(from).size(), to);
        return name;
    };
    for (const char* sheet : {"badge_3.sheet", "lang_title_3.sheet", "picture_3.sheet"}) {
        const fs::path to = source / renamed(sheet);
        fs::create_directories(to);
        for (const auto& frame : fs::directory_iterator(art / sheet)) {
            // A frame table names its frames after the event as well.
            std::ifstream in(frame.path(), std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Old and new name are both 7 bytes long, so the offsets and the size of the file stay
            // as they were.
            for (size_t at = 0; (at = text.find("event3_", at)) != std::string::npos;)
                text.replace(at, 7, "event9_");
            std::ofstream(to / renamed(frame.path().filename().string()), std::ios::binary) << text;
        }
    }
    fs::copy_file(art / "pop_img_event_3.svg", source / "pop_img_event_9.svg",
                  fs::copy_options::overwrite_existing);
    // A failing tool is recorded and the function goes on, so the returned path may name no
    // archive.
    const std::string levels = eventgen + " event 9 " + source.string();
    EXPECT_EQ(std::system(levels.c_str()), 0);
    fs::path zip = work / "www" / "Korvane" / "9-2.zip";
    fs::create_directories(zip.parent_path());
    const std::string pack = assetc + " pack-event " + source.string() + " " + zip.string();
    EXPECT_EQ(std::system(pack.c_str()), 0);
    return zip;
}

} // namespace platformtest
