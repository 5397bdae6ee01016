// The string tables' build-time check, over tinyxml2 for the tables and rapidjson for the
// language list, read as strictly as the game reads them.
#include "assetc/StringTableCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include <rapidjson/document.h>
#include <tinyxml2.h>

namespace assetc {

namespace fs = std::filesystem;

namespace {

// Checks translated string tables against a reference table, and a language list against the
// tables on disk. A file that can't be read or has the wrong shape ends the check at once, while
// faults in the content are gathered and returned as a single error, so one run shows them all.
// Tables are read into items in file order, then indexed by key to compare both sides and the
// placeholders in their texts. A check that finds nothing returns an empty Failure.
constexpr const char* kRootElement = "string";
constexpr const char* kItemElement = "item";

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : separator) + part;
    return out;
}

std::string shownPlaceholders(const std::vector<std::string>& found)
{
    return found.empty() ? "none" : joined(found, " ");
}

// The map points into the given vector, which must outlive it and not grow meanwhile. For a
// repeated key emplace keeps the first item.
std::map<std::string, const StringItem*> byKey(const std::vector<StringItem>& items)
{
    std::map<std::string, const StringItem*> keys;
    for (const StringItem& item : items)
        keys.emplace(item.key, &item);
    return keys;
}

} // namespace

Result<std::vector<StringItem>> readStringTable(const fs::path& file)
{
    const std::string name = file.string();
    // The first argument turns on entity decoding, so "&amp;" in a key or value is read as "&".
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.LoadFile(name.c_str()) != tinyxml2::XML_SUCCESS)
        return BuildError{name, std::string("not a readable XML table: ") + document.ErrorStr()};
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string_view(root->Name()) != kRootElement)
        return BuildError{name, "the root element is not <string>"};
    std::vector<StringItem> items;
    // Visits elements of every name, not just items, so that a misspelt one is reported rather
    // than passed over. Comments and text between elements are skipped.
    for (const auto* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* key = element->Attribute("key");
        const char* value = element->Attribute("value");
        const std::string where = "line " + std::to_string(element->GetLineNum()) + ": ";
        if (std::string_view(element->Name()) != kItemElement)
            return BuildError{name, where + "<" + element->Name() + "> where an <item> belongs"};
        // A key must have text, but a value may be empty: value="" is accepted.
        if (!key || !*key || !value)
            return BuildError{name, where + "an <item> needs both \"key\" and \"value\""};
        // Key and value are copied into strings here, as the document that owns the characters
        // goes away on return.
        items.push_back({key, value, element->GetLineNum()});
    }
    return items;
}

// Returns each conversion exactly as written: "%-5.2f of %d%%" gives "%-5.2f" and "%d".
std::vector<std::string> placeholders(std::string_view text)
{
    // One printf conversion: flags, width, precision, length, then the conversion letter.
    static constexpr std::string_view kFlags = "-+ #0";
    static constexpr std::string_view kDigits = "0123456789";
    static constexpr std::string_view kLengths = "hljztL";
    static constexpr std::string_view kConversions = "diouxXeEfFgGaAcspn";
    std::vector<std::string> found;
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '%') {
            ++at; // a literal percent sign
            continue;
        }
        size_t end = text.find_first_not_of(kFlags, at + 1);
        // find_first_not_of gives npos when the text runs out, and a search starting from npos
        // gives npos again, so clamping here covers the flags step too.
        end = std::min(text.find_first_not_of(kDigits, end), text.size());
        if (end < text.size() && text[end] == '.')
            end = std::min(text.find_first_not_of(kDigits, end + 1), text.size());
        end = std::min(text.find_first_not_of(kLengths, end), text.size());
        // A percent sign with no conversion letter after it, as in "50%.", adds nothing, and the
        // search resumes just behind it. Since a space is a flag, "100% sure" does yield "% s"; a
        // literal sign before such a word has to be written "%%".
        if (end < text.size() && kConversions.find(text[end]) != std::string_view::npos) {
            found.emplace_back(text.substr(at, end + 1 - at));
            at = end;
        }
    }
    return found;
}

// Compares in three passes: repeated keys, keys missing from the table, then stray keys and
// differing placeholders.
Failure checkStringTable(const fs::path& table, const fs::path& reference)
{
    auto items = readStringTable(table);
    if (!items)
        return items.error();
    auto english = readStringTable(reference);
    if (!english)
        return english.error();

    std::vector<std::string> faults;
    std::map<std::string, int> firstLine;
    for (const StringItem& item : *items) {
        // emplace leaves an existing entry alone, so seen holds the line of the key's first use,
        // and each later repeat is reported against that line.
        const auto [seen, fresh] = firstLine.emplace(item.key, item.line);
        if (!fresh)
            faults.push_back("key '" + item.key + "' appears twice (lines " + std::to_string(seen->second) +
                             " and " + std::to_string(item.line) + ")");
    }
    const auto wanted = byKey(*english);
    const auto present = byKey(*items);
    for (const StringItem& item : *english) {
        if (!present.contains(item.key))
            faults.push_back("key '" + item.key + "' is missing");
    }
    // Each key comes up once, in sorted order. For a repeated key only the first item's text is
    // compared.
    for (const auto& [key, item] : present) {
        const auto found = wanted.find(key);
        if (found == wanted.end()) {
            faults.push_back("stray key '" + key + "' (line " + std::to_string(item->line) + ") is not in " +
                             reference.filename().string());
            continue;
        }
        const auto ours = placeholders(item->value);
        const auto theirs = placeholders(found->second->value);
        // Order and spelling both count: "%s %d" differs from "%d %s", and "%5d" from "%d".
        if (ours != theirs)
            faults.push_back("key '" + key + "' has placeholders " + shownPlaceholders(ours) +
                             " where English has " + shownPlaceholders(theirs));
    }
    if (faults.empty())
        return std::nullopt;
    return BuildError{table.string(), joined(faults, "; ")};
}

// Works on the text it is given; the file path serves only to name the list in errors.
Failure checkLanguageList(std::string_view json, const fs::path& file, const fs::path& tableFolder)
{
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    // The order matters: Empty may be asked only of an array.
    if (document.HasParseError() || !document.IsArray() || document.Empty())
        return BuildError{file.string(), "not a non-empty JSON array of languages"};
    std::vector<std::string> faults;
    std::set<std::string> words;
    for (const rapidjson::Value& entry : document.GetArray()) {
        // HasMember comes before each lookup, because rapidjson's operator[] requires the member
        // to exist.
        if (!entry.IsObject() || !entry.HasMember("type") || !entry["type"].IsString() ||
            !entry.HasMember("name") || !entry["name"].IsString()) {
            faults.push_back("an element lacks a string \"type\" or \"name\"");
            continue;
        }
        // An element the game skips needs no table.
        if (entry.HasMember("support") && !(entry["support"].IsBool() && entry["support"].GetBool()))
            continue;
        // Reached when "support" is absent or the boolean true. Any other value, even 1 or "true"
        // in quotes, has skipped the element.
        const std::string word = entry["type"].GetString();
        std::error_code ec;
        // With the error code, a path that can't be examined doesn't throw but counts as a missing
        // table.
        if (!fs::is_regular_file(tableFolder / (word + ".xml"), ec))
            faults.push_back("'" + word + "' has no table " + word + ".xml");
        if (!words.insert(word).second)
            faults.push_back("'" + word + "' is listed twice");
    }
    if (faults.empty())
        return std::nullopt;
    return BuildError{file.string(), joined(faults, "; ")};
}

} // namespace assetc
