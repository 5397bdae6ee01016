// StoredProperty: one persisted integer or flag of the engine's settings store, kept in
// memory and written under its fixed key. set writes only when the value changes, add and
// less always write, read loads the key with a default. The STORED_INT and STORED_FLAG
// lines give a class the named operations of the game's convention (getRotateNum,
// setRotateNum, addRotateNum, lessRotateNum, readRotateNum) over one such property; the
// _OPS forms take a specifier for them (virtual, or nothing).
#pragma once

#include <type_traits>

#include "storage/UserDefault.h"

template <typename T>
class StoredProperty {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool>);

public:
    explicit StoredProperty(const char* key) : key_(key) {}

    [[nodiscard]] T get() const { return value_; }
    void set(T value)
    {
        if (value == value_)
            return;
        value_ = value;
        write();
    }
    void add(int n) requires std::is_same_v<T, int>
    {
        value_ += n;
        write();
    }
    void less() requires std::is_same_v<T, int>
    {
        --value_;
        write();
    }
    T read(T fallback)
    {
        k2d::UserDefault& store = k2d::UserDefault::getInstance();
        if constexpr (std::is_same_v<T, int>)
            value_ = store.getIntegerForKey(key_, fallback);
        else
            value_ = store.getBoolForKey(key_, fallback);
        return value_;
    }
    // Sets and writes even when the value held is the same, so that a value only ever
    // assigned in memory reaches the store.
    void store(T value)
    {
        value_ = value;
        write();
    }
    [[nodiscard]] const char* key() const { return key_; }
    // Held in memory only, the store keeping what it had.
    void assign(T value) { value_ = value; }

private:
    void write()
    {
        k2d::UserDefault& store = k2d::UserDefault::getInstance();
        if constexpr (std::is_same_v<T, int>)
            store.setIntegerForKey(key_, value_);
        else
            store.setBoolForKey(key_, value_);
    }

    const char* key_;
    T value_{};
};

#define STORED_INT_OPS(spec, Name, member)                                                                   \
    spec int get##Name() const                                                                               \
    {                                                                                                        \
        return member.get();                                                                                 \
    }                                                                                                        \
    spec void set##Name(int value)                                                                           \
    {                                                                                                        \
        member.set(value);                                                                                   \
    }                                                                                                        \
    spec void add##Name(int n)                                                                               \
    {                                                                                                        \
        member.add(n);                                                                                       \
    }                                                                                                        \
    spec void less##Name()                                                                                   \
    {                                                                                                        \
        member.less();                                                                                       \
    }                                                                                                        \
    spec int read##Name(int fallback)                                                                        \
    {                                                                                                        \
        return member.read(fallback);                                                                        \
    }

#define STORED_FLAG_OPS(spec, Name, member)                                                                  \
    spec bool get##Name() const                                                                              \
    {                                                                                                        \
        return member.get();                                                                                 \
    }                                                                                                        \
    spec void set##Name(bool value)                                                                          \
    {                                                                                                        \
        member.set(value);                                                                                   \
    }                                                                                                        \
    spec bool read##Name(bool fallback)                                                                      \
    {                                                                                                        \
        return member.read(fallback);                                                                        \
    }

#define STORED_INT(Name, member) STORED_INT_OPS(, Name, member)
#define STORED_FLAG(Name, member) STORED_FLAG_OPS(, Name, member)
