/*
 * Draws a play screen's quads straight through GL ES 2, using textures, a program and two buffers
 * made once in the constructor. Each frame uploads all vertices again and issues two draws, the
 * first quad with the background texture and the rest with the sheet, so the background has to be
 * the first quad. A GL context must be current from construction to destruction.
 */
#include "BareLoop.h"

#include <GLES2/gl2.h>

#include "LinkProgram.h"
#include "core/Geometry.h"

namespace bench {

namespace {

uint32_t upload(const k2d::Image& image)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, and none are uploaded here. ES 2 also requires
    // clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data().data());
    return texture;
}

} // namespace

BareLoop::BareLoop(const PlayScreen& screen) : quads_(screen.quads)
{
    program_ = linkProgram(k2d::BuiltinProgram::PositionTextureColor);
    mvp_ = glGetUniformLocation(program_, "u_MVPMatrix");
    textures_[0] = upload(screen.backgroundImage);
    textures_[1] = upload(screen.sheetImage);

    std::vector<uint16_t> indices;
    for (size_t i = 0; i < quads_.size(); ++i) {
        // Quad 1 has vertices 4 to 7 and gives the triangles 4, 5, 6 and 7, 6, 5. Indices of 16
        // bits reach 65536 vertices, that is 16384 quads.
        const auto v = static_cast<uint16_t>(i * 4);
        indices.insert(indices.end(), {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                       static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 2),
                                       static_cast<uint16_t>(v + 1)});
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Only reserves the storage; frame fills it with the same number of bytes, as quads_ keeps its
    // size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(k2d::V2F_C4B_T2F_Quad)),
                 nullptr, GL_STREAM_DRAW);
}

BareLoop::~BareLoop()
{
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(2, textures_);
    glDeleteProgram(program_);
}

void BareLoop::frame()
{
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(program_);
    const k2d::Mat4 projection = k2d::Mat4::ortho(0.f, kDesignWidth, 0.f, kDesignHeight, -1024.f, 1024.f);
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, projection.m);
    glEnable(GL_BLEND);
    // A source factor of GL_ONE takes the colours as already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(quads_.size() * sizeof(k2d::V2F_C4B_T2F_Quad)), quads_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(k2d::V2F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // While a vertex buffer is bound the last argument is a byte offset into it: position at 0,
    // colour after two floats at 8, texture coordinates after four colour bytes at 12. The
    // locations 0 to 2 have to agree with those the linked program uses.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glBindTexture(GL_TEXTURE_2D, textures_[0]);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindTexture(GL_TEXTURE_2D, textures_[1]);
    // Starts 6 indices, or 12 bytes, into the index buffer, past the background quad. Ten quads
    // leave 9 * 6 = 54 indices to draw.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((quads_.size() - 1) * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(6 * sizeof(uint16_t)));
}

} // namespace bench
