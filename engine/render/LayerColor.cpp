/*
 * Keeps one quad up to date and queues it when drawn. The shorter create() and init() forms fill
 * in defaults and end in the three-argument init(), which splits the colour into the node's colour
 * and opacity. setContentSize() writes the quad's corners and updateColor() its vertex colours, so
 * draw() has nothing left to compute.
 */
#include "render/LayerColor.h"

#include "render/Renderer.h"
#include "scene/Director.h"

namespace k2d {

LayerColor* LayerColor::create()
{
    return makeNode<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return makeNode<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return makeNode<LayerColor>(color, width, height);
}

bool LayerColor::init()
{
    // Alpha 0 gives the layer an opacity of 0, so draw() queues nothing until that is raised.
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(const Color4B& color)
{
    const Size window = Director::getInstance()->getWinSize();
    return init(color, window.width, window.height);
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    quad_.bl.vertices = {0.f, 0.f};
    quad_.br.vertices = {size.width, 0.f};
    quad_.tl.vertices = {0.f, size.height};
    quad_.tr.vertices = {size.width, size.height};
}

void LayerColor::updateColor()
{
    setQuadColor(quad_, premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    if (getDisplayedOpacity() == 0) {
        return;
    }
    command_.init(nullptr, nullptr, blend_, &quad_, 1, transform);
    renderer.addCommand(&command_);
}

} // namespace k2d
