/*
 * Groups helpers for text, node layout and widgets with two functions that carry raw bytes through
 * base64 text. The text helpers return new strings, except the printf one, which returns a pointer
 * into an autoreleased object. The node helpers change the nodes they are given and return early,
 * with nothing changed, when one of those is null. Where a helper resizes, moves or replaces a
 * node, it reads the old geometry first, so the order of reads and writes matters.
 */
#include "framework/helper/qvlib.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/Base64.h"
#include "core/Ref.h"
#include "render/ProgramHolder.h"
#include "render/ProgressTimer.h"
#include "render/ShaderCache.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "widgets/LoadingBar.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr size_t kFormatBufferSize = 102400;

// A text that the frame's pool lets go of, so that str_Format can hand out a pointer.
class FrameText : public Ref {
public:
    explicit FrameText(std::string text) : text_(std::move(text)) {}
    [[nodiscard]] const char* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};

} // namespace

namespace qvlib {

std::vector<std::string> str_Split(std::string text, const std::string& separator)
{
    if (separator.empty())
        return {text};
    // The extra separator lets the loop treat the last piece like the others: "a,b" becomes "a,b,"
    // and gives "a" and "b", while an empty text becomes "," and gives one empty piece.
    text += separator;
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from < text.size()) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos)
            break;
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    return pieces;
}

const char* str_Format(const char* fmt, ...)
{
    auto buffer = std::unique_ptr<char[]>(new (std::nothrow) char[kFormatBufferSize]);
    std::string text;
    if (buffer) {
        va_list args;
        va_start(args, fmt);
        const int written = std::vsnprintf(buffer.get(), kFormatBufferSize, fmt, args);
        va_end(args);
        // vsnprintf returns the length the whole text needs, so an overlong text still passes this
        // test and is kept as its first 102399 characters. An error is negative and leaves the
        // text empty.
        if (written > 0)
            text.assign(buffer.get());
    }
    auto* held = new FrameText(std::move(text));
    held->autorelease();
    return held->c_str();
}

std::string str_Fill(std::string_view text, std::string_view value)
{
    size_t at = text.find('%');
    // Passes over a "%" that starts no marker: in "50% off %d" the first one is skipped because a
    // space follows it.
    while (at != std::string_view::npos && at + 1 < text.size() && text[at + 1] != 'd' && text[at + 1] != 's')
        at = text.find('%', at + 1);
    if (at == std::string_view::npos || at + 1 >= text.size())
        return std::string(text);
    std::string filled(text.substr(0, at));
    // The loop ended with at + 1 inside the text, so at + 2 is at most its size, which substr
    // accepts. The inserted value is not searched, so a "%d" within it stays.
    filled.append(value).append(text.substr(at + 2));
    return filled;
}

std::string str_Fill(std::string_view text, int value)
{
    // The std::string converts to a string_view and so picks the other overload; this one does not
    // call itself.
    return str_Fill(text, std::to_string(value));
}

void setNodeGray(Node* node, bool gray, bool withChildren)
{
    if (!node)
        return;
    // Null is each node's own default program.
    ShaderProgram* program = gray ? ShaderCache::instance().get(BuiltinProgram::Grey) : nullptr;
    ProgramHolder::setProgramOf(node, program);
    if (!withChildren)
        return;
    for (const RefPtr<Node>& child : node->getChildren())
        ProgramHolder::setProgramOf(child.get(), program);
}

void adapterScaleXAndCenterXWithParent(Node* a, Node* b, float gap, float maxWidth)
{
    if (!a || !b)
        return;
    const float total =
        a->getContentSize().width * a->getScaleX() + b->getContentSize().width * b->getScaleX() + gap;
    if (total <= maxWidth)
        return;
    const float k = maxWidth / total;
    a->setScale(k);
    b->setScale(k);
    const float scaledGap = gap * k;
    const float parentWidth = a->getParent() ? a->getParent()->getContentSize().width : 0.f;
    const float aw = a->getContentSize().width * k;
    const float bw = b->getContentSize().width * k;
    // Each centre moves by half the other's width plus half the gap, and the last term turns a
    // centre into an anchor position. At scales of 1, widths 300 and 80, gap 20, maxWidth 200 and
    // a parent 400 wide, k is 0.5: the centres are 175 and 280, and the pair spans 100 to 300.
    a->setPositionX(parentWidth / 2 - bw / 2 - scaledGap / 2 + (a->getAnchorPoint().x - 0.5f) * aw);
    b->setPositionX(parentWidth / 2 + aw / 2 + scaledGap / 2 + (b->getAnchorPoint().x - 0.5f) * bw);
}

void adapterUnderlineBtnX(Node* button, Node* label, Node* underline, float keep)
{
    if (!button || !label || !underline)
        return;
    const float width = label->getContentSize().width;
    // Position and width are read before setContentSize replaces the width that the new position
    // is worked out from.
    const float oldX = button->getPositionX();
    const float oldWidth = button->getContentSize().width;
    const float anchorX = button->getAnchorPoint().x;
    button->setContentSize({width, button->getContentSize().height});
    // With an anchor of 0.5, x 100, a width going from 80 to 120 and keep 0, the result is 100 -
    // 40 + 60 = 120, so the left edge stays at 60.
    button->setPositionX(oldX + (keep - 0.5f) * oldWidth + (anchorX - keep) * width);
    label->setPositionX(width * label->getAnchorPoint().x);
    underline->setContentSize({width, underline->getContentSize().height});
    underline->setPositionX(width * underline->getAnchorPoint().x);
}

ProgressTimer* replaceBarToRadial(LoadingBar* bar)
{
    if (!bar || !bar->getParent())
        return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(bar->getRenderFile());
    if (!frame)
        return nullptr;
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
    if (!timer)
        return nullptr;
    timer->setType(ProgressTimer::Type::Radial);
    timer->setReverseDirection(true);
    timer->setAnchorPoint(bar->getAnchorPoint());
    timer->setPosition(bar->getPosition());
    timer->setPercentage(bar->getPercent());
    bar->getParent()->addChild(timer, bar->getLocalZOrder());
    // Removal comes last because the parent, the z-order and the timer's settings are all read
    // from the bar.
    bar->removeFromParent();
    return timer;
}

void setWidgetTouchEffect(Widget* widget, float delta)
{
    if (!widget)
        return;
    widget->setTouchEnabled(true);
    const float sx = widget->getScaleX();
    const float sy = widget->getScaleY();
    // The scales are captured by value and set outright, so repeated presses do not add up: 1.0
    // with a delta of -0.1 goes to 0.9 and back to 1.0.
    widget->addTouchEventListener([sx, sy, delta](Ref* sender, Widget::TouchEventType type) {
        auto* pressed = dynamic_cast<Widget*>(sender);
        if (!pressed)
            return;
        if (type == Widget::TouchEventType::Began)
            pressed->setScale(sx + delta, sy + delta);
        else if (type == Widget::TouchEventType::Ended || type == Widget::TouchEventType::Canceled)
            pressed->setScale(sx, sy);
    });
}

} // namespace qvlib

std::string kesuSaveData(const unsigned char* bytes, unsigned len)
{
    if (!bytes)
        return {};
    return k2d::base64::encode({bytes, len});
}

std::string kesuParseData(const std::string& text)
{
    const std::vector<uint8_t> bytes = k2d::base64::decode(text);
    // The length comes from the range, so zero bytes within the data are kept.
    return {bytes.begin(), bytes.end()};
}
