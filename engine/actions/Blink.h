// Blink: shows and hides its target `times` times over the duration, then gives it back
// the visibility it had.
#pragma once

#include "actions/ActionInterval.h"

namespace k2d {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Blink* clone() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

} // namespace k2d
