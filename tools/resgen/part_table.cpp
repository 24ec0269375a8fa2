/*
 * Maps part names to views of their JSON; load checks that a part is an array or an object but not
 * the shapes inside it.
 */
#include "tools/resgen/part_table.h"

namespace resgen {

void PartTable::load(const JsonView& parts) {
    for (const std::string& name : parts.keys()) {
        JsonView part = parts.at(name.c_str());
        if (!part.isArray() && !part.isObject()) part.fail("a part is a shape or an array of shapes");
        // A plain insert would keep the earlier part of the same name.
        parts_.insert_or_assign(name, part);
    }
}

std::optional<JsonView> PartTable::find(const std::string& name) const {
    auto found = parts_.find(name);
    if (found == parts_.end()) return std::nullopt;
    return found->second;
}

}  // namespace resgen
