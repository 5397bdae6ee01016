// Node paths: a node named by the "/"-joined names of the nodes on the way down from a
// root, as a screen's layout index names them ("root/btn_play"). Each step takes the first
// child of that name. The harness finds what it taps this way, and a failed lookup says
// where the way broke off, so a test that names a wrong node reads at once why.
#pragma once

#include <string>
#include <string_view>

namespace k2d {
class Node;
}

namespace korvane::test {

// The node at the path below root; root itself for an empty path; null when any step has
// no child of that name.
k2d::Node* findNode(k2d::Node* root, std::string_view path);

// Why findNode gives null: the first step that failed and the children that were there
// instead, e.g. "no 'btn_x' under 'root' (children: bg, btn_play, a Sprite)".
std::string describeMissing(k2d::Node* root, std::string_view path);

// The first visible node of that name at or below root, depth first; a hidden node's
// children are not searched. Null for a null root.
k2d::Node* findNamed(k2d::Node* root, const std::string& name);

} // namespace korvane::test
