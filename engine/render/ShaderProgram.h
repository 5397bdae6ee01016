// ShaderProgram: one linked GLSL ES program with the engine's fixed attribute slots
// (VertexTypes.h) and its three uniforms: the model-view-projection matrix, the texture
// unit and the alpha-test threshold. Uniform values are cached so that a batch that
// keeps its program sets nothing again.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace k2d {

class ShaderProgram : public Ref {
public:
    // Compiles and links; a compile or link error gives one log line and null.
    static ShaderProgram* create(std::string_view vertexSource, std::string_view fragmentSource);

    bool init(std::string_view vertexSource, std::string_view fragmentSource);

    void use();
    void setMVP(const Mat4& mvp);
    void setAlphaValue(float threshold);
    [[nodiscard]] uint32_t getName() const { return program_; }
    [[nodiscard]] bool usesTexture() const { return textureUniform_ >= 0; }

protected:
    ShaderProgram() = default;
    ~ShaderProgram() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    uint32_t program_ = 0;
    uint32_t generation_ = 0;
    int mvpUniform_ = -1;
    int textureUniform_ = -1;
    int alphaUniform_ = -1;
    Mat4 mvp_;
    bool mvpKnown_ = false;
    float alpha_ = -1.f;
};

} // namespace k2d
