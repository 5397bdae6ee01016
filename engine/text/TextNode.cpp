/*
 * Scales a text's displayed colour by its opacity for its quads.
 */
#include "text/TextNode.h"

namespace k2d {

Color4B TextNode::quadColor() const
{
    const Color3B& c = getDisplayedColor();
    const unsigned a = getDisplayedOpacity();
    // Division rounds down: red 200 at opacity 128 gives 100.
    return {static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
            static_cast<uint8_t>(c.b * a / 255), static_cast<uint8_t>(a)};
}

} // namespace k2d
