#include "actions/CallFunc.h"

#include "core/RefPtr.h"
#include "scene/Node.h"

namespace k2d {

CallFunc* CallFunc::create(Function function)
{
    return makeNode<CallFunc>(std::move(function));
}

bool CallFunc::init(Function function)
{
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float /*t*/)
{
    if (function_) {
        // The call may remove the target or stop this action; both outlive the call.
        const RefPtr<CallFunc> keepSelf(this);
        const RefPtr<Node> keepTarget(target_);
        function_(target_);
    }
}

CallFunc* CallFunc::clone() const
{
    return create(function_);
}

} // namespace k2d
