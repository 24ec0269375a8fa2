/*
 * Builds an interval whose updates do nothing, so only time passes.
 */
#include "engine/action/delay_time.h"

namespace engine {

DelayTime* DelayTime::create(double seconds) {
    return createAutoreleased<DelayTime>(seconds);
}

}  // namespace engine
