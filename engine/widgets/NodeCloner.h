// NodeCloner: how a widget copies a child that is not a widget (a sprite, a particle
// system, a plain node). The layout loader leaves one in the user object of every node it
// builds; a child without one is left out of a widget's clone.
#pragma once

#include "core/Ref.h"

namespace k2d {

class Node;

class NodeCloner : public Ref {
public:
    // A new node like `original`, without its children; null when it cannot be made.
    [[nodiscard]] virtual Node* cloneNode(const Node& original) const = 0;

protected:
    NodeCloner() = default;
};

} // namespace k2d
