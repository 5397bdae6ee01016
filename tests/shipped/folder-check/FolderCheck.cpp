// korvane-folder-check DIR: what a start of the game would find in the writable directory
// DIR of the shipped ./play after a kill. Prints "torn <file> (why)" for every file that
// does not read as it was written (the game's saves and settings store as tornFiles reads
// them, the Java side's properties and event log), then "saved <score> <board>" for the
// classic game that the next start resumes, or "saved none". Exits 1 when a file is torn,
// 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "InstallSteps.h"

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The Java side writes its properties whole and appends whole lines to its event log: a
// properties line is a comment or key=value, and the log ends at the end of a line.
std::vector<std::string> tornJavaFiles(const fs::path& dir)
{
    std::vector<std::string> torn;
    if (fs::exists(dir / "install.properties")) {
        std::ifstream in(dir / "install.properties");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#' && line.find('=') == std::string::npos) {
                torn.push_back("install.properties (the line '" + line + "')");
                break;
            }
        }
    }
    if (fs::exists(dir / "events.log")) {
        const std::string log = contentOf(dir / "events.log");
        if (!log.empty() && log.back() != '\n')
            torn.push_back("events.log (a line cut short)");
    }
    return torn;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: korvane-folder-check DIR (the game's writable directory)\n");
        return 2;
    }
    const std::string dir = fs::path(argv[1]).string() + "/";
    // A kill may leave a write's temporary; the next start clears it.
    std::vector<std::string> torn = korvane::test::tornFiles(dir, true);
    for (const std::string& file : tornJavaFiles(dir))
        torn.push_back(file);
    for (const std::string& file : torn)
        std::printf("torn %s\n", file.c_str());
    const auto saved = korvane::test::savedGame(dir);
    std::printf("saved %s\n", saved ? saved->text().c_str() : "none");
    return torn.empty() ? 0 : 1;
}
