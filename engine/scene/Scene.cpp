/*
 * Makes a scene that copies the director's win size once, at init, so that size must be settled
 * beforehand.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace k2d {

Scene* Scene::create()
{
    return makeNode<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace k2d
