// CStrinCfg: the string tables of the game, key to text, as the language manager loads
// them from "db/language/<word>.xml". A later table lays its texts over the earlier ones;
// nothing is ever removed, so a key that a language lacks keeps the text it had.
// getLocalString is what every screen and the layout binder ask.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/helper/CSingleton.h"

class CStrinCfg {
public:
    // Reads a table file; a missing or malformed file changes nothing. Items that lack a
    // key or a value are skipped.
    void loadString(const std::string& path);
    // The text of the key, or the key itself (the very pointer) when no table has it. The
    // text stays valid until a later table replaces the entry.
    const char* operator[](const char* key) const;

    [[nodiscard]] const std::string& getFileName() const { return mFileName; }

private:
    friend class CSingleton<CStrinCfg>;
    CStrinCfg() = default;

    std::string mFileName;
    std::map<std::string, std::string, std::less<>> mStrings;
};

// The key's text in the current language, or the key itself; null gives "".
const char* getLocalString(const char* key);
