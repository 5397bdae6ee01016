/*
 * Turns a path into a node, or into the reason there is none. Both go through walk(), which splits
 * the path and leaves each lookup to the function it is given, so the search and its explanation
 * break off at the same step. findNamed() is separate: it searches the whole visible tree for a
 * single name.
 */
#include "NodePath.h"

#include "scene/Node.h"

namespace korvane::test {

namespace {

// Calls step(node, name) for each name of the path in turn until it returns null.
template <typename Step>
k2d::Node* walk(k2d::Node* node, std::string_view path, Step step)
{
    while (node && !path.empty()) {
        // For "root/btn_play" the slash is at 4: the name is "root" and "btn_play" remains. The
        // last name has no slash, so the path becomes empty and the loop ends. A trailing slash
        // changes nothing, while a leading or doubled one yields an empty name, which both callers
        // treat as missing.
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        node = step(node, name);
    }
    return node;
}

std::string childList(const k2d::Node& node)
{
    if (node.getChildren().empty()) {
        return "no children";
    }
    std::string list = "children: ";
    for (size_t i = 0; i < node.getChildren().size(); ++i) {
        const k2d::Node& child = *node.getChildren()[i];
        list += i ? ", " : "";
        list += child.getName().empty() ? "a " + child.getDescription() : child.getName();
    }
    return list;
}

} // namespace

k2d::Node* findNode(k2d::Node* root, std::string_view path)
{
    return walk(root, path, [](k2d::Node* node, std::string_view name) {
        return name.empty() ? nullptr : node->getChildByName(std::string(name));
    });
}

std::string describeMissing(k2d::Node* root, std::string_view path)
{
    if (!root) {
        return "no root to look in";
    }
    std::string reason = "found";
    std::string walked;
    walk(root, path, [&](k2d::Node* node, std::string_view name) {
        k2d::Node* child = name.empty() ? nullptr : node->getChildByName(std::string(name));
        if (!child) {
            reason = "no '" + std::string(name) + "' under " +
                     (walked.empty() ? "the root" : "'" + walked + "'") + " (" + childList(*node) + ")";
        }
        // Extended after the reason is written, so the message names the parent that was searched
        // and not the missing child.
        walked += (walked.empty() ? "" : "/") + std::string(name);
        return child;
    });
    return reason;
}

k2d::Node* findNamed(k2d::Node* root, const std::string& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->getName() == name)
        return root;
    for (const auto& child : root->getChildren()) {
        if (k2d::Node* found = findNamed(child.get(), name))
            return found;
    }
    return nullptr;
}

} // namespace korvane::test
