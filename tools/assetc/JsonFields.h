// Reading the JSON recipes (fonts, sounds, frame tables): each field is fetched with its
// range, and the first bad field is kept as the error, naming the file and the field.
#pragma once

#include <filesystem>
#include <string>

#include <rapidjson/document.h>

#include "assetc/BuildError.h"

namespace assetc {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

Result<rapidjson::Document> parseJsonFile(const std::filesystem::path& file);
Result<rapidjson::Document> parseJson(std::string_view text, const std::string& file);

class JsonFields {
public:
    // `where` is the path of `object` inside the document, for messages ("notes[2]").
    JsonFields(const rapidjson::Value& object, std::string file, std::string where = "");

    double number(const char* key, double fallback, double low, double high);
    double requiredNumber(const char* key, double low, double high);
    std::string text(const char* key, const std::string& fallback);
    std::string requiredText(const char* key);
    Rgba color(const char* key, Rgba fallback);
    // A member that must be an object or an array; null (and no error) when absent.
    const rapidjson::Value* object(const char* key);
    const rapidjson::Value* array(const char* key);
    // Names the first member that is not in `known` (a null-terminated list) as an error,
    // so a misspelt field is not silently ignored.
    void rejectUnknown(const char* const* known);

    void fail(const std::string& field, const std::string& reason);
    [[nodiscard]] bool ok() const { return !failure_; }
    [[nodiscard]] const Failure& failure() const { return failure_; }
    [[nodiscard]] std::string fieldName(const char* key) const;

private:
    const rapidjson::Value& object_;
    std::string file_;
    std::string where_;
    Failure failure_;
};

// "#rrggbb" or "#rrggbbaa"; nothing when malformed.
std::optional<Rgba> parseColor(const std::string& text);

} // namespace assetc
