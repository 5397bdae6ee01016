// LayoutInfo: what a node built from a layout keeps of its description, in the node's
// user object: its relative placement, for the relative layout pass, and the way to make
// another node like it, for widget clones. It holds the parsed file alive.
#pragma once

#include <memory>

#include "layout/LayoutSpec.h"
#include "widgets/NodeCloner.h"

namespace k2d {

class LayoutInfo : public NodeCloner {
public:
    static LayoutInfo* create(std::shared_ptr<const LayoutSpec> layout, const NodeSpec* spec);
    bool init(std::shared_ptr<const LayoutSpec> layout, const NodeSpec* spec);

    // The description a node was built from; null for a node no layout built.
    static const LayoutInfo* of(const Node* node);
    // The editor's custom property of the node (a text's string key); empty when none.
    static const std::string& customPropertyOf(const Node* node);

    [[nodiscard]] const Placement& placement() const { return spec_->place; }
    [[nodiscard]] const NodeSpec& spec() const { return *spec_; }
    [[nodiscard]] const std::shared_ptr<const LayoutSpec>& layout() const { return layout_; }

    [[nodiscard]] Node* cloneNode(const Node& original) const override;

private:
    std::shared_ptr<const LayoutSpec> layout_;
    const NodeSpec* spec_ = nullptr;
};

} // namespace k2d
