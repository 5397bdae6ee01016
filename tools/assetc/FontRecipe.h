// A bitmap-font recipe (`<name>.font.json`): the face, its pixel size, the fill (flat or a
// top-to-bottom gradient), the dark edge, the drop shadow, extra spacing and the characters,
// some of which may be drawn as another text (a "*" drawn as a multiplication sign).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "assetc/BuildError.h"
#include "assetc/JsonFields.h"

namespace assetc {

struct FontRecipe {
    std::string family = "Lato Black"; // a family, optionally with its weight ("Lato Black")
    int weight = 0;                    // 100 to 1000 overrides the weight in the name
    double size = 48;
    Rgba fillTop{1, 1, 1, 1};
    Rgba fillBottom{1, 1, 1, 1};
    double outline = 0;
    Rgba outlineColor{0, 0, 0, 1};
    double shadowX = 0;
    double shadowY = 0;
    Rgba shadowColor{0, 0, 0, 0};
    int tracking = 0;
    std::string chars; // UTF-8; printable ASCII when the recipe leaves it out
    // A character of `chars` (UTF-8) and the text its glyph shows in its place.
    std::map<std::string, std::string> drawAs;
};

Result<FontRecipe> readFontRecipe(const std::filesystem::path& file);
Result<FontRecipe> parseFontRecipe(const rapidjson::Value& json, const std::string& file);

} // namespace assetc
