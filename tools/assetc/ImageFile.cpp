// PNG and JPEG encoding through stb_image_write, decoding through stb_image.
#include "assetc/ImageFile.h"

#include <cstring>

#include "assetc/FileIo.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace assetc {

namespace {

// The encoder may hand over its output in several pieces, so each is added to the end of the
// string passed as `context`.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

// Encodes into memory first and leaves the disk to writeWholeFile, so a failed encoding touches no
// file.
Failure savePng(const Image& image, const std::filesystem::path& path)
{
    if (image.width() == 0 || image.height() == 0)
        return BuildError{path.string(), "has nothing to draw"};
    std::string bytes;
    // A global of the library, so the level stays set for later PNG writes too.
    stbi_write_png_compression_level = 9;
    // The last argument is the length of a row in bytes; rows are stored without padding.
    if (!stbi_write_png_to_func(appendBytes, &bytes, image.width(), image.height(), Image::kChannels,
                                image.pixels().data(), image.width() * Image::kChannels))
        return BuildError{path.string(), "PNG encoding failed"};
    return writeWholeFile(path, bytes);
}

Failure saveJpeg(const Image& image, const std::filesystem::path& path, int quality)
{
    if (image.width() == 0 || image.height() == 0)
        return BuildError{path.string(), "has nothing to draw"};
    // A picture without pixels would pass this test, which is why the size is checked before it.
    if (!image.fullyOpaque())
        return BuildError{path.string(),
                          "a JPEG holds no transparency: the picture must be opaque everywhere"};
    std::string bytes;
    if (!stbi_write_jpg_to_func(appendBytes, &bytes, image.width(), image.height(), Image::kChannels,
                                image.pixels().data(), quality))
        return BuildError{path.string(), "JPEG encoding failed"};
    return writeWholeFile(path, bytes);
}

Result<Image> loadPng(const std::filesystem::path& path)
{
    auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    int width = 0, height = 0, channels = 0;
    // Asking for four channels makes the decoder return width * height * 4 bytes whatever the PNG
    // stores, which matches the size of the Image buffer filled below.
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                              static_cast<int>(bytes->size()), &width, &height, &channels, Image::kChannels);
    if (!data)
        return BuildError{path.string(), std::string("not a PNG: ") + stbi_failure_reason()};
    Image image(width, height);
    std::memcpy(image.pixels().data(), data, image.pixels().size());
    // The decoder allocated this buffer, and it can be freed only after the copy.
    stbi_image_free(data);
    return image;
}

} // namespace assetc
