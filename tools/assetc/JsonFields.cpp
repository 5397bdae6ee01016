// JSON recipe fields with ranges and precise messages.
#include "assetc/JsonFields.h"

#include <cstdio>
#include <rapidjson/error/en.h>

#include "assetc/FileIo.h"

namespace assetc {

Result<rapidjson::Document> parseJson(std::string_view text, const std::string& file)
{
    rapidjson::Document document;
    // Recipes may contain comments. The iterative parser keeps its own stack, so deep nesting does
    // not use up the call stack.
    document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        const size_t offset = document.GetErrorOffset();
        int line = 1;
        for (size_t i = 0; i < offset && i < text.size(); ++i)
            line += text[i] == '\n';
        return BuildError{file, "is not valid JSON (line " + std::to_string(line) +
                                    "): " + rapidjson::GetParseError_En(document.GetParseError())};
    }
    // The field readers look up members, which RapidJSON allows only on an object.
    if (!document.IsObject())
        return BuildError{file, "must hold one JSON object"};
    return document;
}

Result<rapidjson::Document> parseJsonFile(const std::filesystem::path& file)
{
    auto text = readWholeFile(file);
    if (!text)
        return text.error();
    return parseJson(*text, file.string());
}

// Takes six or eight hex digits after the '#', in either case. "#ff8000" fills channels 255, 128
// and 0 and leaves alpha at 255, giving about {1, 0.502, 0, 1}.
std::optional<Rgba> parseColor(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        // Channel i is read from characters 1 + 2i and 2 + 2i; "80" gives 8, then 8 * 16 + 0 =
        // 128.
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = value;
    }
    return Rgba{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0};
}

JsonFields::JsonFields(const rapidjson::Value& object, std::string file, std::string where)
    : object_(object), file_(std::move(file)), where_(std::move(where))
{
}

// A nested reader puts its own path in front: `where_` "a" and key "b" give "a.b".
std::string JsonFields::fieldName(const char* key) const
{
    return where_.empty() ? std::string(key) : where_ + "." + key;
}

// Keeps only the first failure, so callers can go on reading fields and check once at the end.
void JsonFields::fail(const std::string& field, const std::string& reason)
{
    if (!failure_)
        failure_ = BuildError{file_, "'" + field + "' " + reason};
}

// A missing key returns `fallback` unchecked, even if it lies outside the range. A wrong type or
// an out-of-range value records a failure and returns it too. Both limits are themselves allowed.
double JsonFields::number(const char* key, double fallback, double low, double high)
{
    const auto it = object_.FindMember(key);
    if (it == object_.MemberEnd())
        return fallback;
    if (!it->value.IsNumber()) {
        fail(fieldName(key), "must be a number");
        return fallback;
    }
    const double value = it->value.GetDouble();
    if (value < low || value > high) {
        char range[96];
        std::snprintf(range, sizeof range, "is %g, outside %g to %g", value, low, high);
        fail(fieldName(key), range);
        return fallback;
    }
    return value;
}

double JsonFields::requiredNumber(const char* key, double low, double high)
{
    if (!object_.HasMember(key)) {
        fail(fieldName(key), "is missing");
        return low;
    }
    return number(key, low, low, high);
}

std::string JsonFields::text(const char* key, const std::string& fallback)
{
    const auto it = object_.FindMember(key);
    if (it == object_.MemberEnd())
        return fallback;
    if (!it->value.IsString()) {
        fail(fieldName(key), "must be a string");
        return fallback;
    }
    // The explicit length keeps a string that contains a zero character whole.
    return {it->value.GetString(), it->value.GetStringLength()};
}

std::string JsonFields::requiredText(const char* key)
{
    if (!object_.HasMember(key)) {
        fail(fieldName(key), "is missing");
        return {};
    }
    return text(key, {});
}

Rgba JsonFields::color(const char* key, Rgba fallback)
{
    if (!object_.HasMember(key))
        return fallback;
    // If the value is not a string, text() has already recorded that, and fail() keeps that
    // message over the colour one.
    const auto parsed = parseColor(text(key, ""));
    if (!parsed) {
        fail(fieldName(key), "must be a colour written #rrggbb or #rrggbbaa");
        return fallback;
    }
    return *parsed;
}

// Null means absent or of the wrong type, and only the second records a failure, so a caller can
// skip on null and rely on its final check. The pointer refers into the parsed JSON and must not
// outlive it.
const rapidjson::Value* JsonFields::object(const char* key)
{
    const auto it = object_.FindMember(key);
    if (it == object_.MemberEnd())
        return nullptr;
    if (!it->value.IsObject()) {
        fail(fieldName(key), "must be an object");
        return nullptr;
    }
    return &it->value;
}

const rapidjson::Value* JsonFields::array(const char* key)
{
    const auto it = object_.FindMember(key);
    if (it == object_.MemberEnd())
        return nullptr;
    if (!it->value.IsArray()) {
        fail(fieldName(key), "must be an array");
        return nullptr;
    }
    return &it->value;
}

// `known` must end with a null pointer, which is what stops the inner loop. Names are compared by
// content, and of several unknown ones only the first is reported.
void JsonFields::rejectUnknown(const char* const* known)
{
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it) {
        bool found = false;
        for (const char* const* k = known; *k && !found; ++k)
            found = it->name == *k;
        if (!found)
            fail(fieldName(it->name.GetString()), "is not a field of this recipe");
    }
}

} // namespace assetc
