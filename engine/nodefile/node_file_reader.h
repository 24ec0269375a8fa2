#pragma once

#include <string>

namespace engine {

class ActionTimeline;
class Node;
class NodeFileDocument;

/// Builds engine nodes and timelines from node files (see docs/node-files.md). Files are read afresh on
/// every call; an unusable file gives null after a log line naming the file and the fault.
class NodeFileReader final {
public:
    NodeFileReader() = delete;

    /// The file's node tree, autoreleased; null when the file is unusable.
    static Node* createNode(const std::string& file);
    /// The file's timeline, autoreleased and set to play once from frame 0 when run on a tree of the same
    /// file; null when the file has none or is unusable.
    static ActionTimeline* createTimeline(const std::string& file);
    /// The node tree and, through `timeline` when given, the timeline (null when the file has none) of one
    /// reading of the file.
    static Node* createNodeWithTimeline(const std::string& file, ActionTimeline** timeline);

    /// The node tree of a read document, autoreleased; null when the document is invalid.
    static Node* buildNode(const NodeFileDocument& document);
    /// The timeline of a read document, autoreleased; null when it has none or is invalid.
    static ActionTimeline* buildTimeline(const NodeFileDocument& document);
};

}  // namespace engine
