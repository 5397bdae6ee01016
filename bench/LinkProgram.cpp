/*
 * Builds a GL program from the vertex and fragment sources that the shader cache returns for the
 * given built-in, and leaves the caller owning the program name.
 */
#include "LinkProgram.h"

#include <GLES2/gl2.h>

#include <string_view>

#include "render/VertexTypes.h"

namespace bench {

namespace {

uint32_t compile(GLenum kind, std::string_view source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The explicit length is needed because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    return shader;
}

} // namespace

uint32_t linkProgram(k2d::BuiltinProgram which)
{
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, k2d::ShaderCache::vertexSource(which));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, k2d::ShaderCache::fragmentSource(which));
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, k2d::kAttribPosition, "a_position");
    glBindAttribLocation(program, k2d::kAttribColor, "a_color");
    glBindAttribLocation(program, k2d::kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

} // namespace bench
