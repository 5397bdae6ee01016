// Sprite-sheet plists: the description registered against a small texture (the frame
// rectangles must stay on its page), its frames looked up, then the sheet dropped.
#include <string>

#include "FuzzGL.h"
#include "FuzzSupport.h"
#include "core/Ref.h"
#include "render/PropertyList.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

namespace {
const std::string kTexture = "fuzz.png";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    fuzz::setUpGL({kTexture});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string plist = fuzz::writeInput("sheet.plist", data, size);
    k2d::SpriteFrameCache& frames = k2d::SpriteFrameCache::getInstance();
    if (frames.addSpriteFramesWithFile(plist, kTexture)) {
        std::string error;
        const k2d::PlistValue description = k2d::PlistValue::parse(fuzz::text(data, size), error);
        (void)k2d::SpriteFrameCache::texturePathOf(plist, description);
        for (const auto& [name, entry] : description["frames"].dict()) {
            if (k2d::SpriteFrame* frame = frames.getSpriteFrameByName(name))
                (void)frame->getRect();
        }
        frames.removeSpriteFramesFromFile(plist);
    }
    frames.removeUnusedSpriteFrames();
    k2d::AutoreleasePool::current().drain();
    return 0;
}
