// Art written once and drawn many ways: a template is SVG text with {{name}} holes that a
// frame table fills, so the seven jewels and their variants share one drawing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "assetc/BuildError.h"

namespace assetc {

using TemplateValues = std::map<std::string, std::string>;

// Every hole must have a value; `file` and `use` name the template and its user in errors.
Result<std::string> fillTemplate(std::string_view text, const TemplateValues& values, const std::string& file,
                                 const std::string& use);

} // namespace assetc
