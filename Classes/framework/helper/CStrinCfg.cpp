/*
 * Fills a map from XML string tables and answers lookups out of it. getLocalString goes through
 * the one shared instance, so a table loaded there shows from the next lookup on.
 */
#include "framework/helper/CStrinCfg.h"

#include <tinyxml2.h>

#include "core/Log.h"
#include "storage/FileUtils.h"

using namespace k2d;

namespace {
constexpr const char* kLogTag = "CStrinCfg";
} // namespace

void CStrinCfg::loadString(const std::string& path)
{
    if (path.empty())
        return;
    // Recorded before the file is checked, so getFileName gives the last non-empty path asked for,
    // even when nothing was loaded from it.
    mFileName = path;
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path))
        return;
    const std::string text = files.getStringFromFile(path);
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        logWarn(kLogTag, "%s is not a string table: %s", path.c_str(), doc.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* table = doc.FirstChildElement("string");
    if (!table)
        return;
    // From the first item on, every sibling element counts, whatever its name.
    for (const tinyxml2::XMLElement* item = table->FirstChildElement("item"); item;
         item = item->NextSiblingElement()) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (key && value)
            mStrings[key] = value;
    }
}

const char* CStrinCfg::operator[](const char* key) const
{
    if (!key)
        return "";
    // The map's transparent std::less<> lets the view be searched without building a std::string
    // for each lookup.
    const auto found = mStrings.find(std::string_view(key));
    return found == mStrings.end() ? key : found->second.c_str();
}

const char* getLocalString(const char* key)
{
    return (*CSingleton<CStrinCfg>::getInstance())[key];
}
