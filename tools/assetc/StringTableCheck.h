// The string tables' build-time check: every table has exactly the reference table's keys,
// each once, and each text holds the same printf placeholders in the same order as the
// reference text, so a translation can neither show a raw key nor hand the code's
// argument to the wrong conversion. The language list may name only tables that exist.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assetc/BuildError.h"

namespace assetc {

// The table every other one is measured against, and whose keys every layout key must be in.
inline constexpr const char* kReferenceStringTable = "db/language/english.xml";

struct StringItem {
    std::string key;
    std::string value;
    int line = 0;
};

// The items of a table in file order. Every element under the root "string" must be an
// "item" with a "key" and a "value".
Result<std::vector<StringItem>> readStringTable(const std::filesystem::path& file);

// The printf conversions of a text in order, such as {"%d", "%s"}; "%%" is none.
std::vector<std::string> placeholders(std::string_view text);

// `table` against `reference`; a failure names the table and, for every fault, the key and
// what differs. The reference table checked against itself finds duplicates only.
Failure checkStringTable(const std::filesystem::path& table, const std::filesystem::path& reference);

// Every language the list takes names a table `<word>.xml` in `tableFolder`.
Failure checkLanguageList(std::string_view json, const std::filesystem::path& file,
                          const std::filesystem::path& tableFolder);

} // namespace assetc
