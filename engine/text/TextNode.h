// TextNode: what the engine's three kinds of text share: the string, and the program and
// blend they draw their quads with (so a disabled button can grey its caption). Label
// paints a system font; LabelBMFont and LabelAtlas (through GlyphLabel) place glyphs of
// a font image. Code that only sets a number or a caption can hold any of them as this.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/RefPtr.h"
#include "render/ProgramHolder.h"
#include "render/ShaderProgram.h"
#include "scene/Node.h"

namespace k2d {

class TextNode : public Node, public ProgramHolder {
public:
    virtual void setString(const std::string& text) = 0;
    [[nodiscard]] const std::string& getString() const { return text_; }

    void setProgram(ShaderProgram* program) override { program_ = program; }
    [[nodiscard]] ShaderProgram* getProgram() const override { return program_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }

protected:
    TextNode() = default;
    // The vertex colour of the quads: the displayed colour and opacity, premultiplied
    // like the textures.
    [[nodiscard]] Color4B quadColor() const;

    std::string text_;
    RefPtr<ShaderProgram> program_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace k2d
