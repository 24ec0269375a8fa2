/*
 * A process-wide map of strings by name; get() looks a name up without adding it.
 */
#include "engine/app/published_values.h"

namespace engine {

PublishedValues& PublishedValues::getInstance() {
    static PublishedValues values;
    return values;
}

std::string PublishedValues::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace engine
