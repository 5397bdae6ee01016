// LabelWidget: the part that Text and TextBMFont share, a widget drawn by one label
// node. The label sits centred in the widget's box; while the widget takes the size of
// its text, the box follows the label, which is read again before each draw so a change
// made on the label directly is seen.
#pragma once

#include "widgets/Widget.h"

namespace k2d {

class LabelWidget : public Widget {
public:
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // Makes the label the one that draws; false for an absent label.
    bool attachLabel(Node* label);
    // Takes the label's size again (while the widget follows it) and centres the label.
    void relayout();

    [[nodiscard]] Size getVirtualRendererSize() const override;
    void onSizeChanged() override;

private:
    RefPtr<Node> label_;
};

} // namespace k2d
