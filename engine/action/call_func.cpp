#include "engine/action/call_func.h"

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"

namespace engine {

CallFunc* CallFunc::create(Callback callback) {
    if (!callback) Log::warning("ACTION", "CallFunc created with an empty callback; it will do nothing");
    return createAutoreleased<CallFunc>(std::move(callback));
}

void CallFunc::execute() {
    if (!callback_) return;
    // The callback may remove the node, which stops and may release this action while it runs.
    RefPtr<CallFunc> keepAlive(this);
    callback_();
}

CallFunc* CallFunc::clone() const {
    return create(callback_);
}

}  // namespace engine
