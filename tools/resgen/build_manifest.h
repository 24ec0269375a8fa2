#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace resgen {

/// What the last build made from each source: the digest of its inputs and the outputs it wrote. Kept in
/// the output folder, so that a source whose inputs did not change is not built again.
class BuildManifest final {
public:
    struct Entry {
        std::string inputHash;
        std::vector<std::string> outputs;
    };

    /// The manifest of an output folder; empty when there is none or it is unreadable.
    static BuildManifest load(const std::filesystem::path& outputRoot);
    /// Writes the manifest into the output folder; throws BuildError when it cannot.
    void save(const std::filesystem::path& outputRoot) const;

    /// What the source made last time, or null when it is not listed.
    const Entry* find(const std::string& source) const;
    /// Records what the source made.
    void set(const std::string& source, Entry entry) { entries_[source] = std::move(entry); }
    /// Every source with what it made, by source path.
    const std::map<std::string, Entry>& entries() const { return entries_; }

    static constexpr const char* kFileName = ".resgen-manifest";

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace resgen
