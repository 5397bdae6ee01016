// Texture2D: one GL texture of premultiplied RGBA8 pixels with linear filtering and
// clamped edges (sheets are padded, so smooth scaling shows no seams). The texture
// cache (TextureCache.h) owns the textures loaded from files; sprites and frames hold
// references to them. A small texture has no GL texture of its own: its pixels sit on a
// shared page (TexturePages.h).
#pragma once

#include <cstdint>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/TexturePages.h"

namespace k2d {

class Image;

class Texture2D : public Ref {
public:
    // Uploads the image, premultiplying a straight-alpha copy first. Null without a GL
    // context or for an empty image.
    static Texture2D* create(const Image& image);

    bool init(const Image& image);
    // Replaces the pixels with an image of any size.
    bool update(const Image& image);

    // The GL texture that holds its pixels: its page's for a small one (whose texture
    // coordinates then map through getPagePlace), else its own.
    [[nodiscard]] uint32_t getName() const { return pagePlace_.placed() ? pagePlace_.page : ownName_; }
    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }
    [[nodiscard]] Size getContentSize() const
    {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    [[nodiscard]] bool hasPremultipliedAlpha() const { return true; }
    // Where a small texture sits on a shared page (TexturePages.h); unplaced for a large one.
    [[nodiscard]] const PagePlace& getPagePlace() const { return pagePlace_; }

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    void deleteOwnTexture();

    uint32_t ownName_ = 0;
    uint32_t generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    PagePlace pagePlace_;
};

} // namespace k2d
