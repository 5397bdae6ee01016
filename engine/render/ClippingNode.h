// ClippingNode: draws its children only where its stencil node draws (or, inverted,
// only where it does not). The stencil is any node tree — a DrawNode of rectangles and
// discs, a sprite — that is drawn into the stencil buffer only. With an alpha
// threshold below 1 only the stencil's pixels of greater alpha count, so a sprite's
// transparent surround does not clip. Clips nest: the content of an inner clip shows
// where all of them let it.
//
// Without a stencil it draws as a plain node.
#pragma once

#include "core/RefPtr.h"
#include "render/RenderCommand.h"
#include "scene/Node.h"

namespace k2d {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init();
    bool init(Node* stencil);

    [[nodiscard]] std::string getDescription() const override { return "ClippingNode"; }

    // The stencil enters and leaves the running scene with the clipping node.
    void setStencil(Node* stencil);
    [[nodiscard]] Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    [[nodiscard]] float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    [[nodiscard]] bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
    CustomCommand begin_;
    CustomCommand stencilDrawn_;
    CustomCommand end_;
};

} // namespace k2d
