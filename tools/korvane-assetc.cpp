// korvane-assetc: the asset compiler's command line, one compile step per call, as the
// build's custom commands run it (assets/CMakeLists.txt). On a refused source it prints
// "file: reason" and exits with 1, which fails the build.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "assetc/AssetSteps.h"
#include "assetc/EventArchive.h"

namespace {

// The arguments field counts what follows the command's name and must cover the highest index that
// run reads: 3 allows a[0] to a[2].
struct Command {
    std::string_view name;
    int arguments;
    const char* usage;
    assetc::Failure (*run)(char** args);
};

// Lambdas without captures convert to plain function pointers, which is what run holds. A row
// added here is found by main and listed by usage with no further change.
constexpr Command kCommands[] = {
    {"sheet", 2, "sheet <folder.sheet> <out.plist>",
     [](char** a) { return assetc::compileSheet(a[0], a[1]); }},
    {"image", 2, "image <art.svg> <out.png|out.jpg>",
     [](char** a) { return assetc::compileImage(a[0], a[1]); }},
    {"font", 2, "font <recipe.font.json> <out.fnt>",
     [](char** a) { return assetc::compileFont(a[0], a[1]); }},
    {"sound", 2, "sound <recipe.sound.json> <out.mp3>",
     [](char** a) { return assetc::compileSound(a[0], a[1]); }},
    {"particle", 3, "particle <in.plist> <out.plist> <package-root>",
     [](char** a) { return assetc::compileParticle(a[0], a[1], a[2]); }},
    {"layout", 4, "layout <in.csb> <out.csb> <source-root> <package-root>",
     [](char** a) { return assetc::compileLayout(a[0], a[1], a[2], a[3]); }},
    {"strings", 3, "strings <in.xml> <out.xml> <english.xml>",
     [](char** a) { return assetc::compileStringTable(a[0], a[1], a[2]); }},
    {"languages", 3, "languages <language_support.json> <out.json> <table-folder>",
     [](char** a) { return assetc::compileLanguageList(a[0], a[1], a[2]); }},
    {"pack-event", 2, "pack-event <event-folder> <out.zip>",
     [](char** a) { return assetc::packEvent(a[0], a[1]); }},
};

int usage()
{
    std::fprintf(stderr, "usage: korvane-assetc COMMAND ARGS\n");
    for (const Command& c : kCommands)
        std::fprintf(stderr, "  korvane-assetc %s\n", c.usage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    for (const Command& c : kCommands) {
        // Compares the text, not the pointers, because name is a string_view.
        if (c.name != argv[1])
            continue;
        // The count must match exactly: "sheet" with two paths has argc 4, and 4 - 2 = 2.
        // Otherwise nothing is run.
        if (argc - 2 != c.arguments)
            return usage();
        // A result that tests true is a failure, and an empty one means the step succeeded. A
        // failed step exits with 1, a wrong command line with 2.
        if (const auto failure = c.run(argv + 2)) {
            std::fprintf(stderr, "%s\n", failure->text().c_str());
            return 1;
        }
        return 0;
    }
    // Reached when no row has the given name.
    return usage();
}
