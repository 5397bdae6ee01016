// Property-list XML through tinyxml2: writing with stable key order, and reading back.
#include "assetc/Plist.h"

#include <cstdio>
#include <cstdlib>
#include <tinyxml2.h>

namespace assetc {

// Holds the property-list tree's lookups and its conversion to and from XML. Writing visits each
// node's variant with a ValueWriter, which appends to one shared string and recurses one level
// deeper for children; reading walks the elements recursively through readValue and passes the
// first error straight up. Dictionaries are vectors of pairs, so the order of keys survives both
// directions.
double Plist::number() const
{
    if (const auto* i = std::get_if<int64_t>(&value_))
        return static_cast<double>(*i);
    // Throws std::bad_variant_access when the value is neither an integer nor a real, so callers
    // test isNumber() first.
    return std::get<double>(value_);
}

const Plist* Plist::find(std::string_view key) const
{
    if (!isDict())
        return nullptr;
    // A linear scan in which the first match wins. The reader keeps duplicate keys as separate
    // entries, so a later duplicate is in the tree but is not found here.
    for (const auto& [k, v] : dict()) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// Works only on a dictionary; std::get throws on any other value. A replaced key keeps its
// position, and a new one goes to the end. The returned reference points into the vector, so
// adding another key may invalidate it.
Plist& Plist::set(std::string key, Plist value)
{
    auto& entries = std::get<Dict>(value_);
    for (auto& [k, v] : entries) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
    return entries.back().second;
}

namespace {

// Quotes can stay as they are because the text is written only between tags, not inside
// attributes.
std::string escapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One element a line, indented by depth, as hand-written property lists look.
struct ValueWriter {
    // A reference, so nested writers append to the same string in document order, while each has
    // its own depth.
    std::string& out;
    int depth;

    void indent() const { out.append(static_cast<size_t>(depth) * 2, ' '); }
    void leaf(const char* tag, const std::string& text) const
    {
        indent();
        out += std::string("<") + tag + ">" + escapeXml(text) + "</" + tag + ">\n";
    }
    void operator()(bool v) const
    {
        indent();
        out += v ? "<true/>\n" : "<false/>\n";
    }
    void operator()(int64_t v) const { leaf("integer", std::to_string(v)); }
    void operator()(double v) const
    {
        char text[32];
        // Nine significant digits: 0.1 is written as 0.1 and 1/3 as 0.333333333. 1.0 becomes "1"
        // but still reads back as a real, because the tag and not the text decides the type.
        std::snprintf(text, sizeof text, "%.9g", v);
        leaf("real", text);
    }
    void operator()(const std::string& v) const { leaf("string", v); }
    void operator()(const Plist::Array& items) const
    {
        indent();
        out += "<array>\n";
        for (const Plist& item : items)
            std::visit(ValueWriter{out, depth + 1}, item.variant());
        indent();
        out += "</array>\n";
    }
    void operator()(const Plist::Dict& entries) const
    {
        indent();
        out += "<dict>\n";
        for (const auto& [key, item] : entries) {
            // The key and its value are siblings at the same depth, one after the other, which is
            // the pairing readValue expects.
            ValueWriter{out, depth + 1}.leaf("key", key);
            std::visit(ValueWriter{out, depth + 1}, item.variant());
        }
        indent();
        out += "</dict>\n";
    }
};

Result<Plist> readValue(const tinyxml2::XMLElement* element, const std::string& file)
{
    const std::string tag = element->Name();
    // GetText returns null for an element without leading text, such as <string></string>, and
    // std::string must not be built from null.
    const char* text = element->GetText() ? element->GetText() : "";
    if (tag == "dict") {
        Plist::Dict entries;
        for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::string(child->Name()) != "key")
                return BuildError{file, "a <dict> holds <" + std::string(child->Name()) +
                                            "> where a <key> belongs"};
            const auto* valueElement = child->NextSiblingElement();
            const std::string key = child->GetText() ? child->GetText() : "";
            if (!valueElement)
                return BuildError{file, "key '" + key + "' has no value"};
            auto item = readValue(valueElement, file);
            if (!item)
                return item;
            entries.emplace_back(key, std::move(*item));
            // Moves on to the value so that the loop's own step lands on the next key. For key a,
            // integer 1, key b, the first pass consumes a and 1, and the second starts at b and
            // fails for want of a value.
            child = valueElement;
        }
        return Plist(std::move(entries));
    }
    if (tag == "array") {
        Plist::Array items;
        for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = readValue(child, file);
            if (!item)
                return item;
            items.push_back(std::move(*item));
        }
        return Plist(std::move(items));
    }
    // Dates and data are kept as their raw text, undecoded, and would be written back as <string>.
    if (tag == "string" || tag == "date" || tag == "data")
        return Plist(std::string(text));
    if (tag == "true" || tag == "false")
        return Plist(tag == "true");
    if (tag == "integer") {
        char* end = nullptr;
        const long long number = std::strtoll(text, &end, 10);
        // The first test catches text with no digits, including empty text; the second catches
        // leftovers, as in "12x".
        if (end == text || *end != '\0')
            return BuildError{file, "<integer> holds '" + std::string(text) + "', which is no whole number"};
        return Plist(static_cast<int64_t>(number));
    }
    if (tag == "real") {
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        if (end == text || *end != '\0')
            return BuildError{file, "<real> holds '" + std::string(text) + "', which is no number"};
        return Plist(number);
    }
    return BuildError{file, "unknown element <" + tag + ">"};
}

} // namespace

std::string writePlist(const Plist& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    // The top value starts at depth 0, level with the <plist> tag.
    std::visit(ValueWriter{out, 0}, root.variant());
    out += "</plist>\n";
    return out;
}

Result<Plist> parsePlist(std::string_view xml, const std::string& file)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return BuildError{file, std::string("is not valid XML: ") + document.ErrorStr()};
    const auto* root = document.RootElement();
    // Only the first element under <plist> is read as the value; any later siblings are ignored.
    if (!root || std::string(root->Name()) != "plist" || !root->FirstChildElement())
        return BuildError{file, "is not a property list (no <plist> with a value)"};
    return readValue(root->FirstChildElement(), file);
}

} // namespace assetc
