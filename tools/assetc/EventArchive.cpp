/*
 * Builds one zip from a folder of event sources in two passes. packEvent first goes through the
 * sorted folder, compiles sheets and SVG pictures into a scratch folder beside the target, and
 * collects the paths of those results and of the plain files. Only then does it create the archive
 * and hand each path to addEntry, so a refused source leaves an existing archive as it was. Once
 * an entry fails, no more are added, but the archive is still closed.
 */
#include "assetc/EventArchive.h"

#include <minizip/zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetc/AssetSteps.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Failure addEntry(zipFile zip, const fs::path& file, const std::string& name)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The iterators read the buffer directly and leave the stream's flags alone, so what this
    // catches is a file that did not open.
    if (!in.good() && !in.eof())
        return BuildError{file.string(), "cannot be read"};
    if (zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK ||
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK)
        return BuildError{name, "cannot be written into the archive"};
    return std::nullopt;
}

} // namespace

Failure packEvent(const fs::path& folder, const fs::path& zip)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return BuildError{folder.string(), "is not a folder"};
    const fs::path work = zip.string() + ".parts";
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);

    // What goes in, under the names the game asks for.
    std::vector<fs::path> entries;
    bool levels = false;
    std::vector<fs::path> sources;
    for (const auto& item : fs::directory_iterator(folder, ec))
        sources.push_back(item.path());
    // Directory iteration has no fixed order; sorting gives the entries the same order on each
    // run.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string name = source.filename().string();
        if (fs::is_directory(source) && endsWith(name, ".sheet")) {
            // ".sheet" is six characters: "badge_7.sheet" becomes "badge_7.plist", with
            // "badge_7.png" expected beside it.
            const fs::path plist = work / (name.substr(0, name.size() - 6) + ".plist");
            if (auto failure = compileSheet(source, plist))
                return failure;
            entries.push_back(plist);
            entries.push_back(fs::path(plist).replace_extension(".png"));
        } else if (endsWith(name, ".svg")) {
            const fs::path png = work / (name.substr(0, name.size() - 4) + ".png");
            if (auto failure = compileImage(source, png))
                return failure;
            entries.push_back(png);
        } else if (fs::is_regular_file(source)) {
            levels = levels || (name.rfind("event_", 0) == 0 && endsWith(name, ".bin"));
            entries.push_back(source);
        } else {
            return BuildError{source.string(), "is neither a sheet, a picture nor a file"};
        }
    }
    if (!levels)
        return BuildError{folder.string(), "holds no level file (event_<id>.bin)"};

    zipFile out = zipOpen(zip.string().c_str(), APPEND_STATUS_CREATE);
    if (!out)
        return BuildError{zip.string(), "cannot be created"};
    Failure failure;
    for (const fs::path& entry : entries)
        if (!failure)
            failure = addEntry(out, entry, entry.filename().string());
    // Closing also releases the handle, so it runs after a failed entry too; the earlier failure
    // is the one kept.
    if (zipClose(out, nullptr) != ZIP_OK && !failure)
        failure = BuildError{zip.string(), "cannot be closed"};
    fs::remove_all(work, ec);
    return failure;
}

} // namespace assetc
