// FuzzGL: an offscreen GL context for the targets whose readers end in textures (sheets,
// particles), and one small texture the inputs can name, so what follows the parse runs
// without any image file being read.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/GLWindow.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace fuzz {

inline constexpr int kTextureSide = 512;

// Registers the texture under each key; aborts when no context can be had, since a run
// without one would fuzz nothing past the parse.
inline void setUpGL(const std::vector<std::string>& textureKeys)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    k2d::WindowOptions options;
    options.width = kTextureSide;
    options.height = kTextureSide;
    options.resizable = false;
    // Never closed: the driver stays loaded, so what it keeps is not taken for a leak at exit.
    static k2d::GLWindow* const window = k2d::GLWindow::create(options).release();
    if (!window)
        std::abort();
    const k2d::Image image(kTextureSide, kTextureSide,
                           std::vector<uint8_t>(size_t{kTextureSide} * kTextureSide * 4, 0xFF), true);
    for (const std::string& key : textureKeys) {
        if (!k2d::TextureCache::getInstance().addImage(image, key))
            std::abort();
    }
}

} // namespace fuzz
