// CallFunc: an instant step that calls a function with the target. Show, hide, remove-self
// and plain calls are all made from it.
#pragma once

#include <functional>

#include "actions/ActionInstant.h"

namespace k2d {

class CallFunc : public ActionInstant {
public:
    using Function = std::function<void(Node* target)>;

    static CallFunc* create(Function function);
    bool init(Function function);

    void update(float t) override;
    [[nodiscard]] CallFunc* clone() const override;

private:
    Function function_;
};

} // namespace k2d
