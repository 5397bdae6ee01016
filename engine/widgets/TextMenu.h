// TextMenu: a column of tappable texts, each running its own action. Debug screens put
// one on top of a tab to reach internal switches; the items are system-font text widgets,
// named after their text so a test can tap them by path.
#pragma once

#include <functional>
#include <string>

#include "scene/Node.h"

namespace k2d {

class Text;

class TextMenu : public Node {
public:
    using Action = std::function<void()>;

    static TextMenu* create();

    // Adds one item below the others (call alignItemsVertically to place it). A failed
    // label gives a null item and nothing is added.
    Text* addItem(const std::string& text, const std::string& fontName, float fontSize, Action action);

    // Stacks the items top to bottom with `padding` between them, each centred on x = 0,
    // the whole column centred on the menu's own origin.
    void alignItemsVertically(float padding);
};

} // namespace k2d
