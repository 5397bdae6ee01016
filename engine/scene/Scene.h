// Scene: the root of what the director shows. It spans the design size and places its
// children in design coordinates from the bottom-left corner.
#pragma once

#include "scene/Node.h"

namespace k2d {

class Scene : public Node {
public:
    static Scene* create();
    bool init();
    [[nodiscard]] std::string getDescription() const override { return "Scene"; }
};

} // namespace k2d
