// LayoutParser: the JSON text of a `.csb` layout into a LayoutSpec.
//
// It sits between the bytes (the game's layout cache, or the asset compiler's reader)
// and the loader and checker. Shared pieces are merged in here: a node with "include"
// takes the root of the named file, the node's own keys override it and its children
// follow the piece's. A malformed file gives no LayoutSpec and one reason naming the file.
// The format is described in docs/formats.md, section "Layouts".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "layout/LayoutSpec.h"

namespace k2d {

// Reads a file that a layout includes; none when it cannot be read.
using LayoutFileReader = std::function<std::optional<std::string>(const std::string& name)>;

struct LayoutParseResult {
    std::shared_ptr<const LayoutSpec> spec; // null on failure
    std::string error;                      // "file: reason" on failure
};

LayoutParseResult parseLayout(std::string_view json, const std::string& fileName,
                              const LayoutFileReader& readFile);

} // namespace k2d
