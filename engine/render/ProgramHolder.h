// ProgramHolder: what every node that draws textured quads offers so that it can be
// drawn with another shader program (the grey one, for a disabled look). Sprites,
// nine-slice sprites, progress timers and the text labels implement it; widgets pass
// it on to what they draw with. A null program means the default one.
#pragma once

namespace k2d {

class Node;
class ShaderProgram;

class ProgramHolder {
public:
    virtual ~ProgramHolder() = default;
    virtual void setProgram(ShaderProgram* program) = 0;
    [[nodiscard]] virtual ShaderProgram* getProgram() const = 0;

    // Gives `node` the program when it holds one; false for nodes that draw no quads.
    static bool setProgramOf(Node* node, ShaderProgram* program);
};

} // namespace k2d
