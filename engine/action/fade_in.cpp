/*
 * Builds a fade whose end value is fixed at 255.
 */
#include "engine/action/fade_in.h"

namespace engine {

FadeIn* FadeIn::create(double seconds) {
    return createAutoreleased<FadeIn>(seconds);
}

}  // namespace engine
