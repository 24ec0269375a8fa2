#pragma once

#include <stdexcept>
#include <string>

namespace resgen {

/// A fault in a resource source; the builder reports it with the source's name and goes on with the others.
class BuildError final : public std::runtime_error {
public:
    explicit BuildError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace resgen
