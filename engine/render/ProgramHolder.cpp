/*
 * Finds the holder side of a node by dynamic_cast, so a null node gives false.
 */
#include "render/ProgramHolder.h"

#include "scene/Node.h"

namespace k2d {

bool ProgramHolder::setProgramOf(Node* node, ShaderProgram* program)
{
    auto* holder = dynamic_cast<ProgramHolder*>(node);
    if (holder) {
        holder->setProgram(program);
    }
    return holder != nullptr;
}

} // namespace k2d
