#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/nodefile/node_description.h"
#include "engine/nodefile/timeline_description.h"

namespace engine {

/// A node file read and checked: its node tree and optional timeline as plain descriptions. A file with
/// any fault is invalid, after one log line a fault ("NODEFILE [file]: root/ui/start: ...").
class NodeFileDocument final {
public:
    /// Reads and checks a node file found through the search paths.
    static NodeFileDocument load(const std::string& file);
    /// Checks a node file's JSON text; `file` names it in log lines.
    static NodeFileDocument parse(const std::string& file, std::string_view json);

    bool isValid() const { return valid_; }
    const std::string& getFileName() const { return fileName_; }
    /// The root node; a plain empty node when the document is invalid.
    const NodeDescription& getRoot() const { return root_; }
    /// The timeline, or null when the file has none or is invalid.
    const TimelineDescription* getTimeline() const { return timeline_ ? &*timeline_ : nullptr; }

private:
    NodeFileDocument() = default;

    std::string fileName_;
    bool valid_ = false;
    NodeDescription root_;
    std::optional<TimelineDescription> timeline_;
};

}  // namespace engine
