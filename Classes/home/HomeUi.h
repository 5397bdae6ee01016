// HomeUi: the few stateless node helpers that the hub's screens share: showing a node
// that may be missing, enabling a widget or greying a node out, putting a frame into a
// sprite or an image, fitting a text to a width, spacing its letters, and setting the
// text of a label of any kind. Each does nothing for a null node.
#pragma once

#include <string>

namespace k2d {
class Node;
}

namespace homeui {

void setShown(k2d::Node* node, bool shown);
// A widget's enabled state; a node that is no widget is left alone.
void setEnabled(k2d::Node* node, bool enabled);
// The grey program on the node alone, or its normal one back.
void setGray(k2d::Node* node, bool gray);
// A frame of a loaded sheet into a Sprite, an ImageView or a Button's normal look.
void setPicture(k2d::Node* node, const std::string& frame);
// Scales the node down uniformly when its width at its current X scale passes `width`.
void fitWidth(k2d::Node* node, float width);
// A Text, a TextBMFont or a Label.
void setText(k2d::Node* node, const std::string& text);
// Extra space after every character of a Text or a TextBMFont (negative draws them closer).
void setKerning(k2d::Node* node, float kerning);
// A Text whose lines wrap in its box: centred both ways in it.
void centreText(k2d::Node* node);

} // namespace homeui
