#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nodefile/node_description.h"
#include "engine/nodefile/timeline_description.h"
#include "rapidjson/fwd.h"

namespace engine {

/// Turns a node file's JSON text into descriptions, checking every field and collecting every fault.
class NodeFileParser final {
public:
    struct Result {
        NodeDescription root;
        std::optional<TimelineDescription> timeline;
        std::vector<std::string> faults;  ///< each "<where>: <fault>"; empty when the file is fine
    };

    /// Reads `json`, a whole node file.
    static Result parse(std::string_view json);

    /// The design size a plain root node gets when the file gives none, design points.
    static constexpr Size kDesignSize{680, 1024};
    /// How deep nodes may nest, the root counting as 1.
    static constexpr int kMaxDepth = 64;
    /// Bound on every non-integer number of a file.
    static constexpr double kMaxMagnitude = 1.0e6;
    /// Bound on a timeline's length, frames.
    static constexpr int kMaxFrames = 1000000;

private:
    using Json = rapidjson::Value;
    struct NodeField;

    /// A field's name in fault messages, such as `keys[2]: "value"`, put together only when a fault needs it.
    struct FieldLabel {
        const std::string& prefix;
        std::string_view field;
        std::string text() const;
    };

    NodeFileParser() = default;
    static const std::vector<NodeField>& nodeFields();

    void fault(const std::string& where, const std::string& message);

    void readDocument(const Json& document);
    void readNode(const Json& value, const std::string& where, int depth, bool isRoot, NodeDescription& node);
    void readKind(const Json& object, const std::string& where, NodeDescription& node, bool& kindKnown);
    void checkLabelFont(const Json& object, const std::string& where, NodeDescription& node);
    void readChildren(const Json& value, const std::string& where, int depth, NodeDescription& node);
    void readTimeline(const Json& value);
    void readTrack(const Json& value, const std::string& label, TimelineDescription& timeline);
    /// The node the track's path leads to, or null after a fault.
    const NodeDescription* readTrackNode(const Json& track, const std::string& label, TimelineTrack& out);
    void readKeys(const Json& value, const std::string& where, const std::string& label, int frames,
                  TimelineTrack& track);
    bool readKeyValue(const Json& value, const std::string& where, const FieldLabel& label,
                      TimelineProperty property, TimelineValue& out);
    void checkMembers(const Json& object, const std::string& where, const std::string& prefix,
                      const std::vector<const char*>& allowed);

    // Each converter stores a fitting value and returns true, or records a fault naming the field.
    bool toString(const Json& value, const std::string& where, const FieldLabel& label, std::string& out);
    bool toName(const Json& value, const std::string& where, const FieldLabel& label, std::string& out);
    bool toInteger(const Json& value, const std::string& where, const FieldLabel& label, int min, int max,
                   int& out);
    bool toNumber(const Json& value, const std::string& where, const FieldLabel& label, double min,
                  double max, float& out);
    bool toBoolean(const Json& value, const std::string& where, const FieldLabel& label, bool& out);
    bool toPair(const Json& value, const std::string& where, const FieldLabel& label, double min, double max,
                float& x, float& y);
    bool toScale(const Json& value, const std::string& where, const FieldLabel& label, float& x, float& y);
    bool toColor(const Json& value, const std::string& where, const FieldLabel& label, Color3B& out);
    bool toFlags(const Json& value, const std::string& where, const FieldLabel& label, bool& x, bool& y);

    Result result_;
    std::unordered_map<const NodeDescription*, unsigned> trackSlots_;  ///< per node, a bit per property keyed
};

}  // namespace engine
