/*
 * Puts an image's pixels on a shared page or in a GL texture of their own. init notes the device's
 * generation and leaves the upload to update, which also serves later replacements; the destructor
 * gives back either kind of storage.
 */
#include "render/Texture2D.h"

#include <GLES2/gl2.h>

#include "core/Log.h"
#include "core/RefPtr.h"
#include "render/GLDevice.h"
#include "render/Image.h"

namespace k2d {

Texture2D* Texture2D::create(const Image& image)
{
    return makeNode<Texture2D>(image);
}

bool Texture2D::init(const Image& image)
{
    GLDevice& device = GLDevice::instance();
    if (!device.hasContext() || image.empty()) {
        logWarn("Texture2D", "cannot make a texture %s", image.empty() ? "of an empty image" : "without GL");
        return false;
    }
    // Must come before update, which refuses when the generations differ.
    generation_ = device.generation();
    return update(image);
}

bool Texture2D::update(const Image& image)
{
    GLDevice& device = GLDevice::instance();
    // Nothing has changed yet at this point, so a refused update leaves the old pixels and size in
    // place.
    if (image.empty() || !device.hasContext() || device.generation() != generation_) {
        return false;
    }
    Image premultiplied;
    if (!image.premultiplied()) {
        premultiplied = image;
        premultiplied.premultiply();
    }
    const Image& pixels = image.premultiplied() ? image : premultiplied;
    TexturePages& pages = TexturePages::instance();
    // Also called for a texture that has no place yet, as on the first update.
    pages.release(pagePlace_);
    pagePlace_ = pages.place(pixels);
    width_ = image.width();
    height_ = image.height();
    if (pagePlace_.placed()) {
        // Its pixels live on the page alone.
        deleteOwnTexture();
        return true;
    }
    if (!ownName_) {
        glGenTextures(1, &ownName_);
        device.bindTexture(ownName_);
        // GL's default minifying filter needs mipmaps, which are not made here. GLES2 also
        // requires clamped edges for sides that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    device.bindTexture(ownName_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data().data());
    return true;
}

void Texture2D::deleteOwnTexture()
{
    GLDevice& device = GLDevice::instance();
    if (ownName_ && device.hasContext() && device.generation() == generation_) {
        // GL may give a deleted name to a later texture, so the device forgets it first.
        device.forgetTexture(ownName_);
        glDeleteTextures(1, &ownName_);
    }
    // Cleared even when nothing was deleted: a name from another generation must not be used
    // again.
    ownName_ = 0;
}

Texture2D::~Texture2D()
{
    TexturePages::instance().release(pagePlace_);
    deleteOwnTexture();
}

} // namespace k2d
