#include "game/base/singleton.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<bool (*)()>& resets() {
    static std::vector<bool (*)()> listed;
    return listed;
}

}  // namespace

void SingletonRegistry::add(bool (*reset)()) {
    resets().push_back(reset);
}

void SingletonRegistry::resetAll() {
    // A second pass drops what the first made again; a third is there for what the second did.
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool dropped = false;
        // By index: a singleton made for the first time while others are dropped joins the list meanwhile.
        for (std::size_t i = resets().size(); i-- > 0;) dropped = resets()[i]() || dropped;
        if (!dropped) return;
    }
}
