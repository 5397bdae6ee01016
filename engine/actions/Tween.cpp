/*
 * Builds a fresh progress function from the recipe at each start and calls it on update.
 */
#include "actions/Tween.h"

namespace k2d {

Tween* Tween::create(float duration, Recipe recipe)
{
    return makeNode<Tween>(duration, std::move(recipe));
}

bool Tween::init(float duration, Recipe recipe)
{
    initWithDuration(duration);
    recipe_ = std::move(recipe);
    return true;
}

void Tween::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    apply_ = recipe_ && target ? recipe_(target) : Apply{};
}

void Tween::update(float t)
{
    if (apply_ && target_) {
        apply_(target_, t);
    }
}

Tween* Tween::clone() const
{
    // Copies the recipe alone; the clone gets its own apply_ when it starts.
    return create(duration_, recipe_);
}

} // namespace k2d
