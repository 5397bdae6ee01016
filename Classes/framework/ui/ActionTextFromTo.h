// ActionTextFromTo: counts a text up or down between two whole numbers over a duration,
// for the score count-ups of the top bars and the game-over screen. Each step shows the
// prefix and floor(from + (to - from) * t) on its target, a UI text, a bitmap-font text or
// an atlas text; other targets, a system-font label among them, are left alone.
#pragma once

#include <string>

#include "actions/ActionInterval.h"

class ActionTextFromTo : public k2d::ActionInterval {
public:
    // Null when the interval cannot be set up.
    static ActionTextFromTo* create(float duration, int from, int to, std::string prefix);
    bool initWithDuration(float duration, int from, int to, std::string prefix);

    [[nodiscard]] k2d::Action* clone() const override;
    // The same count the other way.
    [[nodiscard]] k2d::Action* reverse() const override;
    void update(float t) override;

protected:
    ActionTextFromTo() = default;

private:
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
    bool init(float duration, int from, int to, std::string prefix)
    {
        return initWithDuration(duration, from, to, std::move(prefix));
    }

    int mFrom = 0;
    int mTo = 0;
    std::string mPrefix;
};
