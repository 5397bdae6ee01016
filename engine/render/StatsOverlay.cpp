/*
 * Draws one line of statistics as plain coloured quads: a ground block, then one block for each
 * lit glyph pixel. Each call of queue formats the text, refills quads_ from the start and gives
 * the renderer the overlay's own command.
 */
#include "render/StatsOverlay.h"

#include <cstdio>
#include <cstring>

#include "render/Renderer.h"

namespace k2d {

namespace {

constexpr float kPixel = 4.f;   // one glyph pixel, in design units
// Three columns of glyph and one blank column between characters.
constexpr float kAdvance = 4.f; // glyph pixels from one character to the next
constexpr float kPadding = 2.f; // glyph pixels around the text
constexpr Color4B kInk{255, 255, 255, 255};
constexpr Color4B kGround{0, 0, 0, 160};

// 3 x 5 glyphs, one row per entry from the top, bit 2 the left column.
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'D', {6, 5, 5, 5, 6}},
    {'C', {7, 4, 4, 4, 7}}, {'Q', {7, 5, 5, 7, 1}}, {'M', {5, 7, 7, 5, 5}}, {'S', {7, 4, 7, 1, 7}},
};

const Glyph* glyphOf(char c)
{
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr;
}

} // namespace

void StatsOverlay::addBlock(float x, float y, float w, float h, Color4B color)
{
    // A full array drops further blocks, so an overlong text loses its end instead of writing past
    // quads_.
    if (count_ == kMaxQuads) {
        return;
    }
    V2F_C4B_T2F_Quad& q = quads_[count_++];
    q.bl = {{x, y}, color, {}};
    q.br = {{x + w, y}, color, {}};
    q.tl = {{x, y + h}, color, {}};
    q.tr = {{x + w, y + h}, color, {}};
}

void StatsOverlay::queue(Renderer& renderer, const FrameStats& stats, Vec2 origin)
{
    char text[64];
    std::snprintf(text, sizeof text, "%u DC %u Q %.2f MS", stats.drawCalls, stats.quads, stats.cpuMs);
    const size_t length = std::strlen(text);
    count_ = 0;
    // For "12 DC 340 Q 1.25 MS", 19 characters, the width is (19 * 4 + 4) * 4 = 320 units and the
    // height (5 + 4) * 4 = 36.
    const float width = (static_cast<float>(length) * kAdvance + 2.f * kPadding) * kPixel;
    const float height = (5.f + 2.f * kPadding) * kPixel;
    // The ground goes in first so that the ink lies over it. Its colour is premultiplied to match
    // the blend function; the opaque ink needs no such step.
    addBlock(origin.x, origin.y, width, height,
             premultipliedColor({kGround.r, kGround.g, kGround.b}, kGround.a));
    for (size_t i = 0; i < length; ++i) {
        const Glyph* glyph = glyphOf(text[i]);
        // A space has no glyph but still takes its place, because the position comes from the
        // index i.
        if (!glyph) {
            continue;
        }
        const float left = origin.x + (kPadding + static_cast<float>(i) * kAdvance) * kPixel;
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (glyph->rows[row] & (4 >> col)) {
                    // Rows count down from the top while y grows upwards, hence 4 - row: the top
                    // row starts 24 units above the origin, the bottom row 8.
                    addBlock(left + static_cast<float>(col) * kPixel,
                             origin.y + (kPadding + static_cast<float>(4 - row)) * kPixel, kPixel, kPixel,
                             kInk);
                }
            }
        }
    }
    command_.init(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quads_.data(), count_, Mat4::identity());
    renderer.addCommand(&command_);
}

} // namespace k2d
