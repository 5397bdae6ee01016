// One typed parameter of an SDK analytics or attribution event: an integer, a text, a
// flag or a double under a key. A kind outside the four is left out when the event is sent.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

struct EventParam {
    enum Kind : int32_t { Int = 0, Text = 1, Flag = 2, Double = 3 };

    int32_t kind = Int;
    std::string key;
    std::variant<int32_t, bool, double, std::string> value;

    static EventParam ofInt(std::string key, int32_t v) { return {Int, std::move(key), v}; }
    static EventParam ofText(std::string key, std::string v) { return {Text, std::move(key), std::move(v)}; }
    static EventParam ofFlag(std::string key, bool v) { return {Flag, std::move(key), v}; }
    static EventParam ofDouble(std::string key, double v) { return {Double, std::move(key), v}; }

    // The value as its kind says (a default when the storage holds another type).
    template <typename T>
    [[nodiscard]] T as() const
    {
        const T* held = std::get_if<T>(&value);
        return held ? *held : T();
    }
};

using AttrEventParam = EventParam;
using FirebaseEventParam = EventParam;
