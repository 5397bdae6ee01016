/*
 * Parses property-list XML into a tree of values and reads numbers out of brace notation.
 * PlistValue::parse checks the document and hands the first element inside plist to PlistReader,
 * which recurses through dicts and arrays. A non-empty error string is the failure signal at each
 * level, and any failure makes the whole result a default value. The accessors don't report
 * errors: a value of the wrong kind gives an empty container or the caller's fallback.
 */
#include "render/PropertyList.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace k2d {

namespace {

// One static value stands for everything absent, so operator[] can return a reference even when
// there is nothing to refer to.
const PlistValue& noneValue()
{
    static const PlistValue none;
    return none;
}

// Splits the numbers out of brace notation: "{{1,2},{3,4}}" gives 1, 2, 3, 4.
bool numbersIn(std::string_view text, float* out, size_t wanted)
{
    size_t found = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // Checked before writing, so a surplus number fails instead of running past the array:
        // "{1,2,3}" with two wanted stops at the 3.
        if (found == wanted) {
            return false;
        }
        std::string number;
        // A token runs up to the next brace or comma, spaces included, so "{1 2}" holds one token
        // and fails when two are wanted.
        while (i < text.size() && std::strchr("{},", text[i]) == nullptr) {
            number += text[i++];
        }
        char* end = nullptr;
        out[found++] = std::strtof(number.c_str(), &end);
        // strtof consumed nothing, as with "{a,2}".
        if (end == number.c_str()) {
            return false;
        }
    }
    return found == wanted;
}

} // namespace

// Callers must test the error after each nested read, since the returned value alone doesn't tell
// failure from success.
struct PlistReader {
    static PlistValue read(const tinyxml2::XMLElement* e, int depth, std::string& error)
    {
        PlistValue v;
        // Bounds the recursion, and so the stack, on deeply nested input; the top value is at
        // depth 0.
        if (depth > 64) {
            error = "nesting too deep";
            return v;
        }
        const std::string_view name = e->Name();
        if (name == "dict") {
            v.kind_ = PlistValue::Kind::Dict;
            // Held by shared pointer, so copies of a value share their entries.
            v.dict_ = std::make_shared<PlistValue::Dict>();
            // Keys and values are siblings, so they are walked in pairs.
            for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
                if (std::string_view(k->Name()) != "key") {
                    error = "a dict entry without its key";
                    return {};
                }
                const auto* value = k->NextSiblingElement();
                if (!value) {
                    error = std::string("no value for key ") + (k->GetText() ? k->GetText() : "");
                    return {};
                }
                // Storing by operator[] below means that the last of several equal keys wins.
                PlistValue member = read(value, depth + 1, error);
                if (!error.empty()) {
                    return {};
                }
                (*v.dict_)[k->GetText() ? k->GetText() : ""] = std::move(member);
                // Stands on the value, so the loop's own step lands on the next key.
                k = value;
            }
        } else if (name == "array") {
            v.kind_ = PlistValue::Kind::Array;
            v.array_ = std::make_shared<PlistValue::Array>();
            for (const auto* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
                v.array_->push_back(read(item, depth + 1, error));
                if (!error.empty()) {
                    return {};
                }
            }
        } else if (name == "string" || name == "data" || name == "date") {
            v.kind_ = PlistValue::Kind::String;
            // GetText is null for an empty element, which becomes an empty string; data stays as
            // its raw text, undecoded.
            v.text_ = e->GetText() ? e->GetText() : "";
        } else if (name == "real" || name == "integer") {
            v.kind_ = PlistValue::Kind::Number;
            const char* text = e->GetText() ? e->GetText() : "";
            char* end = nullptr;
            v.number_ = std::strtod(text, &end);
            // An empty number element ends here too, unlike an empty string element.
            if (end == text) {
                error = std::string("not a number: ") + text;
                return {};
            }
        } else if (name == "true" || name == "false") {
            v.kind_ = PlistValue::Kind::Bool;
            v.boolean_ = name == "true";
        } else {
            error = "unknown element <" + std::string(name) + ">";
        }
        return v;
    }
};

PlistValue PlistValue::parse(std::string_view xml, std::string& error)
{
    // The reader takes any non-empty error as a failure, so a message left from an earlier call
    // would reject a good document.
    error.clear();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = doc.ErrorStr() ? doc.ErrorStr() : "not XML";
        return {};
    }
    const auto* root = doc.FirstChildElement("plist");
    const auto* top = root ? root->FirstChildElement() : nullptr;
    if (!top) {
        error = "no <plist> with a value";
        return {};
    }
    PlistValue value = PlistReader::read(top, 0, error);
    return error.empty() ? value : PlistValue{};
}

const PlistValue& PlistValue::operator[](std::string_view key) const
{
    if (kind_ != Kind::Dict) {
        return noneValue();
    }
    const auto found = dict_->find(key);
    return found == dict_->end() ? noneValue() : found->second;
}

bool PlistValue::has(std::string_view key) const
{
    return kind_ == Kind::Dict && dict_->find(key) != dict_->end();
}

const PlistValue::Dict& PlistValue::dict() const
{
    // Lets callers loop over a value of another kind as over an empty one.
    static const Dict empty;
    return kind_ == Kind::Dict ? *dict_ : empty;
}

const PlistValue::Array& PlistValue::array() const
{
    static const Array empty;
    return kind_ == Kind::Array ? *array_ : empty;
}

std::string PlistValue::asString(const std::string& fallback) const
{
    switch (kind_) {
    case Kind::String:
        return text_;
    case Kind::Number: {
        char buffer[32];
        // to_chars writes the shortest text that reads back as the same double, 0.5 as "0.5", and
        // adds no terminator, so the end comes from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number_);
        return std::string(buffer, result.ptr);
    }
    case Kind::Bool:
        return boolean_ ? "true" : "false";
    default:
        return fallback;
    }
}

float PlistValue::asFloat(float fallback) const
{
    switch (kind_) {
    case Kind::Number:
        return static_cast<float>(number_);
    case Kind::Bool:
        return boolean_ ? 1.f : 0.f;
    case Kind::String: {
        char* end = nullptr;
        const float f = std::strtof(text_.c_str(), &end);
        // Leading numeric text is enough, so "12px" gives 12; only text that starts with no number
        // falls back.
        return end == text_.c_str() ? fallback : f;
    }
    default:
        return fallback;
    }
}

int PlistValue::asInt(int fallback) const
{
    // A value outside int's range, or not a number, is no int: casting it is undefined.
    constexpr float kIntLimit = 2147483648.f;
    const float value = asFloat(static_cast<float>(fallback));
    // The limit is 2 to the 31st, which a float holds exactly, hence the strict upper bound. NaN
    // fails both comparisons and gives the fallback; fractions are cut off, 1.9 to 1.
    return value >= -kIntLimit && value < kIntLimit ? static_cast<int>(value) : fallback;
}

bool PlistValue::asBool(bool fallback) const
{
    switch (kind_) {
    case Kind::Bool:
        return boolean_;
    case Kind::Number:
        return number_ != 0.0;
    case Kind::String:
        // Any other text, "yes" included, is false and does not give the fallback.
        return text_ == "true" || text_ == "1" || text_ == "YES";
    default:
        return fallback;
    }
}

bool parsePlistVec2(std::string_view text, Vec2& out)
{
    // Parsed into a local array first, so `out` is untouched when the text is malformed.
    float n[2];
    if (!numbersIn(text, n, 2)) {
        return false;
    }
    out = {n[0], n[1]};
    return true;
}

bool parsePlistSize(std::string_view text, Size& out)
{
    float n[2];
    if (!numbersIn(text, n, 2)) {
        return false;
    }
    out = {n[0], n[1]};
    return true;
}

bool parsePlistRect(std::string_view text, Rect& out)
{
    // Nested braces are flattened, so "{{1,2},{3,4}}" and "{1,2,3,4}" read the same.
    float n[4];
    if (!numbersIn(text, n, 4)) {
        return false;
    }
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

} // namespace k2d
