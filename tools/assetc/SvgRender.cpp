// librsvg and Cairo behind renderSvg.
#include "assetc/SvgRender.h"

#include <cairo.h>
#include <cmath>
#include <gio/gio.h>
#include <librsvg/rsvg.h>
#include <string>

#include "assetc/FileIo.h"

namespace assetc {

namespace {

// librsvg's messages end in a line break; the build log wants one line.
std::string messageOf(GError* error, const char* fallback)
{
    // Accepts a null error or a null message and uses the fallback for either.
    std::string text = error && error->message ? error->message : fallback;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Cairo keeps premultiplied ARGB in native-endian words; the package wants RGBA bytes.
void copyFromCairo(cairo_surface_t* surface, Image& image)
{
    // Cairo requires a flush before its pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so each is found by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width(); ++x) {
            // Shifting the whole word gives the same channels on either byte order: 0x80402010
            // becomes the bytes 40 20 10 80 in hex. Colours stay multiplied by alpha.
            const uint32_t argb = row[x];
            uint8_t* out = image.at(x, y);
            out[0] = static_cast<uint8_t>(argb >> 16);
            out[1] = static_cast<uint8_t>(argb >> 8);
            out[2] = static_cast<uint8_t>(argb);
            out[3] = static_cast<uint8_t>(argb >> 24);
        }
    }
}

} // namespace

// Draws the given text, not the file's content, so generated SVG can be rendered too. The path
// names the source in errors and is the base for relative references.
Result<Image> renderSvg(std::string_view svgText, const std::filesystem::path& file, double scale)
{
    const std::string name = file.string();
    if (svgText.empty())
        return BuildError{name, "is empty"};
    // The stream borrows the characters without copying them. That is enough because the handle is
    // loaded synchronously, while svgText is still valid.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(svgText.data(), static_cast<gssize>(svgText.size()), nullptr);
    GFile* base = g_file_new_for_path(std::filesystem::absolute(file).c_str());
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (!handle) {
        // The message is copied into the failure before the error that owns it is freed.
        BuildError failure{name, "is not valid SVG: " + messageOf(error, "unreadable")};
        g_clear_error(&error);
        return failure;
    }

    double width = 0, height = 0;
    // Fails when the size can't be told in pixels, as with percentages. From here on each early
    // return has to release the handle.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0) {
        g_object_unref(handle);
        return BuildError{name, "needs a width and a height in pixels on its <svg> element"};
    }
    // Rounds up so that a partly covered last column is kept, 50.5 becoming 51. The small
    // subtraction absorbs floating-point noise: 100 * 1.1 comes out slightly above 110 and would
    // otherwise give 111.
    const int pixelsWide = static_cast<int>(std::ceil(width * scale - 1e-6));
    const int pixelsHigh = static_cast<int>(std::ceil(height * scale - 1e-6));
    constexpr int kLargestSide = 8192;
    if (pixelsWide > kLargestSide || pixelsHigh > kLargestSide) {
        g_object_unref(handle);
        return BuildError{name, "is larger than 8192 pixels on a side"};
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh);
    cairo_t* cr = cairo_create(surface);
    // Uses the unrounded size, so the drawing keeps its exact scale and isn't stretched to fill
    // whole pixels.
    const RsvgRectangle viewport{0, 0, width * scale, height * scale};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);

    // A placeholder that both branches replace. Sharing one exit lets the surface be released in a
    // single place.
    Result<Image> result = BuildError{name, ""};
    if (!drawn) {
        result = BuildError{name, "cannot be drawn: " + messageOf(error, "unknown error")};
        g_clear_error(&error);
    } else {
        Image image(pixelsWide, pixelsHigh);
        copyFromCairo(surface, image);
        result = std::move(image);
    }
    // Must follow copyFromCairo, which reads the surface's own memory.
    cairo_surface_destroy(surface);
    return result;
}

// A read failure is passed on unchanged, before any drawing starts.
Result<Image> renderSvgFile(const std::filesystem::path& file, double scale)
{
    auto text = readWholeFile(file);
    if (!text)
        return text.error();
    return renderSvg(*text, file, scale);
}

} // namespace assetc
