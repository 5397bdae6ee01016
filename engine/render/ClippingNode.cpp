/*
 * Brackets the drawing of its children with render commands that set up, switch over and end a
 * stencil. The stencil node is held apart from the children, so this class passes on the scene's
 * enter and exit calls to it and visits it separately. Visiting queues begin, the stencil's own
 * drawing, the switch to content, the content and the end, in that order.
 */
#include "render/ClippingNode.h"

#include "render/Renderer.h"

namespace k2d {

ClippingNode* ClippingNode::create()
{
    return makeNode<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return makeNode<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    // Reads the inversion and threshold when the command runs, not when visit() queues it.
    begin_.func = [this](Renderer& renderer, const Mat4&, uint32_t) {
        renderer.beginStencil(inverted_, alphaThreshold_);
    };
    stencilDrawn_.func = [](Renderer& renderer, const Mat4&, uint32_t) { renderer.stencilDrawn(); };
    end_.func = [](Renderer& renderer, const Mat4&, uint32_t) { renderer.endStencil(); };
    return true;
}

ClippingNode::~ClippingNode()
{
    // Not being a child, the stencil gets its exit call from here if the node dies while it is
    // still running.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_.get()) {
        return;
    }
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    // A stencil set on a running node has missed both enter calls, so it gets them at once.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart()
{
    // The stencil leaves before the node, the reverse of entering.
    if (stencil_) {
        stencil_->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) {
        return;
    }
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // This path bypasses Node::visit, so it must update the transform, sort the children and split
    // them around draw() itself.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    begin_.init(modelViewTransform_, flags);
    renderer.addCommand(&begin_);
    stencil_->visit(renderer, modelViewTransform_, flags);
    stencilDrawn_.init(modelViewTransform_, flags);
    renderer.addCommand(&stencilDrawn_);

    sortAllChildren();
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on the sort: with z-orders -1, 0 and 2, the child at -1 goes behind the node's own
    // drawing and the others in front.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        children[i]->visit(renderer, modelViewTransform_, flags);
    }
    draw(renderer, modelViewTransform_, flags);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, modelViewTransform_, flags);
    }

    end_.init(modelViewTransform_, flags);
    renderer.addCommand(&end_);
}

} // namespace k2d
