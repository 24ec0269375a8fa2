/*
 * Builds a fade whose end value is fixed at 0.
 */
#include "engine/action/fade_out.h"

namespace engine {

FadeOut* FadeOut::create(double seconds) {
    return createAutoreleased<FadeOut>(seconds);
}

}  // namespace engine
