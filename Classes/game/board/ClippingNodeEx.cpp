/*
 * Routes shapes, child nodes and opacity into one draw node that serves as the stencil, so
 * whatever is put there decides where the children show. The setHold calls empty the stencil
 * before drawing, the addHold calls add to what it holds. All of them use the draw node unchecked,
 * so init must have run first.
 */
#include "game/board/ClippingNodeEx.h"

#include "render/DrawNode.h"

using namespace k2d;

namespace {

constexpr float kAlphaThreshold = 0.5f;
constexpr float kStencilLine = 2.f;
constexpr int kDiscSegments = 48;
const Color4F kBlack{0.f, 0.f, 0.f, 1.f};

} // namespace

ClippingNodeEx* ClippingNodeEx::create()
{
    return makeNode<ClippingNodeEx>();
}

bool ClippingNodeEx::init()
{
    if (!ClippingNode::init())
        return false;
    initStencil();
    return true;
}

void ClippingNodeEx::initStencil()
{
    setAlphaThreshold(kAlphaThreshold);
    mStencilDraw = DrawNode::create(kStencilLine);
    setStencil(mStencilDraw);
}

void ClippingNodeEx::setHoldSize(const Size& size)
{
    clear();
    addHoldSize(Vec2(), size);
}

void ClippingNodeEx::addHoldSize(const Vec2& origin, const Size& size)
{
    mStencilDraw->drawSolidRect(origin, origin + Vec2(size.width, size.height), kBlack);
}

void ClippingNodeEx::setHoldRadius(float radius)
{
    clear();
    addHoldRadius(Vec2(), radius);
}

void ClippingNodeEx::addHoldRadius(const Vec2& centre, float radius)
{
    mStencilDraw->drawSolidCircle(centre, radius, 0.f, kDiscSegments, kBlack);
}

void ClippingNodeEx::addHoldNode(Node* node)
{
    if (node)
        mStencilDraw->addChild(node);
}

// Drawn shapes and nodes added by addHoldNode are separate content, so both are emptied.
void ClippingNodeEx::clear()
{
    mStencilDraw->clear();
    mStencilDraw->removeAllChildren();
}

void ClippingNodeEx::setOpacity(uint8_t opacity)
{
    mStencilDraw->setOpacity(opacity);
}
