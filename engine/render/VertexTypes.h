// The vertex records that the renderer, the drawable nodes and their custom commands
// share. A vertex is 20 bytes: position (two floats), colour (four bytes, read as
// normalised), texture coordinate (two floats), with no gaps, as GL reads it.
#pragma once

#include <cstddef>

#include "core/Color.h"
#include "core/Geometry.h"

namespace k2d {

struct Tex2F {
    float u = 0.f;
    float v = 0.f;
    constexpr bool operator==(const Tex2F&) const = default;
};

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// One sprite quad, corners in the order the index buffer expects.
struct V2F_C4B_T2F_Quad {
    V2F_C4B_T2F bl;
    V2F_C4B_T2F br;
    V2F_C4B_T2F tl;
    V2F_C4B_T2F tr;
};

static_assert(sizeof(V2F_C4B_T2F) == 20);
static_assert(offsetof(V2F_C4B_T2F, colors) == 8);
static_assert(offsetof(V2F_C4B_T2F, texCoords) == 12);
static_assert(sizeof(V2F_C4B_T2F_Quad) == 80);

// The vertex colour of a node's displayed colour and opacity over premultiplied pixels.
constexpr Color4B premultipliedColor(Color3B color, uint8_t opacity)
{
    return {static_cast<uint8_t>(color.r * opacity / 255), static_cast<uint8_t>(color.g * opacity / 255),
            static_cast<uint8_t>(color.b * opacity / 255), opacity};
}

// One vertex colour on all four corners of a quad.
constexpr void setQuadColor(V2F_C4B_T2F_Quad& quad, Color4B color)
{
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;
}

// The fixed attribute slots every program binds, so one vertex layout serves them all.
enum VertexAttrib : unsigned { kAttribPosition = 0, kAttribColor = 1, kAttribTexCoord = 2 };

} // namespace k2d
