/*
 * Ties a node to the spec it was built from, so that later passes can read it and clones can be
 * built from it.
 */
#include "layout/LayoutInfo.h"

#include "core/RefPtr.h"
#include "layout/LayoutLoader.h"
#include "scene/Node.h"

namespace k2d {

LayoutInfo* LayoutInfo::create(std::shared_ptr<const LayoutSpec> layout, const NodeSpec* spec)
{
    return makeNode<LayoutInfo>(std::move(layout), spec);
}

bool LayoutInfo::init(std::shared_ptr<const LayoutSpec> layout, const NodeSpec* spec)
{
    layout_ = std::move(layout);
    // A bare pointer into the layout, valid only because layout_ keeps that layout alive.
    spec_ = spec;
    return layout_ && spec_;
}

const LayoutInfo* LayoutInfo::of(const Node* node)
{
    return node ? dynamic_cast<const LayoutInfo*>(node->getUserObject()) : nullptr;
}

const std::string& LayoutInfo::customPropertyOf(const Node* node)
{
    static const std::string none;
    const LayoutInfo* info = of(node);
    return info ? info->spec_->key : none;
}

// Builds from the spec, not from the original's current state, and without children.
Node* LayoutInfo::cloneNode(const Node& /*original*/) const
{
    return LayoutLoader::buildNode(layout_, *spec_);
}

} // namespace k2d
