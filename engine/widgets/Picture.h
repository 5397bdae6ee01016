// Picture: the image a widget shows (a button state, an image view, a panel's background,
// a bar's fill), made from a sheet frame or an image file and stretched to the widget's
// box, plain or nine-slice.
//
// It sits between the widgets and RENDER's sprites: every widget loads its pictures
// through here, so a missing frame is logged the same way everywhere and leaves the
// widget without that picture instead of failing.
#pragma once

#include <optional>
#include <string>

#include "render/ProgramHolder.h"
#include "scene/Node.h"
#include "widgets/Widget.h"

namespace k2d {

class Scale9Sprite;

class Picture : public Node, public ProgramHolder {
public:
    // Null, with one log line, when the frame or the file is missing.
    static Picture* create(const std::string& name, Widget::TextureResType type);
    bool init(const std::string& name, Widget::TextureResType type);

    [[nodiscard]] const std::string& getSource() const { return source_; }
    [[nodiscard]] Widget::TextureResType getSourceType() const { return sourceType_; }

    // The picture's own (untrimmed) size.
    [[nodiscard]] Size getNaturalSize() const { return naturalSize_; }
    // Nine-slice keeps the corners and stretches the centre given by the insets (in the
    // picture's pixels; the middle third each way when none are given).
    void setNineSlice(bool enabled, const std::optional<Rect>& insets);
    // Draws the picture over the owner's box from (0, 0) to `size`, centred on it so that
    // a zoom grows it about its middle.
    void fitTo(const Size& size);

    void setProgram(ShaderProgram* program) override;
    [[nodiscard]] ShaderProgram* getProgram() const override;

    // The sprite that draws, for a grey program or a blend.
    [[nodiscard]] Scale9Sprite* getRendererNode() const { return sprite_.get(); }

private:
    std::string source_;
    Widget::TextureResType sourceType_ = Widget::TextureResType::Local;
    Size naturalSize_;
    RefPtr<Scale9Sprite> sprite_;
};

} // namespace k2d
