// PropertyList: the property-list XML that sprite sheets and particle files are
// written in, read into a small tree of values. Only what those files use is kept:
// dictionaries, arrays, strings, numbers and booleans (data and dates read as strings).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"

namespace k2d {

class PlistValue {
public:
    enum class Kind { None, Dict, Array, String, Number, Bool };
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    using Array = std::vector<PlistValue>;

    // Parses XML text; a malformed document gives a None value and `error` says why.
    static PlistValue parse(std::string_view xml, std::string& error);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool isDict() const { return kind_ == Kind::Dict; }
    // The member of a dictionary, or a shared None value.
    [[nodiscard]] const PlistValue& operator[](std::string_view key) const;
    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] const Dict& dict() const;
    [[nodiscard]] const Array& array() const;

    // Conversions that accept what hand-written files hold: numbers from strings and
    // back, booleans from <true/> or "true"/"1".
    [[nodiscard]] std::string asString(const std::string& fallback = {}) const;
    [[nodiscard]] float asFloat(float fallback = 0.f) const;
    [[nodiscard]] int asInt(int fallback = 0) const;
    [[nodiscard]] bool asBool(bool fallback = false) const;

private:
    friend struct PlistReader;
    Kind kind_ = Kind::None;
    std::string text_;
    double number_ = 0.0;
    bool boolean_ = false;
    std::shared_ptr<Dict> dict_;
    std::shared_ptr<Array> array_;
};

// The brace notation of sheets: "{x,y}" and "{{x,y},{w,h}}"; false when malformed.
bool parsePlistVec2(std::string_view text, Vec2& out);
bool parsePlistSize(std::string_view text, Size& out);
bool parsePlistRect(std::string_view text, Rect& out);

} // namespace k2d
