// The harness of the render tests: one offscreen window with a GLES 2 context for the
// whole test program, a renderer, and helpers to draw a node tree and read its pixels
// back. Design units are framebuffer pixels; pixel rows are counted from the bottom,
// as the scene counts y.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Ref.h"
#include "desktop/GLWindow.h"
#include "render/FrameDrawer.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/Node.h"

namespace k2d::test {

inline constexpr int kFrameWidth = 256;
inline constexpr int kFrameHeight = 256;

struct GLHarness {
    std::unique_ptr<GLWindow> window;
    Renderer renderer;

    static GLHarness& get()
    {
        static GLHarness harness;
        return harness;
    }

private:
    GLHarness()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = kFrameWidth;
        options.height = kFrameHeight;
        options.resizable = false;
        window = GLWindow::create(options);
        if (window) {
            renderer.init();
        }
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GLHarness::get().window, nullptr) << "no GL context"; }
    void TearDown() override { AutoreleasePool::current().drain(); }

    Renderer& renderer() { return GLHarness::get().renderer; }

    // Draws the tree over the clear colour and reads the whole frame.
    Image draw(Node& root, Color4F clear = kClearColor)
    {
        drawFrame(renderer(), root, nullptr, kFrameWidth, kFrameHeight, clear);
        return renderer().readViewport();
    }
};

// The pixel at (x, y) in scene units, y up.
inline Color4B at(const Image& frame, int x, int y)
{
    return frame.pixel(x, frame.height() - 1 - y);
}

// A texture of one straight-alpha colour.
inline Texture2D* solidTexture(Color4B color, int width = 8, int height = 8)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return Texture2D::create(Image(width, height, std::move(pixels), false));
}

// Channels within `tolerance` of each other: GL rounds blends either way.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2)
{
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), want (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};

} // namespace k2d::test
