/*
 * Counts a number in a text over time: update works out the number for the current fraction, and
 * setTextOf writes it to whichever kind of text the target is. The start, end and prefix are fixed
 * at set-up, so clone and reverse build a new action from them.
 */
#include "framework/ui/ActionTextFromTo.h"

#include <cmath>

#include "core/RefPtr.h"
#include "text/LabelAtlas.h"
#include "text/LabelBMFont.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

// A UI text, else a bitmap-font text (the widget or the bare label), else an atlas
// text; any other node, a system-font label among them, is left alone.
void setTextOf(Node* target, const std::string& text)
{
    // The target's type is tested anew at each step, and the first match takes the text.
    if (auto* widget = dynamic_cast<Text*>(target))
        widget->setString(text);
    else if (auto* font = dynamic_cast<TextBMFont*>(target))
        font->setString(text);
    else if (auto* bitmap = dynamic_cast<LabelBMFont*>(target))
        bitmap->setString(text);
    else if (auto* atlas = dynamic_cast<LabelAtlas*>(target))
        atlas->setString(text);
}

} // namespace

ActionTextFromTo* ActionTextFromTo::create(float duration, int from, int to, std::string prefix)
{
    return makeNode<ActionTextFromTo>(duration, from, to, std::move(prefix));
}

bool ActionTextFromTo::initWithDuration(float duration, int from, int to, std::string prefix)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    mFrom = from;
    mTo = to;
    mPrefix = std::move(prefix);
    return true;
}

Action* ActionTextFromTo::clone() const
{
    return create(getDuration(), mFrom, mTo, mPrefix);
}

Action* ActionTextFromTo::reverse() const
{
    return create(getDuration(), mTo, mFrom, mPrefix);
}

void ActionTextFromTo::update(float t)
{
    // floor rounds down where a bare cast would round toward zero: from 0 to -5 at t = 0.5 the
    // value -2.5 shows as -3, not -2.
    const auto value =
        static_cast<int>(std::floor(static_cast<float>(mFrom) + static_cast<float>(mTo - mFrom) * t));
    setTextOf(getTarget(), mPrefix + std::to_string(value));
}
