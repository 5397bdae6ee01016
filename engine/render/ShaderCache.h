// ShaderCache: the engine's built-in programs, made once per GL context, and any
// program the game registers under a name of its own.
//
// Sprites draw with PositionTextureColor; LayerColor and DrawNode with PositionColor;
// greyed-out nodes with Grey; a clipping node's stencil with the two alpha-test
// programs, which discard fragments whose alpha is not above the threshold.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/RefPtr.h"
#include "render/ShaderProgram.h"

namespace k2d {

enum class BuiltinProgram {
    PositionTextureColor,
    PositionColor,
    Grey,
    PositionTextureColorAlphaTest,
    PositionColorAlphaTest,
};

class ShaderCache {
public:
    static ShaderCache& instance();

    // Null only when there is no GL context or a built-in fails to compile (logged).
    ShaderProgram* get(BuiltinProgram which);
    // A program registered by name, or null.
    ShaderProgram* get(std::string_view name) const;
    void add(std::string_view name, ShaderProgram* program);

    // Drops every program; the built-ins are remade on next use (new context).
    void purge();

    // Sources of the built-ins, for a program of the game's own that varies one of them.
    static std::string_view vertexSource(BuiltinProgram which);
    static std::string_view fragmentSource(BuiltinProgram which);

private:
    ShaderCache() = default;
    static constexpr int kBuiltinCount = 5;
    RefPtr<ShaderProgram> builtins_[kBuiltinCount];
    uint32_t generation_ = 0;
    std::map<std::string, RefPtr<ShaderProgram>, std::less<>> named_;
};

} // namespace k2d
