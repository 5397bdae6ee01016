#include "storage/UserDefault.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>

#include "core/Log.h"
#include "storage/FileSystem.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "UserDefault";
constexpr std::string_view kHeader = "korvane-settings 1";
constexpr std::string_view kEnd = "end";
// The end line carries the CRC-32 of every byte before it, so that a byte flipped inside a value
// shows as damage rather than reading as another value. A bare "end" is a file of an older
// build, taken as it stands.
constexpr std::string_view kEndWithSum = "end crc32=";
constexpr const char* kAsideSuffix = ".damaged";
constexpr int kMaxAsideNames = 100;

std::unique_ptr<UserDefault>& instanceSlot()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// Keys and values are escaped so that any bytes survive one line each: backslash,
// line breaks and other control bytes, and "=" (which ends a key).
std::string escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (byte < 0x20 || byte == 0x7f || c == '=') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else
            out += c;
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else if (text[i] == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                 hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else
            return false;
    }
    return true;
}

// The whole text must be the number; anything else is "does not parse".
template <typename T>
bool parseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

template <typename T>
std::string formatNumber(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

uint32_t checksum(std::string_view bytes)
{
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
}

std::string endLine(std::string_view body)
{
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", checksum(body));
    return std::string(kEndWithSum) + hex;
}

// Parses the file's text into `values`; false when it is not a whole settings file.
bool parseSettings(std::string_view text, std::map<std::string, std::string, std::less<>>& values)
{
    const std::string_view whole = text;
    bool first = true;
    bool ended = false;
    while (!text.empty()) {
        const size_t cut = text.find('\n');
        if (cut == std::string_view::npos)
            return false; // every line ends with a break, the last one included
        const std::string_view line = text.substr(0, cut);
        text.remove_prefix(cut + 1);
        if (ended)
            return false;
        if (first) {
            if (line != kHeader)
                return false;
            first = false;
            continue;
        }
        if (line == kEnd || line.starts_with(kEndWithSum)) {
            const std::string_view body = whole.substr(0, static_cast<size_t>(line.data() - whole.data()));
            if (line != kEnd && line != endLine(body))
                return false;
            ended = true;
            continue;
        }
        const size_t equals = line.find('=');
        std::string key;
        std::string value;
        if (equals == std::string_view::npos || !unescape(line.substr(0, equals), key) || key.empty() ||
            !unescape(line.substr(equals + 1), value))
            return false;
        values[std::move(key)] = std::move(value);
    }
    return ended;
}

} // namespace

UserDefault& UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UserDefault(FileUtils::getInstance().getWritablePath() + kFileName));
        slot->load();
    }
    return *slot;
}

bool UserDefault::isWholeFile(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> values;
    return parseSettings(text, values);
}

void UserDefault::destroyInstance()
{
    instanceSlot().reset();
}

void UserDefault::flushIfDirty()
{
    if (UserDefault* store = instanceSlot().get(); store && store->changedSinceAttempt_)
        store->flush();
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

std::string UserDefault::lastGoodPath() const
{
    const size_t slash = path_.rfind('/');
    return (slash == std::string::npos ? std::string() : path_.substr(0, slash + 1)) + kLastGoodName;
}

UserDefault::~UserDefault()
{
    flush();
}

namespace {

bool readSettings(const std::string& path, std::map<std::string, std::string, std::less<>>& values)
{
    std::vector<uint8_t> bytes;
    if (FileSystem::readFile(path, bytes) &&
        parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), values))
        return true;
    values.clear();
    return false;
}

// Renames whatever stands at `path` to the first free name of `path`.damaged, .damaged.1,
// ...: a name where anything stands, a link or a folder too, is taken, so nothing is ever
// overwritten. The new name, or empty when none was free or the rename failed.
std::string setAsideUnderNewName(const std::string& path)
{
    for (int n = 0; n < kMaxAsideNames; ++n) {
        std::string aside = path + kAsideSuffix;
        if (n > 0)
            aside += "." + std::to_string(n);
        if (FileSystem::entryExists(aside))
            continue;
        return FileSystem::rename(path, aside) ? aside : std::string();
    }
    return {};
}

} // namespace

void UserDefault::load()
{
    // A folder in the file's place is damage as well: it is moved aside like a bad file.
    const bool present = FileSystem::isFile(path_) || FileSystem::isDirectory(path_);
    // A file that cannot even be read counts as damaged too: it is kept, not written over.
    if (present && readSettings(path_, values_))
        return;
    if (present)
        setAside();
    // No file, or a damaged one: the copy of the last write stands in, and the file is
    // written again from it.
    if (loadLastGood()) {
        logWarn(kLogTag, "settings read from their last good copy");
        markDirty();
    } else if (present) {
        logWarn(kLogTag, "no good copy of the settings; defaults apply");
    }
}

bool UserDefault::loadLastGood()
{
    const std::string lastGood = lastGoodPath();
    return FileSystem::isFile(lastGood) && readSettings(lastGood, values_);
}

void UserDefault::setAside()
{
    if (const std::string aside = setAsideUnderNewName(path_); !aside.empty()) {
        logWarn(kLogTag, "damaged settings file set aside as %s", aside.c_str());
        return;
    }
    canWrite_ = false;
    logError(kLogTag, "damaged settings file %s could not be set aside; defaults apply and nothing is saved",
             path_.c_str());
}

bool UserDefault::writeLastGood(const std::string& text)
{
    const std::string lastGood = lastGoodPath();
    // The rename of a whole-file write replaces a link, a pipe or any other file at the name
    // without following it; only a folder stands in its way. It is set aside like a damaged
    // file, so that it costs a single line and never keeps the store from its second copy.
    if (FileSystem::isRealDirectory(lastGood)) {
        if (const std::string aside = setAsideUnderNewName(lastGood); !aside.empty())
            logWarn(kLogTag, "a folder at the last good copy's name set aside as %s", aside.c_str());
    }
    return FileSystem::writeFileAtomic(lastGood, text.data(), text.size());
}

bool UserDefault::flush()
{
    changedSinceAttempt_ = false;
    if (!dirty_ || !canWrite_)
        return !dirty_;
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values_) {
        text += escape(key);
        text += '=';
        text += escape(value);
        text += '\n';
    }
    text += endLine(text);
    text += '\n';
    const size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0)
        FileSystem::createDirectories(path_.substr(0, slash));
    if (!saveFailure_.note(FileSystem::writeFileAtomic(path_, text.data(), text.size()), kLogTag,
                           "cannot write %s; settings stay in memory", path_.c_str()))
        return false;
    // The copy follows the file, so that at any moment one of the two is whole; a copy that
    // cannot be written leaves the file itself good.
    const bool copied = writeLastGood(text);
    if (!copied && !lastGoodFailing_)
        logWarn(kLogTag, "cannot write the last good copy of %s", path_.c_str());
    lastGoodFailing_ = !copied;
    dirty_ = false;
    return true;
}

const std::string* UserDefault::find(const char* key) const
{
    if (!key)
        return nullptr;
    const auto found = values_.find(std::string_view(key));
    return found == values_.end() ? nullptr : &found->second;
}

void UserDefault::store(const char* key, std::string value)
{
    if (!key || !*key)
        return;
    auto found = values_.find(std::string_view(key));
    if (found != values_.end() && found->second == value)
        return;
    if (found == values_.end())
        values_.emplace(key, std::move(value));
    else
        found->second = std::move(value);
    markDirty();
}

void UserDefault::markDirty()
{
    dirty_ = true;
    changedSinceAttempt_ = true;
}

bool UserDefault::hasKey(const char* key) const
{
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const char* key)
{
    const std::string* value = find(key);
    if (!value)
        return;
    values_.erase(values_.find(std::string_view(key)));
    markDirty();
}

bool UserDefault::getBoolForKey(const char* key, bool fallback) const
{
    const std::string* value = find(key);
    if (!value)
        return fallback;
    if (*value == "true")
        return true;
    if (*value == "false")
        return false;
    return fallback;
}

int UserDefault::getIntegerForKey(const char* key, int fallback) const
{
    const std::string* value = find(key);
    int number = 0;
    return value && parseNumber(*value, number) ? number : fallback;
}

float UserDefault::getFloatForKey(const char* key, float fallback) const
{
    const std::string* value = find(key);
    float number = 0.f;
    return value && parseNumber(*value, number) ? number : fallback;
}

double UserDefault::getDoubleForKey(const char* key, double fallback) const
{
    const std::string* value = find(key);
    double number = 0.0;
    return value && parseNumber(*value, number) ? number : fallback;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& fallback) const
{
    const std::string* value = find(key);
    return value ? *value : fallback;
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    store(key, formatNumber(value));
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    store(key, formatNumber(value));
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    store(key, formatNumber(value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    store(key, value);
}

} // namespace k2d
