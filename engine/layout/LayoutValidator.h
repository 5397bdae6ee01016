// LayoutValidator: the asset compiler's check that a `.csb` layout only names what the
// packaged tree holds.
//
// The compiler calls validateLayout for every layout it packages and fails the build on
// any problem; the engine never calls it at run time (the loader logs and carries on).
// It sits between the layout format (LayoutParser.h) and the compiler's view of the
// package, which it reaches only through the resolver below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/LayoutParser.h"

namespace k2d {

struct LayoutProblem {
    std::string file;   // the layout that has it
    std::string reason; // one sentence, naming the missing thing
};

// What the package holds. An empty function accepts everything of its kind.
struct LayoutResolver {
    LayoutFileReader readFile; // included layouts
    std::function<std::optional<std::vector<std::string>>(const std::string&)> sheetFrames; // none: no sheet
    std::function<bool(const std::string&)> hasFile;       // images, `.fnt` fonts, particle files
    std::function<bool(const std::string&)> hasFontFamily; // system fonts
    std::function<bool(const std::string&)> hasStringKey;  // keys of the string tables
};

std::vector<LayoutProblem> validateLayout(std::string_view json, const std::string& fileName,
                                          const LayoutResolver& resolver);

} // namespace k2d
