// Colours as the nodes keep them (bytes) and as the renderer blends them (floats).
#pragma once

#include <cstdint>

namespace k2d {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
};

// Defined after the struct because a constexpr member of the struct's own type cannot be
// initialised while that type is incomplete.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    constexpr bool operator==(const Color4F&) const = default;
    // Dividing by 255 maps a full byte to exactly 1; 166 becomes about 0.651. The colour channels
    // are not multiplied by alpha here.
    static constexpr Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
};

// Blend factors, as GL names them; premultiplied alpha is the default of every sprite.
struct BlendFunc {
    uint32_t src = 1;      // GL_ONE
    uint32_t dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
// 0x0302 is GL_SRC_ALPHA: the blend itself scales the source colour by alpha. Use it for pixels
// not yet multiplied by alpha; premultiplied ones would be scaled twice and come out too dark.
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
// The destination keeps its full weight, so the result can only get brighter, and drawing order
// among additive shapes hardly matters.
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
// Source times 1 plus destination times 0: the source replaces what was there, whatever its alpha.
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

} // namespace k2d
