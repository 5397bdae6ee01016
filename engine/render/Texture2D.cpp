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
    glGenTextures(1, &name_);
    generation_ = device.generation();
    device.bindTexture(name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return update(image);
}

bool Texture2D::update(const Image& image)
{
    if (!name_ || image.empty()) {
        return false;
    }
    const uint8_t* pixels = image.data().data();
    Image premultiplied;
    if (!image.premultiplied()) {
        premultiplied = image;
        premultiplied.premultiply();
        pixels = premultiplied.data().data();
    }
    GLDevice::instance().bindTexture(name_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    width_ = image.width();
    height_ = image.height();
    TexturePages& pages = TexturePages::instance();
    pages.release(pagePlace_);
    pagePlace_ = pages.place(pixels == image.data().data() ? image : premultiplied);
    return true;
}

Texture2D::~Texture2D()
{
    TexturePages::instance().release(pagePlace_);
    GLDevice& device = GLDevice::instance();
    if (name_ && device.hasContext() && device.generation() == generation_) {
        device.forgetTexture(name_);
        glDeleteTextures(1, &name_);
    }
}

} // namespace k2d
