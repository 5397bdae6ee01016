/*
 * Draws one label in the middle of a widget and measures the widget by that label.
 */
#include "widgets/LabelWidget.h"

namespace k2d {

bool LabelWidget::attachLabel(Node* label)
{
    if (!label)
        return false;
    label_ = label;
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRenderer(label);
    ignoreContentAdaptWithSize(true);
    return true;
}

void LabelWidget::relayout()
{
    updateContentSizeFromRenderer();
    // Centres the label even when the box keeps its size.
    onSizeChanged();
}

Size LabelWidget::getVirtualRendererSize() const
{
    return label_ ? label_->getContentSize() : Size::ZERO;
}

void LabelWidget::onSizeChanged()
{
    if (!label_)
        return;
    const Size& size = getContentSize();
    label_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void LabelWidget::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // The sizes are compared before Widget::visit(), so the box and the label's position are
    // already right for the frame about to be drawn.
    if (label_ && isIgnoreContentAdaptWithSize() && !(label_->getContentSize() == getContentSize()))
        relayout();
    Widget::visit(renderer, parentTransform, parentFlags);
}

} // namespace k2d
