// SpriteFrameCache: sprite frames by name, loaded from sprite sheets (a property-list
// description beside its page image). Each sheet file carries a load count: every
// addSpriteFramesWithFile adds one, every removeSpriteFramesFromFile takes one away,
// and the sheet's frames leave the cache only when the count reaches zero. So a screen
// whose destructor runs after its successor loaded the same sheet does not take the
// frames away from under the successor.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/RefPtr.h"
#include "render/SpriteFrame.h"

namespace k2d {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Registers the sheet's frames (its image from the description's textureFileName,
    // next to the description, else the description's path ending in ".png"). A sheet
    // already loaded only counts one more load. False, with one log line, when the
    // description or its image cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath);
    // Loads the sheet when it is not loaded, without counting a load when it is: for
    // code that needs the frames present but does not own the sheet (layouts).
    bool ensureSpriteFramesWithFile(const std::string& plist);
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Takes one load away; at zero, drops the frames the sheet added (those another
    // sheet has since replaced stay).
    void removeSpriteFramesFromFile(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no sheet holds the name; nothing is logged, callers test for presence.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    // The image a sheet description names, as the texture cache keys it.
    [[nodiscard]] static std::string texturePathOf(const std::string& plist, const PlistValue& description);

private:
    SpriteFrameCache() = default;
    struct Sheet {
        int loads = 0;
        const Texture2D* texture = nullptr; // identity only: which frames are still this sheet's
        std::vector<std::string> frameNames;
    };
    bool load(const std::string& plist, const std::string* texturePath);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::map<std::string, Sheet, std::less<>> sheets_;
};

} // namespace k2d
