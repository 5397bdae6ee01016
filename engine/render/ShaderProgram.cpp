/*
 * Turns two GLSL sources into a linked program and sets its uniforms with as few GL calls as it
 * can. init() compiles, binds the attribute slots, links and looks up the uniform locations, in
 * that order. The setters then compare with the last value sent and go through use(), because
 * glUniform calls act on the current program. The context generation stored in init() lets the
 * destructor tell whether the GL name is still its own.
 */
#include "render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "core/Log.h"
#include "core/RefPtr.h"
#include "render/GLDevice.h"
#include "render/VertexTypes.h"

namespace k2d {

namespace {

constexpr const char* kTag = "ShaderProgram";

// Returns 0 on failure, which is never the name of a shader.
GLuint compile(GLenum kind, std::string_view source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null character.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logError(kTag, "%s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram* ShaderProgram::create(std::string_view vertexSource, std::string_view fragmentSource)
{
    return makeNode<ShaderProgram>(vertexSource, fragmentSource);
}

bool ShaderProgram::init(std::string_view vertexSource, std::string_view fragmentSource)
{
    if (!GLDevice::instance().hasContext()) {
        logError(kTag, "no GL context");
        return false;
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    // The fragment shader is tried only if the vertex shader compiled, so fs alone tells whether
    // both succeeded.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        return false;
    }
    program_ = glCreateProgram();
    // Stored before linking, so that after a failed link the destructor still recognises the
    // program as its own and deletes it.
    generation_ = GLDevice::instance().generation();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program_, kAttribPosition, "a_position");
    glBindAttribLocation(program_, kAttribColor, "a_color");
    glBindAttribLocation(program_, kAttribTexCoord, "a_texCoord");
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        logError(kTag, "program does not link: %s", log);
        return false;
    }
    // A uniform that the sources lack or do not use has location -1, which the setters take as
    // nothing to do.
    mvpUniform_ = glGetUniformLocation(program_, "u_MVPMatrix");
    textureUniform_ = glGetUniformLocation(program_, "u_texture");
    alphaUniform_ = glGetUniformLocation(program_, "u_alphaValue");
    use();
    if (textureUniform_ >= 0) {
        glUniform1i(textureUniform_, 0);
    }
    return true;
}

// After a context change the old number may belong to a different program, so nothing is deleted
// then. The device is told first because GL can give a deleted name to a later program.
ShaderProgram::~ShaderProgram()
{
    GLDevice& device = GLDevice::instance();
    if (program_ && device.hasContext() && device.generation() == generation_) {
        device.forgetProgram(program_);
        glDeleteProgram(program_);
    }
}

void ShaderProgram::use()
{
    GLDevice::instance().useProgram(program_);
}

// An unchanged matrix returns before use(), so callers cannot count on this to make the program
// current.
void ShaderProgram::setMVP(const Mat4& mvp)
{
    if (mvpUniform_ < 0 || (mvpKnown_ && mvp == mvp_)) {
        return;
    }
    mvp_ = mvp;
    // Without this flag, a first matrix equal to the initial mvp_ would never be sent.
    mvpKnown_ = true;
    use();
    glUniformMatrix4fv(mvpUniform_, 1, GL_FALSE, mvp.m);
}

void ShaderProgram::setAlphaValue(float threshold)
{
    // alpha_ starts at -1, outside the range of alpha, so the first threshold from 0 to 1 is sent.
    if (alphaUniform_ < 0 || threshold == alpha_) {
        return;
    }
    alpha_ = threshold;
    use();
    glUniform1f(alphaUniform_, threshold);
}

} // namespace k2d
