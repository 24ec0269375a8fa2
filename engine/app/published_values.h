#pragma once

#include <map>
#include <string>

namespace engine {

/// Values a program publishes for tools that watch it run (the script driver, dumps), by name.
class PublishedValues final {
public:
    static PublishedValues& getInstance();

    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    void set(const std::string& name, int value) { values_[name] = std::to_string(value); }
    /// The value, or empty when never published.
    std::string get(const std::string& name) const;
    const std::map<std::string, std::string>& all() const { return values_; }
    void clear() { values_.clear(); }

private:
    PublishedValues() = default;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
