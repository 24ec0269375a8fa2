#pragma once

#include <string>
#include <vector>

namespace engine {

/// The picture files that node files name, found by reading the files alone: nothing is built and nothing
/// is logged (the reading that builds the nodes reports a bad file).
class NodeFilePictures final {
public:
    NodeFilePictures() = delete;

    /// The pictures a node file names, nodes and timeline, each once in order of appearance; none for a
    /// missing or unreadable file.
    static std::vector<std::string> of(const std::string& file);
    /// Has the pictures of the node files that the texture cache lacks decoded ahead, on a worker.
    static void prefetch(const std::vector<std::string>& files);
};

}  // namespace engine
