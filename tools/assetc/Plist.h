// Property lists, the XML form that sprite sheets and particle files use: a tree of
// dictionaries (keys kept in order), arrays, strings, integers, reals and booleans.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "assetc/BuildError.h"

namespace assetc {

class Plist {
public:
    using Array = std::vector<Plist>;
    using Dict = std::vector<std::pair<std::string, Plist>>;

    Plist() : value_(Dict{}) {}
    Plist(bool v) : value_(v) {}
    Plist(int v) : value_(static_cast<int64_t>(v)) {}
    Plist(int64_t v) : value_(v) {}
    Plist(double v) : value_(v) {}
    Plist(const char* v) : value_(std::string(v)) {}
    Plist(std::string v) : value_(std::move(v)) {}
    Plist(Array v) : value_(std::move(v)) {}
    Plist(Dict v) : value_(std::move(v)) {}

    [[nodiscard]] bool isDict() const { return std::holds_alternative<Dict>(value_); }
    [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(value_); }
    [[nodiscard]] bool isNumber() const
    {
        return std::holds_alternative<int64_t>(value_) || std::holds_alternative<double>(value_);
    }
    [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(value_); }
    [[nodiscard]] const Dict& dict() const { return std::get<Dict>(value_); }
    [[nodiscard]] const Array& array() const { return std::get<Array>(value_); }
    [[nodiscard]] const std::string& string() const { return std::get<std::string>(value_); }
    [[nodiscard]] bool boolean() const { return std::get<bool>(value_); }
    // Integers and reals both read as a number.
    [[nodiscard]] double number() const;

    // The value under `key` of a dictionary, null when absent or when this is no dictionary.
    [[nodiscard]] const Plist* find(std::string_view key) const;
    // Adds or replaces a key of a dictionary.
    Plist& set(std::string key, Plist value);

    bool operator==(const Plist&) const = default;

    using Variant = std::variant<bool, int64_t, double, std::string, Array, Dict>;
    [[nodiscard]] const Variant& variant() const { return value_; }

private:
    Variant value_;
};

std::string writePlist(const Plist& root);
// `file` names the source in errors.
Result<Plist> parsePlist(std::string_view xml, const std::string& file);

} // namespace assetc
