#pragma once

#include <map>
#include <optional>
#include <string>

#include "tools/resgen/json_view.h"

namespace resgen {

/// Named shape groups ("parts") that recipes draw with {"type": "use", "part": name}. Holds views only:
/// the documents they point into must outlive the table.
class PartTable final {
public:
    /// Adds the members of a {"name": shape or [shapes], ...} object; a later name replaces an earlier one.
    void load(const JsonView& parts);
    /// The part's shapes, or nothing when no part has that name.
    std::optional<JsonView> find(const std::string& name) const;

private:
    std::map<std::string, JsonView> parts_;
};

}  // namespace resgen
