/*
 * Turns property-list sheets into named frames and counts the loads of each sheet. The loading
 * calls meet in load, which parses the description, gets the page image from the texture cache,
 * checks each entry against the page and puts the good ones in frames_. The record in sheets_
 * keeps the names a sheet added and the texture they came from, and removeSpriteFramesFromFile
 * works from that record once the count is used up. No lock guards the two maps, so calls belong
 * on one thread.
 */
#include "render/SpriteFrameCache.h"

#include "core/Log.h"
#include "render/AssetFile.h"
#include "render/PropertyList.h"
#include "render/TextureCache.h"

namespace k2d {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

std::string directoryOf(const std::string& path)
{
    // The slash stays in the result so that a file name can be appended directly: "ui/menu.plist"
    // gives "ui/", and "menu.plist" gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot counts only after the last slash, so "v1.2/menu" becomes "v1.2/menu.png" and is not
    // cut at the folder's dot.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// One frame entry in any of the usual sheet formats: 0 (plain numbers), 1 and 2
// ("frame", "offset", "rotated", "sourceSize") and 3 ("textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize").
bool readFrame(const PlistValue& entry, int format, Rect& rect, bool& rotated, Vec2& offset, Size& source)
{
    rotated = false;
    if (format == 0) {
        rect = {entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                entry["height"].asFloat()};
        offset = {entry["offsetX"].asFloat(), entry["offsetY"].asFloat()};
        source = {entry["originalWidth"].asFloat(), entry["originalHeight"].asFloat()};
        return rect.size.width > 0.f && rect.size.height > 0.f;
    }
    if (format == 3) {
        rotated = entry["textureRotated"].asBool();
        return parsePlistRect(entry["textureRect"].asString(), rect) &&
               parsePlistVec2(entry["spriteOffset"].asString("{0,0}"), offset) &&
               parsePlistSize(entry["spriteSourceSize"].asString(), source);
    }
    rotated = entry["rotated"].asBool();
    if (!parsePlistRect(entry["frame"].asString(), rect) ||
        !parsePlistVec2(entry["offset"].asString("{0,0}"), offset)) {
        return false;
    }
    // When sourceSize does not parse, the entry still counts, as an untrimmed picture. Format 3
    // instead refuses an entry whose spriteSourceSize does not parse.
    if (!parsePlistSize(entry["sourceSize"].asString(), source)) {
        source = rect.size;
    }
    return true;
}

// Whether a frame's stored region has a size and lies on its page; a rotated frame is
// stored turned, its width running down the page.
bool liesOnPage(const Rect& rect, bool rotated, const Texture2D& page)
{
    const Size stored = rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    // Touching the page's edge is allowed: a rotated 100 x 40 frame is stored 40 x 100, so on a
    // 128 x 128 page its x may reach 88 and its y 28.
    return stored.width > 0.f && stored.height > 0.f && rect.origin.x >= 0.f && rect.origin.y >= 0.f &&
           rect.origin.x + stored.width <= static_cast<float>(page.getPixelsWide()) &&
           rect.origin.y + stored.height <= static_cast<float>(page.getPixelsHigh());
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    // Lives until the process ends, so nothing destroyed at exit reaches a dead cache.
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

// The image name is taken relative to the description's folder: for "ui/menu.plist", the name
// "page.png" gives "ui/page.png". With neither name in the metadata the result is "ui/menu.png".
std::string SpriteFrameCache::texturePathOf(const std::string& plist, const PlistValue& description)
{
    const PlistValue& metadata = description["metadata"];
    std::string name = metadata["textureFileName"].asString();
    if (name.empty()) {
        name = metadata["realTextureFileName"].asString();
    }
    return name.empty() ? withPngExtension(plist) : directoryOf(plist) + name;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath)
{
    return load(plist, &texturePath);
}

// A sheet first loaded here starts with a count of one like any other, so it stays until a removal
// takes that one away.
bool SpriteFrameCache::ensureSpriteFramesWithFile(const std::string& plist)
{
    return isSpriteFramesWithFileLoaded(plist) || load(plist, nullptr);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return sheets_.find(plist) != sheets_.end();
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* texturePath)
{
    // Sheets are keyed by the description's path alone, so a repeat load returns before
    // texturePath is looked at and the frames keep the first load's page.
    if (const auto loaded = sheets_.find(plist); loaded != sheets_.end()) {
        ++loaded->second.loads;
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!readAssetFile(plist, bytes)) {
        logWarn(kTag, "missing sprite sheet %s", plist.c_str());
        return false;
    }
    std::string error;
    const PlistValue description =
        PlistValue::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!description.isDict() || !description["frames"].isDict()) {
        logWarn(kTag, "sprite sheet %s is malformed: %s", plist.c_str(),
                error.empty() ? "no frames" : error.c_str());
        return false;
    }
    const std::string imagePath = texturePath ? *texturePath : texturePathOf(plist, description);
    Texture2D* texture = TextureCache::getInstance().addImage(imagePath);
    if (!texture) {
        return false; // the texture cache has named the image and what is wrong with it
    }
    const int format = description["metadata"]["format"].asInt(2);
    Sheet sheet;
    sheet.loads = 1;
    sheet.texture = texture;
    for (const auto& [name, entry] : description["frames"].dict()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
        // A bad entry costs only itself: the sheet still loads and the call returns true, with
        // fewer frames than the description lists.
        if (!readFrame(entry, format, rect, rotated, offset, source)) {
            logWarn(kTag, "sprite sheet %s: frame %s is malformed", plist.c_str(), name.c_str());
            continue;
        }
        if (!liesOnPage(rect, rotated, *texture)) {
            logWarn(kTag, "sprite sheet %s: frame %s is empty or leaves its %dx%d page", plist.c_str(),
                    name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        // A name that is already present is taken over by the new frame. A sprite showing the old
        // frame keeps it through its own reference.
        frames_[name] = SpriteFrame::create(texture, rect, rotated, offset, source);
        sheet.frameNames.push_back(name);
    }
    // Recorded last, so a load that failed above leaves no record and the next call tries the
    // files again.
    sheets_[plist] = std::move(sheet);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const auto found = sheets_.find(plist);
    // The test itself takes the load away: from a count of 2 the first call leaves 1 and returns,
    // and the second reaches 0 and goes on to drop the frames.
    if (found == sheets_.end() || --found->second.loads > 0) {
        return;
    }
    // Only frames still of this sheet's texture: a later sheet may have taken a name over.
    for (const std::string& name : found->second.frameNames) {
        const auto frame = frames_.find(name);
        if (frame != frames_.end() && frame->second->getTexture() == found->second.texture) {
            frames_.erase(frame);
        }
    }
    sheets_.erase(found);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) {
        frames_[name] = frame;
    }
}

// The cache keeps its own reference and returns a plain pointer, so a caller that needs the frame
// past its removal must hold a RefPtr.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the map's own reference. A cached frame also holds its texture, so call
        // this before TextureCache::removeUnusedTextures, or the pages of idle frames still look
        // used.
        it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // The load counts go with the frames, so the next load of a sheet reads its description again.
    frames_.clear();
    sheets_.clear();
}

} // namespace k2d
