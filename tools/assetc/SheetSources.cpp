// Walks a sheet folder: SVG frames, frame tables over templates, nothing else.
#include "assetc/SheetSources.h"

#include <algorithm>

#include "assetc/FileIo.h"
#include "assetc/JsonFields.h"
#include "assetc/SvgRender.h"
#include "assetc/SvgTemplate.h"

namespace assetc {

namespace fs = std::filesystem;

namespace {

// Turns a sheet folder into a list of named, rendered frames. loadSheetFrames gathers the files,
// sorts them and sends each one by its name: templates are skipped, frame tables go to
// loadFrameTable, which renders one image per entry, and plain SVG files are rendered directly.
// Both paths append to the same vector, and the first error abandons the whole folder. Names are
// not compared with one another, so two sources can yield the same frame name.
constexpr std::string_view kFrameTableSuffix = ".frames.json";

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A frame table: {"template": "jewel.svgt", "defaults": {...}, "frames": {"name.png": {...}}};
// each frame's values lie over the defaults.
Failure loadFrameTable(const fs::path& table, std::vector<SheetFrame>& frames)
{
    const std::string file = table.string();
    auto document = parseJsonFile(table);
    if (!document)
        return document.error();
    JsonFields fields(*document, file);
    static constexpr const char* kKnown[] = {"template", "defaults", "frames", nullptr};
    fields.rejectUnknown(kKnown);
    const std::string templateName = fields.requiredText("template");
    const rapidjson::Value* defaults = fields.object("defaults");
    const rapidjson::Value* entries = fields.object("frames");
    // object() returns null without an error for an absent member, so the required "frames" needs
    // its own failure, whereas "defaults" may be left out.
    if (!entries)
        fields.fail("frames", "is missing");
    // Checked once after all the fetches, before templateName or entries is used.
    if (!fields.ok())
        return fields.failure();

    // The template's name is taken relative to the folder that holds the table.
    const fs::path templatePath = table.parent_path() / templateName;
    auto templateText = readWholeFile(templatePath);
    if (!templateText)
        return BuildError{file, "its template '" + templateName + "' cannot be read"};

    auto readValues = [&](const rapidjson::Value& object, const std::string& where,
                          TemplateValues& values) -> Failure {
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            if (!it->value.IsString())
                return BuildError{file, "'" + where + "." + it->name.GetString() + "' must be a string"};
            // Assignment overwrites, which is how a frame wins over the defaults: a default color
            // of "red" followed by the frame's "blue" leaves "blue".
            values[it->name.GetString()] = it->value.GetString();
        }
        return std::nullopt;
    };
    TemplateValues base;
    if (defaults) {
        if (auto failure = readValues(*defaults, "defaults", base))
            return failure;
    }
    for (auto it = entries->MemberBegin(); it != entries->MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        if (!it->value.IsObject())
            return BuildError{file, "'frames." + name + "' must be an object of template values"};
        // A fresh copy for each frame keeps one frame's values from leaking into the next.
        TemplateValues values = base;
        if (auto failure = readValues(it->value, "frames." + name, values))
            return failure;
        auto svg = fillTemplate(*templateText, values, templatePath.string(), "frame '" + name + "'");
        if (!svg)
            return svg.error();
        auto image = renderSvg(*svg, templatePath);
        if (!image)
            return BuildError{file, "frame '" + name + "': " + image.error().reason};
        // The name is used just as the table gives it, without the subfolder prefix that plain SVG
        // frames get.
        frames.push_back({name, std::move(*image)});
    }
    return std::nullopt;
}

} // namespace

Result<std::vector<SheetFrame>> loadSheetFrames(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return BuildError{folder.string(), "is not a folder"};
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the order of frames, and which
    // error comes first, repeatable.
    std::sort(files.begin(), files.end());

    std::vector<SheetFrame> frames;
    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        if (endsWith(name, ".svgt"))
            continue; // drawn through a frame table
        if (endsWith(name, kFrameTableSuffix)) {
            if (auto failure = loadFrameTable(path, frames))
                return *failure;
            continue;
        }
        // Any other file stops the build instead of being passed over, so a stray file in the
        // folder is noticed.
        if (path.extension() != ".svg")
            return BuildError{path.string(), "is neither an SVG frame, a frame table nor a template"};
        auto image = renderSvgFile(path);
        if (!image)
            return image.error();
        std::string frameName = fs::relative(path, folder).generic_string();
        // The extension test above guarantees that the last four characters are ".svg", so
        // "gems/red.svg" becomes "gems/red.png".
        frameName.replace(frameName.size() - 4, 4, ".png");
        frames.push_back({frameName, std::move(*image)});
    }
    return frames;
}

} // namespace assetc
