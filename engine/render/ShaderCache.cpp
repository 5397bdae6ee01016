/*
 * Hands out shader programs from two stores: a fixed array for the built-ins, filled on demand,
 * and a map for programs added by name. A built-in request first compares the device's context
 * generation with the one remembered here and purges both stores if they differ, since GL names do
 * not outlive their context. It then compiles the pair of sources found in kBuiltins at the enum's
 * index. The source getters read the same table and need no context.
 */
#include "render/ShaderCache.h"

#include "core/Log.h"
#include "render/GLDevice.h"

namespace k2d {

namespace {

constexpr std::string_view kTexturedVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Has no texture coordinate, and its fragment partners declare no sampler, so
// ShaderProgram::usesTexture() is false for these programs.
constexpr std::string_view kColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

// All four channels are multiplied. With a premultiplied texture and a premultiplied vertex colour
// the product is premultiplied too, which is what the sprites' default blending expects.
constexpr std::string_view kTexturedFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

constexpr std::string_view kColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

// Luminance of premultiplied colour is the premultiplied luminance, so no division.
constexpr std::string_view kGreyFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    lowp vec4 c = v_color * texture2D(u_texture, v_texCoord);
    lowp float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// The comparison includes equality: with a threshold of 0 fully transparent fragments are dropped
// and any others kept. Discarded fragments do not touch the stencil buffer, so a mask can follow
// the picture's shape instead of its quad.
constexpr std::string_view kTexturedAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main()
{
    lowp vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue)
        discard;
    gl_FragColor = c;
}
)";

constexpr std::string_view kColorAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
uniform float u_alphaValue;
void main()
{
    if (v_color.a <= u_alphaValue)
        discard;
    gl_FragColor = v_color;
}
)";

struct BuiltinSources {
    std::string_view vertex;
    std::string_view fragment;
};

// Indexed by the value of BuiltinProgram, so the rows must stay in the order of the enum, and
// kBuiltinCount in the header must grow with them.
constexpr BuiltinSources kBuiltins[] = {
    {kTexturedVert, kTexturedFrag},          // PositionTextureColor
    {kColorVert, kColorFrag},                // PositionColor
    {kTexturedVert, kGreyFrag},              // Grey
    {kTexturedVert, kTexturedAlphaTestFrag}, // PositionTextureColorAlphaTest
    {kColorVert, kColorAlphaTestFrag},       // PositionColorAlphaTest
};

} // namespace

ShaderCache& ShaderCache::instance()
{
    // Lives until the process ends, so nothing destroyed at exit reaches a dead cache.
    static auto* cache = new ShaderCache();
    return *cache;
}

// The pointer is owned by the cache and may dangle after a purge unless the caller holds a
// reference of its own.
ShaderProgram* ShaderCache::get(BuiltinProgram which)
{
    GLDevice& device = GLDevice::instance();
    if (!device.hasContext()) {
        return nullptr;
    }
    // Runs before the slot is read, so a program of an earlier context is not returned. Programs
    // added by name are dropped as well and have to be added again.
    if (generation_ != device.generation()) {
        purge();
        generation_ = device.generation();
    }
    const auto index = static_cast<int>(which);
    RefPtr<ShaderProgram>& slot = builtins_[index];
    // A failed build leaves the slot empty, so the next request compiles and logs again.
    if (!slot) {
        slot = ShaderProgram::create(kBuiltins[index].vertex, kBuiltins[index].fragment);
        if (!slot) {
            logError("ShaderCache", "built-in program %d is unusable", index);
        }
    }
    return slot.get();
}

// The map's transparent comparator lets a string_view be looked up without building a string.
ShaderProgram* ShaderCache::get(std::string_view name) const
{
    const auto found = named_.find(name);
    return found == named_.end() ? nullptr : found->second.get();
}

// Replaces an earlier program of the same name and releases the cache's reference to it.
void ShaderCache::add(std::string_view name, ShaderProgram* program)
{
    named_[std::string(name)] = program;
}

void ShaderCache::purge()
{
    for (auto& slot : builtins_) {
        slot = nullptr;
    }
    named_.clear();
}

std::string_view ShaderCache::vertexSource(BuiltinProgram which)
{
    return kBuiltins[static_cast<int>(which)].vertex;
}

std::string_view ShaderCache::fragmentSource(BuiltinProgram which)
{
    return kBuiltins[static_cast<int>(which)].fragment;
}

} // namespace k2d
