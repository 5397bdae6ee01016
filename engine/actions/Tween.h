// Tween: the one interval action behind every move, scale, rotation, fade, tint, jump,
// curve and delay. On start it asks its recipe for the function of progress that drives
// the target from the values it has at that moment; a recipe without one is a delay.
#pragma once

#include <functional>

#include "actions/ActionInterval.h"

namespace k2d {

class Tween : public ActionInterval {
public:
    using Apply = std::function<void(Node* target, float t)>;
    using Recipe = std::function<Apply(Node* target)>;

    static Tween* create(float duration, Recipe recipe);
    bool init(float duration, Recipe recipe);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Tween* clone() const override;

private:
    Recipe recipe_;
    Apply apply_;
};

} // namespace k2d
