/*
 * Turns a square's number and state into a frame name and looks it up in the shared cache, loading
 * nothing itself.
 */
#include "game/board/AppRes.h"

#include <cstdio>
#include <string>

#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace App_Res {
namespace {

constexpr int kUnderBase = 1000;
constexpr int kIceBase = 100;
constexpr int kFirstSpecialKind = 8;
constexpr int kStarFallback = 1;

// The pattern must hold exactly one %d, as the names below do.
SpriteFrame* frame(const char* pattern, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

} // namespace

SpriteFrame* cell_frame(int n, bool highlight)
{
    return frame(highlight ? "img/cells/v1/jewel_%d_2.png" : "img/cells/v1/jewel_%d.png", n);
}

// The offset keeps these apart from plain squares: 1 gives jewel_1001.png, and ice 2 below gives
// jewel_102.png.
SpriteFrame* cell_under_frame(int n)
{
    return frame("img/cells/v1/jewel_%d.png", n + kUnderBase);
}

SpriteFrame* cell_ice_frame(int n)
{
    return frame("img/cells/v1/jewel_%d.png", n + kIceBase);
}

// Kinds under 8 share one grey picture: 3 gives jewel_0_gray.png, while 11 gives
// jewel_11_gray.png.
SpriteFrame* cell_gray_frame(int n)
{
    return frame("img/cells/v1/jewel_%d_gray.png", n < kFirstSpecialKind ? 0 : n);
}

SpriteFrame* cell_back_frame(bool highlight)
{
    return SpriteFrameCache::getInstance().getSpriteFrameByName(highlight ? "img/cells/v1/jewel_di_2.png"
                                                                          : "img/cells/v1/jewel_di.png");
}

SpriteFrame* star_frame(int n)
{
    if (n == 4)
        n = kStarFallback;
    SpriteFrame* found = frame("img/cells/v1/stars_%d.png", n);
    // The result is still null if the fallback star is missing too.
    return found ? found : frame("img/cells/v1/stars_%d.png", kStarFallback);
}

SpriteFrame* cell_di_frame(int n, bool highlight)
{
    return frame(highlight ? "img/cells/v1/jewel_%d_di_2.png" : "img/cells/v1/jewel_%d_di.png", n);
}

} // namespace App_Res
