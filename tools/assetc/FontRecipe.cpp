// Font recipe fields and their ranges.
#include "assetc/FontRecipe.h"

#include <algorithm>
#include <cstdint>

namespace assetc {

namespace {

std::string printableAscii()
{
    std::string chars;
    // Runs from 32 to 126, 95 characters with the space first; stopping at '~' keeps `c` within a
    // signed char.
    for (char c = ' '; c <= '~'; ++c)
        chars += c;
    return chars;
}

// Characters, not bytes: every byte but a continuation byte starts one.
size_t utf8Length(const std::string& text)
{
    // "é" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, so the length is 1.
    return size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

} // namespace

// Goes on reading after a field has failed, since the readers then return fallbacks; the check at
// the end turns the first recorded failure into the result. `json` must already be an object.
Result<FontRecipe> parseFontRecipe(const rapidjson::Value& json, const std::string& file)
{
    JsonFields fields(json, file);
    static constexpr const char* kKnown[] = {"family",   "weight",       "size",    "fill",    "fillBottom",
                                             "outline",  "outlineColor", "shadowX", "shadowY", "shadowColor",
                                             "tracking", "chars",        "drawAs",  nullptr};
    fields.rejectUnknown(kKnown);
    FontRecipe recipe;
    recipe.family = fields.requiredText("family");
    // A fallback is not range-checked, so 0 can stand for a recipe that gives no weight.
    recipe.weight = static_cast<int>(fields.number("weight", 0, 100, 1000));
    recipe.size = fields.requiredNumber("size", 4, 512);
    recipe.fillTop = fields.color("fill", recipe.fillTop);
    // Falls back to the colour just read, so a recipe with `fill` alone gets a flat fill; `fill`
    // must be read first.
    recipe.fillBottom = fields.color("fillBottom", recipe.fillTop);
    recipe.outline = fields.number("outline", 0, 0, 64);
    recipe.outlineColor = fields.color("outlineColor", recipe.outlineColor);
    recipe.shadowX = fields.number("shadowX", 0, -64, 64);
    recipe.shadowY = fields.number("shadowY", 0, -64, 64);
    recipe.shadowColor = fields.color("shadowColor", recipe.outlineColor);
    // With neither offset given the shadow becomes transparent, even if `shadowColor` is set. An
    // offset written out as 0 keeps the colour.
    if (!json.HasMember("shadowX") && !json.HasMember("shadowY"))
        recipe.shadowColor.a = 0;
    recipe.tracking = static_cast<int>(fields.number("tracking", 0, -64, 64));
    recipe.chars = fields.text("chars", printableAscii());
    if (fields.ok() && recipe.chars.empty())
        fields.fail("chars", "is empty");
    if (const rapidjson::Value* drawAs = fields.object("drawAs")) {
        for (const auto& member : drawAs->GetObject()) {
            const std::string character = member.name.GetString();
            const std::string field = fields.fieldName("drawAs") + "." + character;
            // `chars` must be read before this point, because a replacement is accepted only for a
            // character the font contains.
            if (utf8Length(character) != 1 || recipe.chars.find(character) == std::string::npos)
                fields.fail(field, "must name one character of 'chars'");
            else if (!member.value.IsString() || member.value.GetStringLength() == 0)
                fields.fail(field, "must be a text");
            else
                recipe.drawAs[character] = member.value.GetString();
        }
    }
    if (!fields.ok())
        return *fields.failure();
    return recipe;
}

Result<FontRecipe> readFontRecipe(const std::filesystem::path& file)
{
    auto document = parseJsonFile(file);
    if (!document)
        return document.error();
    return parseFontRecipe(*document, file.string());
}

} // namespace assetc
