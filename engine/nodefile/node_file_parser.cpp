/*
 * Checks a node file's JSON and turns it into plain descriptions, collecting faults instead of
 * stopping at the first. parse builds the JSON document and readDocument walks it: first the node
 * tree through readNode and the nodeFields table, then the timeline, whose tracks are looked up in
 * the finished tree. The small to... methods check one value each, write their output only on
 * success and report through fault. Reading goes on after most faults, so the result is usable
 * only when its fault list is empty.
 */
#include "engine/nodefile/node_file_parser.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "rapidjson/document.h"
#include "rapidjson/error/en.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

constexpr const char* kFormat = "brimlowe-node";
constexpr int kVersion = 1;
// Must equal ActionTimeline::kFramesPerSecond, the rate at which the timeline is played.
constexpr int kFramesPerSecond = 60;
constexpr int kMaxColorChannel = 255;
constexpr int kMaxOpacity = 255;
constexpr double kMinFontSizePoints = 1;
constexpr double kMaxFontSizePoints = 1000;
constexpr double kMaxPercent = 100;
// Both suffixes must stay lower case, because checkLabelFont lowers only the letters of the font
// name.
constexpr std::string_view kTrueTypeSuffix = ".ttf";
constexpr std::string_view kBitmapFontSuffix = ".fnt";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kDocument = "document";
constexpr const char* kTimeline = "timeline";
const std::string kNoPrefix;
// Iterative parsing keeps deeply nested junk from exhausting the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

struct KindTraits {
    const char* name;
    NodeKind kind;
    Vec2 anchor;
};

// Listed in the order of NodeKind, because traitsOf uses the enum value as the index. The anchors
// are the defaults for nodes below the root.
constexpr KindTraits kKinds[] = {
    {"node", NodeKind::Node, {0, 0}},
    {"sprite", NodeKind::Sprite, {0.5f, 0.5f}},
    {"label", NodeKind::Label, {0.5f, 0.5f}},
    {"loadingBar", NodeKind::LoadingBar, {0.5f, 0.5f}},
    {"particle", NodeKind::Particle, {0.5f, 0.5f}},
};

const KindTraits& traitsOf(NodeKind kind) {
    return kKinds[static_cast<int>(kind)];
}

// Gives each kind its own bit, so a set of kinds fits in one number: Sprite is 1 << 1 = 2,
// LoadingBar is 1 << 3 = 8, and a field for both has the mask 10.
constexpr unsigned bit(NodeKind kind) {
    return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kAnyKind = ~0u;

constexpr std::pair<const char*, TimelineEase> kEases[] = {
    {"linear", TimelineEase::Linear},     {"in", TimelineEase::In},
    {"out", TimelineEase::Out},           {"inOut", TimelineEase::InOut},
    {"constant", TimelineEase::Constant},
};

constexpr std::pair<const char*, LoadingBarDirection> kDirections[] = {
    {"left", LoadingBarDirection::Left},
    {"right", LoadingBarDirection::Right},
};

// A file can name only the properties listed here, and the fault for an unknown one lists them in
// this order.
constexpr TimelineProperty kProperties[] = {
    TimelineProperty::Position, TimelineProperty::Scale,   TimelineProperty::Rotation,
    TimelineProperty::Skew,     TimelineProperty::Opacity, TimelineProperty::Color,
    TimelineProperty::Visible,  TimelineProperty::Picture,
};

// Copies by length rather than up to the first zero byte, as a JSON string may contain an escaped
// one.
std::string text(const Json& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// Points into the JSON value without copying, so it must not outlive the document.
std::string_view view(const Json& value) {
    return {value.GetString(), value.GetStringLength()};
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Prints limits the way a person writes them: 1000 stays "1000" and 0.5 stays "0.5", without
// trailing zeros.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string range(double min, double max) {
    return "from " + number(min) + " to " + number(max);
}

// How a child shows in a node path: its name, or its index when it has none.
std::string childLabel(const std::string& name, std::size_t index) {
    return name.empty() ? "[" + std::to_string(index) + "]" : name;
}

// Looks at the name before the node itself is read, because readChildren needs the path for fault
// lines first. Anything without a usable name, even a value that is no object, is labelled by its
// index.
std::string peekName(const Json& node, std::size_t index) {
    if (node.IsObject()) {
        const auto name = node.FindMember("name");
        if (name != node.MemberEnd() && name->value.IsString()) return childLabel(text(name->value), index);
    }
    return childLabel("", index);
}

// Returns a pointer into the table, or null when no entry has the name. It needs a real array of
// pairs, as the return type comes from indexing it.
template <class Table>
auto findByName(const Table& table, const std::string& name) -> decltype(&table[0]) {
    for (const auto& entry : table) {
        if (name == entry.first) return &entry;
    }
    return nullptr;
}

template <class Table, class NameOf>
std::string namesOf(const Table& table, NameOf nameOf) {
    std::string names;
    for (const auto& entry : table) names += (names.empty() ? "" : ", ") + quoted(nameOf(entry));
    return names;
}

template <class Table>
std::string namesOf(const Table& table) {
    return namesOf(table, [](const auto& entry) { return entry.first; });
}

// Where the file's child `index` lands among the children of a built node, which the engine orders by z and
// then by arrival.
int childOrderIndex(const NodeDescription& parent, std::size_t index) {
    // Counts the siblings that come before this one. For children with z 5, 0, 5, file index 0
    // lands at 1, index 1 at 0 and index 2 at 2, since equal z keeps the file's order.
    const int z = parent.children[index].z;
    int before = 0;
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const int other = parent.children[i].z;
        if (other < z || (other == z && i < index)) ++before;
    }
    return before;
}

}  // namespace

// One row of the table that drives readNode: a field's name, the kinds that may carry it and the
// function that checks and stores it.
struct NodeFileParser::NodeField {
    using Read = bool (*)(NodeFileParser&, const Json&, const std::string& where, const FieldLabel& label,
                          NodeDescription&);
    const char* name;
    // A mask of bit() values, tested against the node's kind.
    unsigned kinds;
    // Applies only to the kinds in the mask, so a sprite must have a picture while a label must
    // not.
    bool required;
    Read read;  ///< null for the fields readNode takes itself
};

// The table is built on the first call and shared by all parsers afterwards. A new field needs
// only a row here; readNode then handles unknown, repeated, misplaced and missing fields from the
// row's data.
const std::vector<NodeFileParser::NodeField>& NodeFileParser::nodeFields() {
    using P = NodeFileParser;
    using D = NodeDescription;
    using S = const std::string&;
    using L = const FieldLabel&;
    static const std::vector<NodeField> kFields = {
        {"kind", kAnyKind, false, nullptr},
        {"children", kAnyKind, false, nullptr},
        {"name", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toString(v, w, l, n.name); }},
        {"tag", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toInteger(v, w, l, INT_MIN, INT_MAX, n.tag); }},
        {"position", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) {
             return p.toPair(v, w, l, -kMaxMagnitude, kMaxMagnitude, n.position.x, n.position.y);
         }},
        {"anchor", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) {
             return p.toPair(v, w, l, -kMaxMagnitude, kMaxMagnitude, n.anchor.x, n.anchor.y);
         }},
        {"size", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) {
             // Read into a local first, so that after a fault the optional keeps what readNode put
             // there: nothing, or the design size for a plain root.
             Size size;
             if (!p.toPair(v, w, l, 0, kMaxMagnitude, size.width, size.height)) return false;
             n.size = size;
             return true;
         }},
        {"scale", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toScale(v, w, l, n.scale.x, n.scale.y); }},
        {"rotation", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) {
             if (!p.toNumber(v, w, l, -kMaxMagnitude, kMaxMagnitude, n.rotationSkew.x)) return false;
             // A rotation is stored as two equal skews, so 30 becomes (30, 30), and the
             // description needs no separate rotation field.
             n.rotationSkew.y = n.rotationSkew.x;
             return true;
         }},
        {"skew", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) {
             return p.toPair(v, w, l, -kMaxMagnitude, kMaxMagnitude, n.rotationSkew.x, n.rotationSkew.y);
         }},
        {"visible", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toBoolean(v, w, l, n.visible); }},
        {"opacity", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toInteger(v, w, l, 0, kMaxOpacity, n.opacity); }},
        {"color", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toColor(v, w, l, n.color); }},
        {"z", kAnyKind, false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toInteger(v, w, l, INT_MIN, INT_MAX, n.z); }},
        {"flip", bit(NodeKind::Sprite), false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toFlags(v, w, l, n.flipX, n.flipY); }},
        {"picture", bit(NodeKind::Sprite) | bit(NodeKind::LoadingBar), true,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toName(v, w, l, n.picture); }},
        {"text", bit(NodeKind::Label), true,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toString(v, w, l, n.text); }},
        {"font", bit(NodeKind::Label), true,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toName(v, w, l, n.font); }},
        {"fontSize", bit(NodeKind::Label), false,
         [](P& p, const Json& v, S w, L l, D& n) {
             return p.toNumber(v, w, l, kMinFontSizePoints, kMaxFontSizePoints, n.fontSize);
         }},
        {"textWidth", bit(NodeKind::Label), false,
         [](P& p, const Json& v, S w, L l, D& n) {
             return p.toNumber(v, w, l, 0, kMaxMagnitude, n.textWidth);
         }},
        {"percent", bit(NodeKind::LoadingBar), false,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toNumber(v, w, l, 0, kMaxPercent, n.percent); }},
        {"direction", bit(NodeKind::LoadingBar), false,
         [](P& p, const Json& v, S w, L l, D& n) {
             std::string name;
             if (!p.toString(v, w, l, name)) return false;
             // The table lookup yields the enum value, and the same table supplies the list of
             // names in the fault.
             const auto* entry = findByName(kDirections, name);
             if (entry == nullptr) {
                 p.fault(w, l.text() + " must be one of " + namesOf(kDirections));
                 return false;
             }
             n.direction = entry->second;
             return true;
         }},
        {"plist", bit(NodeKind::Particle), true,
         [](P& p, const Json& v, S w, L l, D& n) { return p.toName(v, w, l, n.plist); }},
    };
    return kFields;
}

// Accepts text with or without a leading UTF-8 byte order mark. The mark is cut off before
// parsing, so the byte offset in a syntax fault counts from the text after it.
NodeFileParser::Result NodeFileParser::parse(std::string_view json) {
    if (json.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        json.remove_prefix(kUtf8ByteOrderMark.size());
    NodeFileParser parser;
    rapidjson::Document document;
    document.Parse<kParseFlags>(json.data(), json.size());
    if (document.HasParseError()) {
        parser.fault(kDocument, "malformed JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                                    rapidjson::GetParseError_En(document.GetParseError()));
    } else {
        // Strings are copied out of the JSON while reading, so the descriptions do not depend on
        // this local document once parse returns.
        parser.readDocument(document);
    }
    return std::move(parser.result_);
}

// The prefix places a nested field: a key's frame shows as the track's label followed by keys[2]:
// "frame", while a node's own field has an empty prefix.
std::string NodeFileParser::FieldLabel::text() const {
    return prefix + quoted(field);
}

void NodeFileParser::fault(const std::string& where, const std::string& message) {
    result_.faults.push_back(where + ": " + message);
}

// A wrong format or version is recorded but does not end the reading, so one run can show faults
// in the nodes too. Only a value that is no object, or a missing root, leaves nothing to go on
// with.
void NodeFileParser::readDocument(const Json& document) {
    if (!document.IsObject()) {
        fault(kDocument, "the file must hold one JSON object");
        return;
    }
    checkMembers(document, kDocument, "", {"format", "version", "root", "timeline"});
    const auto format = document.FindMember("format");
    if (format == document.MemberEnd() || !format->value.IsString() || text(format->value) != kFormat) {
        fault(kDocument, "\"format\" must be " + quoted(kFormat));
    }
    const auto version = document.FindMember("version");
    if (version == document.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kVersion) {
        fault(kDocument, "\"version\" must be " + std::to_string(kVersion));
    }
    const auto root = document.FindMember("root");
    if (root == document.MemberEnd()) {
        fault(kDocument, "missing field \"root\"");
        return;
    }
    // The root has to be complete before the timeline is read, because tracks are resolved by
    // walking result_.root.
    readNode(root->value, "root", 1, true, result_.root);
    const auto timeline = document.FindMember("timeline");
    if (timeline != document.MemberEnd()) readTimeline(timeline->value);
}

// Checks names only: each member must be in the allowed list and appear once. Missing fields and
// wrong values are left to the caller, which knows which fields it needs.
void NodeFileParser::checkMembers(const Json& object, const std::string& where, const std::string& prefix,
                                  const std::vector<const char*>& allowed) {
    std::vector<bool> seen(allowed.size(), false);
    for (const auto& member : object.GetObject()) {
        const std::string_view name = view(member.name);
        const auto found =
            std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; });
        if (found == allowed.end()) {
            fault(where, prefix + "unknown field " + quoted(name));
            continue;
        }
        const auto index = static_cast<std::size_t>(found - allowed.begin());
        // The JSON document keeps repeated members and FindMember returns the first, so without
        // this test the second value would be dropped silently.
        if (seen[index]) fault(where, prefix + "field " + quoted(name) + " given twice");
        seen[index] = true;
    }
}

// Fills one description in three passes: the kind and the defaults that hang on it, then each
// member in file order, then the rules that need the whole object, such as required fields.
// Children are read by recursion through readChildren.
void NodeFileParser::readNode(const Json& value, const std::string& where, int depth, bool isRoot,
                              NodeDescription& node) {
    if (!value.IsObject()) {
        fault(where, "a node must be an object");
        return;
    }
    // After a bad kind this turns off the checks that depend on the kind; otherwise one misspelt
    // kind would also bring a fault for each field that a plain node lacks.
    bool kindKnown = true;
    // Read ahead of the other members because it decides their defaults and which are allowed, and
    // JSON may list it last.
    readKind(value, where, node, kindKnown);
    // Defaults go in before the members are read, so a value in the file overwrites them. The
    // root's default anchor is (0, 0) whatever its kind.
    node.anchor = isRoot ? Vec2{} : traitsOf(node.kind).anchor;
    // Only a plain root gets the design size; a sprite or label as root keeps its size unset until
    // its content is loaded.
    if (isRoot && node.kind == NodeKind::Node) node.size = kDesignSize;

    const std::vector<NodeField>& fields = nodeFields();
    std::vector<bool> seen(fields.size(), false);
    for (const auto& member : value.GetObject()) {
        const std::string_view name = view(member.name);
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const NodeField& f) { return name == f.name; });
        if (field == fields.end()) {
            fault(where, "unknown field " + quoted(name));
            continue;
        }
        const auto index = static_cast<std::size_t>(field - fields.begin());
        if (seen[index]) {
            fault(where, "field " + quoted(name) + " given twice");
            // Skipping the repeat keeps the first value, and a second children array cannot
            // replace nodes already read.
            continue;
        }
        seen[index] = true;
        if (kindKnown && (field->kinds & bit(node.kind)) == 0) {
            fault(where,
                  "field " + quoted(name) + " does not belong to a " + quoted(traitsOf(node.kind).name));
        } else if (field->read != nullptr) {
            field->read(*this, member.value, where, FieldLabel{kNoPrefix, name}, node);
        } else if (name == "children") {
            // The other field without a reader, kind, also arrives at this chain and needs nothing
            // more, since readKind has dealt with it.
            readChildren(member.value, where, depth, node);
        }
    }
    // A required field that was present but invalid counts as seen, so it brings just the fault
    // from its reader and not a second one saying it is missing.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (kindKnown && fields[i].required && (fields[i].kinds & bit(node.kind)) != 0 && !seen[i]) {
            fault(where, "a " + quoted(traitsOf(node.kind).name) + " needs " + quoted(fields[i].name));
        }
    }
    // Both fields write rotationSkew, so with both present the result would depend on their order
    // in the file.
    if (value.HasMember("rotation") && value.HasMember("skew")) {
        fault(where, "\"rotation\" r is \"skew\" [r, r], so give one or the other");
    }
    // An empty font means the field was missing or refused, which already has its own fault.
    if (kindKnown && node.kind == NodeKind::Label && !node.font.empty()) checkLabelFont(value, where, node);
}

// The suffix of the font name picks the rules. A .ttf needs a size, while a .fnt sets bitmapFont
// and refuses size and wrapping width.
void NodeFileParser::checkLabelFont(const Json& object, const std::string& where, NodeDescription& node) {
    // Compares from the last character backwards and ignores case in the font name, so "Title.TTF"
    // matches. The name must be longer than the suffix, so a bare ".ttf" is not accepted.
    const auto endsWith = [&](std::string_view suffix) {
        return node.font.size() > suffix.size() &&
               std::equal(suffix.rbegin(), suffix.rend(), node.font.rbegin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (endsWith(kTrueTypeSuffix)) {
        // Asks the JSON object and not node.fontSize, so a size that is present but out of range
        // is reported once, by its own reader.
        if (!object.HasMember("fontSize"))
            fault(where, "a \"label\" with a \".ttf\" font needs \"fontSize\"");
    } else if (endsWith(kBitmapFontSuffix)) {
        node.bitmapFont = true;
        for (const char* field : {"fontSize", "textWidth"}) {
            if (object.HasMember(field)) {
                fault(where, "a \".fnt\" font draws at its own size on one line, so " + quoted(field) +
                                 " does not apply");
            }
        }
    } else {
        fault(where, "\"font\" must name a \".ttf\" or a \".fnt\" file");
    }
}

// A missing kind is no fault and leaves the plain node default. A kind that is not a string is
// turned into an empty name, which matches no table entry and gets the same fault as an unknown
// one.
void NodeFileParser::readKind(const Json& object, const std::string& where, NodeDescription& node,
                              bool& kindKnown) {
    const auto kind = object.FindMember("kind");
    if (kind == object.MemberEnd()) return;
    const std::string name = kind->value.IsString() ? text(kind->value) : std::string();
    const auto traits = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const KindTraits& t) { return name == t.name; });
    if (traits == std::end(kKinds)) {
        fault(where,
              "\"kind\" must be one of " + namesOf(kKinds, [](const KindTraits& t) { return t.name; }));
        kindKnown = false;
        return;
    }
    node.kind = traits->kind;
}

void NodeFileParser::readChildren(const Json& value, const std::string& where, int depth,
                                  NodeDescription& node) {
    if (!value.IsArray()) {
        fault(where, "\"children\" must be an array of nodes");
        return;
    }
    // An empty array is accepted at any depth, as it adds no level.
    if (value.Empty()) return;
    // The root has depth 1, so a node at depth kMaxDepth may exist but have no children. This also
    // bounds the recursion between readNode and readChildren.
    if (depth >= kMaxDepth) {
        fault(where, "nodes nest deeper than " + std::to_string(kMaxDepth));
        return;
    }
    // Sized once before reading, so each child is filled in place and its reference stays valid. A
    // faulty child still takes its slot, which keeps the indices equal to those in the file.
    node.children.resize(value.Size());
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        readNode(value[i], where + "/" + peekName(value[i], i), depth + 1, false, node.children[i]);
    }
}

// Reads the length before the tracks, because the frames of their keys are checked against it.
// Faults in one part do not stop the others from being read.
void NodeFileParser::readTimeline(const Json& value) {
    if (!value.IsObject()) {
        fault(kTimeline, "the timeline must be an object");
        return;
    }
    checkMembers(value, kTimeline, "", {"frames", "fps", "tracks"});
    TimelineDescription timeline;
    const auto frames = value.FindMember("frames");
    if (frames == value.MemberEnd()) {
        fault(kTimeline, "missing field \"frames\"");
    } else {
        toInteger(frames->value, kTimeline, FieldLabel{kNoPrefix, "frames"}, 1, kMaxFrames, timeline.frames);
    }
    const auto fps = value.FindMember("fps");
    // The field is optional, but if given it must be the integer 60; 60.0 is a double in the JSON
    // document and is refused.
    if (fps != value.MemberEnd() && !(fps->value.IsInt() && fps->value.GetInt() == kFramesPerSecond)) {
        fault(kTimeline, "\"fps\" must be " + std::to_string(kFramesPerSecond));
    }
    const auto tracks = value.FindMember("tracks");
    if (tracks == value.MemberEnd() || !tracks->value.IsArray()) {
        fault(kTimeline, "\"tracks\" must be an array of tracks");
    } else {
        for (rapidjson::SizeType i = 0; i < tracks->value.Size(); ++i) {
            readTrack(tracks->value[i], "tracks[" + std::to_string(i) + "]", timeline);
        }
    }
    result_.timeline = std::move(timeline);
}

// Reads one track in the order its checks build on each other: the property, the node it animates,
// whether that pairing is free, then the keys. A track is dropped when its property, node or key
// array cannot be used, while other faults are noted and reading goes on.
void NodeFileParser::readTrack(const Json& value, const std::string& trackLabel,
                               TimelineDescription& timeline) {
    if (!value.IsObject()) {
        fault(kTimeline, trackLabel + " must be an object");
        return;
    }
    checkMembers(value, kTimeline, trackLabel + ": ", {"node", "property", "keys"});
    TimelineTrack track;
    std::string label = trackLabel;
    const auto property = value.FindMember("property");
    const std::string propertyName =
        property != value.MemberEnd() && property->value.IsString() ? text(property->value) : std::string();
    const auto known = std::find_if(std::begin(kProperties), std::end(kProperties), [&](TimelineProperty p) {
        // Names come from the shared property traits, so this reader and the log lines of
        // ActionTimeline use the same words.
        return propertyName == getTimelinePropertyTraits(p).name;
    });
    if (known == std::end(kProperties)) {
        fault(kTimeline,
              label + ": \"property\" must be one of " +
                  namesOf(kProperties, [](TimelineProperty p) { return getTimelinePropertyTraits(p).name; }));
        return;
    }
    track.property = *known;
    label += " (" + propertyName + ")";

    const NodeDescription* node = readTrackNode(value, label, track);
    if (node == nullptr) return;
    // From here the faults are filed under the node's path instead of the timeline, so the label
    // gains the word "timeline" to show where in the file to look.
    const std::string where = track.where;
    label = "timeline " + label;
    if (track.property == TimelineProperty::Picture && node->kind != NodeKind::Sprite) {
        fault(where, label + ": picture tracks animate sprites only");
    }
    // Rotation sets both skews, so the two share one slot.
    const auto slotOf = [](TimelineProperty p) {
        // A skew track after a rotation track on the same node is therefore a duplicate, while
        // position and rotation may stand side by side.
        return p == TimelineProperty::Skew ? TimelineProperty::Rotation : p;
    };
    const unsigned slot = 1u << static_cast<unsigned>(slotOf(track.property));
    // Keyed by the node's address, which is stable because the tree is complete and no longer
    // changes when tracks are read.
    unsigned& taken = trackSlots_[node];
    if ((taken & slot) != 0) {
        const bool rotationOrSkew = slotOf(track.property) == TimelineProperty::Rotation;
        fault(where, label + ": the node already has a " +
                         (rotationOrSkew ? std::string("rotation or skew")
                                         : getTimelinePropertyTraits(track.property).name) +
                         " track");
    }
    // The slot is taken even if the keys turn out faulty, so a second track for the same property
    // is still reported.
    taken |= slot;
    const auto keys = value.FindMember("keys");
    if (keys == value.MemberEnd() || !keys->value.IsArray() || keys->value.Empty()) {
        fault(where, label + ": \"keys\" must be an array of at least one key");
        return;
    }
    // When the length was not read as a positive number, the largest allowed one stands in, so a
    // bad "frames" does not make sound keys fail as well.
    readKeys(keys->value, where, label, timeline.frames > 0 ? timeline.frames : kMaxFrames, track);
    timeline.tracks.push_back(std::move(track));
}

// Walks the path from the root, one child index a step, and returns the node reached, or null
// after a fault. On the way it records the indices as written, the matching indices in the built
// tree, and a readable path for messages. The pointer refers into result_.root.
const NodeDescription* NodeFileParser::readTrackNode(const Json& track, const std::string& label,
                                                     TimelineTrack& out) {
    const auto node = track.FindMember("node");
    if (node == track.MemberEnd() || !node->value.IsString()) {
        fault(kTimeline,
              label + ": \"node\" must be a path of child indices such as \"0/2\" (\"\" for the root)");
        return nullptr;
    }
    out.pathText = text(node->value);
    const NodeDescription* at = &result_.root;
    out.where = "root";
    std::size_t start = 0;
    // An empty path skips the loop and means the root. "0/2" gives the parts "0" and "2" and then
    // stops with start at 4. For "0/" the loop runs once more with start equal to the length, so
    // the empty last part is caught.
    while (!out.pathText.empty() && start <= out.pathText.size()) {
        const std::size_t end = std::min(out.pathText.find('/', start), out.pathText.size());
        const std::string part = out.pathText.substr(start, end - start);
        constexpr std::size_t kMaxIndexDigits = 9;
        // Nine digits reach at most 999999999, which fits an int, so std::stoul cannot throw and
        // the later casts lose nothing. Signs and spaces fail the digit test.
        if (part.empty() || part.size() > kMaxIndexDigits ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            fault(kTimeline, label + ": \"node\" " + quoted(out.pathText) +
                                 " must be child indices separated by \"/\", such as \"0/2\"");
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(std::stoul(part));
        if (index >= at->children.size()) {
            const std::size_t count = at->children.size();
            fault(kTimeline, label + ": no node at " + quoted(out.pathText) + ": " + out.where + " has " +
                                 std::to_string(count) + (count == 1 ? " child" : " children"));
            return nullptr;
        }
        // ActionTimeline walks the built tree, where siblings are sorted by z, so it needs this
        // position and not the file's. It must be computed before the walk moves down to the
        // child.
        out.treePath.push_back(childOrderIndex(*at, index));
        at = &at->children[index];
        out.path.push_back(static_cast<int>(index));
        out.where += "/" + childLabel(at->name, index);
        start = end + 1;
    }
    // Kept so that ActionTimeline::findNodes can tell whether the node at that position is still
    // the expected one.
    out.nodeName = at->name;
    return at;
}

// Reads the keys in file order and requires strictly rising frames from 0 to the given length.
// Each key is checked in full, so one pass reports its frame, value and ease faults together.
void NodeFileParser::readKeys(const Json& value, const std::string& where, const std::string& label,
                              int frames, TimelineTrack& track) {
    const bool held = getTimelinePropertyTraits(track.property).held;
    // One below the lowest valid frame, so a first key at frame 0 passes the order test.
    int previousFrame = -1;
    track.keys.reserve(value.Size());
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        const Json& key = value[i];
        const std::string keyPrefix = label + ": keys[" + std::to_string(i) + "]: ";
        if (!key.IsObject()) {
            fault(where, keyPrefix + "a key must be an object");
            continue;
        }
        checkMembers(key, where, keyPrefix, {"frame", "value", "ease"});
        TimelineKey out;
        const auto frame = key.FindMember("frame");
        if (frame == key.MemberEnd()) {
            fault(where, keyPrefix + "missing field \"frame\"");
        } else if (toInteger(frame->value, where, FieldLabel{keyPrefix, "frame"}, 0, frames, out.frame)) {
            if (out.frame <= previousFrame) {
                fault(where, keyPrefix + "frame " + std::to_string(out.frame) + " must come after frame " +
                                 std::to_string(previousFrame));
            }
            // Keeps the highest frame so far: for 10, 5, 8 both 5 and 8 are reported as coming
            // after 10, instead of 8 passing because it follows 5.
            previousFrame = std::max(previousFrame, out.frame);
        }
        const auto keyValue = key.FindMember("value");
        if (keyValue == key.MemberEnd()) {
            fault(where, keyPrefix + "missing field \"value\"");
        } else {
            readKeyValue(keyValue->value, where, FieldLabel{keyPrefix, "value"}, track.property, out.value);
        }
        const auto ease = key.FindMember("ease");
        if (ease != key.MemberEnd()) {
            // An ease that is not a string also ends up as null and so shares the fault for an
            // unknown name.
            const auto* entry = ease->value.IsString() ? findByName(kEases, text(ease->value)) : nullptr;
            // Tested first, because a held property has nothing to blend and even a valid ease
            // name is wrong there.
            if (held) {
                fault(where, keyPrefix + getTimelinePropertyTraits(track.property).name +
                                 " keys hold until the next key and take no \"ease\"");
            } else if (entry == nullptr) {
                fault(where, keyPrefix + "\"ease\" must be one of " + namesOf(kEases));
            } else {
                out.ease = entry->second;
            }
        }
        // A faulty key is still added; that does no harm, since any fault makes
        // NodeFileDocument::parse discard the whole result.
        track.keys.push_back(std::move(out));
    }
}

// Stores the value in the layout that kApply in action_timeline.cpp reads back: x and y in the
// first two numbers, a rotation, opacity or visibility in the first, and a colour in the first
// three. Pictures use the separate name field.
bool NodeFileParser::readKeyValue(const Json& value, const std::string& where, const FieldLabel& label,
                                  TimelineProperty property, TimelineValue& out) {
    auto& n = out.numbers;
    switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Skew:
            return toPair(value, where, label, -kMaxMagnitude, kMaxMagnitude, n[0], n[1]);
        case TimelineProperty::Scale:
            return toScale(value, where, label, n[0], n[1]);
        case TimelineProperty::Rotation:
            return toNumber(value, where, label, -kMaxMagnitude, kMaxMagnitude, n[0]);
        case TimelineProperty::Opacity: {
            int opacity = 0;
            if (!toInteger(value, where, label, 0, kMaxOpacity, opacity)) return false;
            // Held as a float like the other numbers; whole values up to 255 are exact.
            n[0] = static_cast<float>(opacity);
            return true;
        }
        case TimelineProperty::Color: {
            Color3B color;
            if (!toColor(value, where, label, color)) return false;
            n = {float(color.r), float(color.g), float(color.b)};
            return true;
        }
        case TimelineProperty::Visible: {
            bool visible = false;
            if (!toBoolean(value, where, label, visible)) return false;
            // The timeline tests this number against 0 to get the flag back.
            n[0] = visible ? 1.0f : 0.0f;
            return true;
        }
        case TimelineProperty::Picture:
            return toName(value, where, label, out.picture);
    }
    // Each case above returns, so only a value outside the enum gets here.
    return false;
}

// Accepts the empty string, which is valid for a node's name or a label's text; toName is the
// stricter form for files.
bool NodeFileParser::toString(const Json& value, const std::string& where, const FieldLabel& label,
                              std::string& out) {
    if (!value.IsString()) {
        fault(where, label.text() + " must be a string");
        return false;
    }
    out = text(value);
    return true;
}

// Checks only that a name is given, not that the file exists.
bool NodeFileParser::toName(const Json& value, const std::string& where, const FieldLabel& label,
                            std::string& out) {
    if (!value.IsString() || value.GetStringLength() == 0) {
        fault(where, label.text() + " must be a file name");
        return false;
    }
    out = text(value);
    return true;
}

bool NodeFileParser::toInteger(const Json& value, const std::string& where, const FieldLabel& label, int min,
                               int max, int& out) {
    // IsInt is false for 3.0 and for numbers beyond 32 bits, so GetInt is reached only when it may
    // be called.
    if (!value.IsInt() || value.GetInt() < min || value.GetInt() > max) {
        // For tag and z, which take the full int range, the message leaves the limits out.
        const bool bounded = min != INT_MIN || max != INT_MAX;
        fault(where,
              label.text() + " must be an integer" + (bounded ? " " + range(min, max) : std::string()));
        return false;
    }
    out = value.GetInt();
    return true;
}

bool NodeFileParser::toNumber(const Json& value, const std::string& where, const FieldLabel& label,
                              double min, double max, float& out) {
    const double number = value.IsNumber() ? value.GetDouble() : 0;
    if (!value.IsNumber() || !std::isfinite(number) || number < min || number > max) {
        fault(where, label.text() + " must be a number " + range(min, max));
        return false;
    }
    // The limits are compared as doubles before this narrowing, so a value just past the maximum
    // cannot be rounded back into range.
    out = static_cast<float>(number);
    return true;
}

bool NodeFileParser::toBoolean(const Json& value, const std::string& where, const FieldLabel& label,
                               bool& out) {
    if (!value.IsBool()) {
        fault(where, label.text() + " must be true or false");
        return false;
    }
    out = value.GetBool();
    return true;
}

bool NodeFileParser::toPair(const Json& value, const std::string& where, const FieldLabel& label, double min,
                            double max, float& x, float& y) {
    const auto fits = [&](const Json& v) {
        return v.IsNumber() && std::isfinite(v.GetDouble()) && v.GetDouble() >= min && v.GetDouble() <= max;
    };
    // Both halves are checked before either is stored, so a fault never leaves x changed and y
    // not. The size test comes first because value[1] must exist.
    if (!value.IsArray() || value.Size() != 2 || !fits(value[0]) || !fits(value[1])) {
        fault(where, label.text() + " must be a pair of numbers " + range(min, max));
        return false;
    }
    x = static_cast<float>(value[0].GetDouble());
    y = static_cast<float>(value[1].GetDouble());
    return true;
}

// Takes one number for both axes or a pair: 2 gives (2, 2), and [2, -1] gives (2, -1), where the
// negative value mirrors that axis.
bool NodeFileParser::toScale(const Json& value, const std::string& where, const FieldLabel& label, float& x,
                             float& y) {
    const double number = value.IsNumber() ? value.GetDouble() : 0;
    if (value.IsNumber() && std::isfinite(number) && number >= -kMaxMagnitude && number <= kMaxMagnitude) {
        x = y = static_cast<float>(number);
        return true;
    }
    // Returns here even on failure, because toPair has already reported the fault. A single number
    // out of range falls through to the message below.
    if (value.IsArray()) return toPair(value, where, label, -kMaxMagnitude, kMaxMagnitude, x, y);
    fault(where,
          label.text() + " must be a number or a pair of numbers " + range(-kMaxMagnitude, kMaxMagnitude));
    return false;
}

// Channels must be whole numbers, so [1.0, 0, 0] is refused; colours are not given as fractions.
bool NodeFileParser::toColor(const Json& value, const std::string& where, const FieldLabel& label,
                             Color3B& out) {
    const auto fits = [](const Json& v) {
        return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= kMaxColorChannel;
    };
    if (!value.IsArray() || value.Size() != 3 || !fits(value[0]) || !fits(value[1]) || !fits(value[2])) {
        fault(where, label.text() + " must be [r, g, b] with integers " + range(0, kMaxColorChannel));
        return false;
    }
    // The range test above makes these casts exact.
    out = {static_cast<std::uint8_t>(value[0].GetInt()), static_cast<std::uint8_t>(value[1].GetInt()),
           static_cast<std::uint8_t>(value[2].GetInt())};
    return true;
}

// Takes real JSON booleans only, so [1, 0] is a fault, and it stores both flags or neither.
bool NodeFileParser::toFlags(const Json& value, const std::string& where, const FieldLabel& label, bool& x,
                             bool& y) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsBool() || !value[1].IsBool()) {
        fault(where, label.text() + " must be a pair of booleans [x, y]");
        return false;
    }
    x = value[0].GetBool();
    y = value[1].GetBool();
    return true;
}

}  // namespace engine
