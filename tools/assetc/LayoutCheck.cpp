// A LayoutResolver over the source tree and the package, and the validator's verdict.
#include "assetc/LayoutCheck.h"

#include <set>

#include "assetc/FileIo.h"
#include "assetc/Plist.h"
#include "assetc/TextSetter.h"
#include "layout/LayoutValidator.h"

namespace assetc {

namespace fs = std::filesystem;

namespace {

// Validates one layout by giving k2d::validateLayout a resolver whose callbacks answer its
// questions about names, then folds the problems it returns into a single failure. Files the
// layout asks to read come from the source root, while sheets, plain files and string keys are
// looked up under the package root. The callbacks capture checkLayout's locals by reference, so
// the resolver must not outlive that call.
std::optional<std::vector<std::string>> sheetFrames(const fs::path& packageRoot, const std::string& sheet)
{
    auto text = readWholeFile(packageRoot / sheet);
    if (!text)
        return std::nullopt;
    auto plist = parsePlist(*text, sheet);
    const Plist* frames = plist ? plist->find("frames") : nullptr;
    // An unreadable sheet, a failed parse and a missing "frames" dictionary all give nullopt,
    // while an empty dictionary gives an empty list, so the two cases stay distinct.
    if (!frames || !frames->isDict())
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& [name, value] : frames->dict())
        names.push_back(name);
    return names;
}

// The keys of the reference table; none while the package has no string tables yet.
std::optional<std::set<std::string>> stringKeys(const fs::path& packageRoot)
{
    const fs::path table = packageRoot / kReferenceStringTable;
    std::error_code ec;
    if (!fs::exists(table, ec))
        return std::nullopt;
    std::set<std::string> keys;
    // A table that exists but cannot be read yields an empty set, not nullopt, so the key check
    // stays on and finds no key.
    if (auto items = readStringTable(table)) {
        for (const StringItem& item : *items)
            keys.insert(item.key);
    }
    return keys;
}

} // namespace

Failure checkLayout(std::string_view json, const fs::path& file, const fs::path& sourceRoot,
                    const fs::path& packageRoot)
{
    const auto keys = stringKeys(packageRoot);
    k2d::LayoutResolver resolver;
    resolver.readFile = [&](const std::string& name) -> std::optional<std::string> {
        auto text = readWholeFile(sourceRoot / name);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    };
    resolver.sheetFrames = [&](const std::string& sheet) { return sheetFrames(packageRoot, sheet); };
    resolver.hasFile = [&](const std::string& name) {
        std::error_code ec;
        return fs::is_regular_file(packageRoot / name, ec);
    };
    resolver.hasFontFamily = [](const std::string& family) { return TextSetter(family, 0, 24).installed(); };
    // Without a string table the callback stays unset, which differs from one that answers false
    // for every key.
    if (keys)
        resolver.hasStringKey = [&](const std::string& key) { return keys->contains(key); };

    const auto problems = k2d::validateLayout(json, file.string(), resolver);
    if (problems.empty())
        return std::nullopt;
    // A parse failure comes as "file: reason"; the file is said once, in front.
    const std::string prefix = file.string() + ": ";
    std::string reason;
    for (const k2d::LayoutProblem& problem : problems) {
        // With file "a.json", the reason "a.json: bad value" is cut to "bad value"; reasons
        // without the prefix pass whole, and several are joined by "; ".
        const bool prefixed = problem.reason.compare(0, prefix.size(), prefix) == 0;
        reason += (reason.empty() ? "" : "; ") + problem.reason.substr(prefixed ? prefix.size() : 0);
    }
    return BuildError{file.string(), reason};
}

} // namespace assetc
