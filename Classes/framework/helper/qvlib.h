// qvlib: the game's small stateless helpers, shared by every screen: splitting and
// formatting text, filling a localised text's one argument, greying a node out, fitting
// two neighbours into a width, fitting a text button to its text, turning a loading bar
// into a radial timer, and the press effect of every wired layout widget. Below them, the
// two codec functions of the player store's string-valued saves.
//
// They sit between the game's screens and the engine's nodes and widgets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace k2d {
class LoadingBar;
class Node;
class ProgressTimer;
class Widget;
} // namespace k2d

namespace qvlib {

// The pieces between the separators, the text taken as if it ended with one more; empty
// pieces are kept. The separator must not be empty (an empty one gives the text whole).
std::vector<std::string> str_Split(std::string text, const std::string& separator);

// printf into a text that lives until the end of the frame; callers copy it before then.
// Formats are literals of the code, never texts from the string tables.
const char* str_Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A localised text with its one "%d" or "%s" (the first of either) replaced by the
// value; every other character, "%" included, stays as it is, so a table entry can never
// act as a format.
std::string str_Fill(std::string_view text, std::string_view value);
std::string str_Fill(std::string_view text, int value);

// The grey program on the node (and its direct children with `withChildren`), or the
// normal one back.
void setNodeGray(k2d::Node* node, bool gray, bool withChildren);

// a stands left of b; when their scaled widths and the gap pass maxWidth both shrink
// alike and the pair is centred in a's parent.
void adapterScaleXAndCenterXWithParent(k2d::Node* a, k2d::Node* b, float gap, float maxWidth);

// A text button as wide as its label, the underline below it as wide too; the point at
// fraction `keep` of the button's width stays in place (0 its left edge, 1 its right).
void adapterUnderlineBtnX(k2d::Node* button, k2d::Node* label, k2d::Node* underline, float keep);

// A radial, counter-clockwise timer of the bar's picture in the bar's place, showing its
// percentage; the bar leaves its parent. Null, with nothing changed, when the bar's
// picture is not a frame of a loaded sheet.
k2d::ProgressTimer* replaceBarToRadial(k2d::LoadingBar* bar);

// Touch on, and while a finger is down the widget's scales grow by delta (shrink when
// negative); on release or cancel they return to the scales it had now.
void setWidgetTouchEffect(k2d::Widget* widget, float delta);

} // namespace qvlib

// Base64 (RFC 4648, "=" padded) of raw bytes, and back; decoding stops at the first "="
// or at any character outside the alphabet, and a lone leftover character yields nothing.
std::string kesuSaveData(const unsigned char* bytes, unsigned len);
std::string kesuParseData(const std::string& text);
