// PNG and JPEG pictures, which downloaded packs bring as well as the package: the decode,
// then the premultiply and flip every texture upload makes.
#include "FuzzSupport.h"
#include "render/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    k2d::Image image;
    if (!image.decode(data, size, "fuzz.png"))
        return 0;
    if (image.data().size() != size_t(image.width()) * image.height() * 4)
        __builtin_trap();
    if (!image.premultiplied())
        image.premultiply();
    image.flipVertically();
    if (!image.empty())
        (void)image.pixel(image.width() - 1, image.height() - 1);
    return 0;
}
