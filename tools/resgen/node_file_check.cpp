/*
 * Parses a node file and either throws one error that lists all the parser's faults or returns the
 * file names it mentions. Names from the node tree come first, then the pictures set by timeline
 * keys. A name used several times appears several times in the result.
 */
#include "tools/resgen/node_file_check.h"

#include "engine/nodefile/node_file_parser.h"
#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

// Works depth first, a node before its children, and adds to the caller's list; an empty name
// means there is nothing to look up.
void collect(const engine::NodeDescription& node, std::vector<std::string>& files) {
    for (const std::string* name : {&node.picture, &node.plist}) {
        if (!name->empty()) files.push_back(*name);
    }
    // A label's ".fnt" is one of ours; ".ttf" fonts are looked up among the fonts as well.
    if (!node.font.empty()) files.push_back(node.font);
    for (const engine::NodeDescription& child : node.children) collect(child, files);
}

}  // namespace

std::vector<std::string> NodeFileCheck::check(const std::string& text) {
    const engine::NodeFileParser::Result result = engine::NodeFileParser::parse(text);
    if (!result.faults.empty()) {
        std::string message = "not a valid node file:";
        for (const std::string& fault : result.faults) message += "\n    " + fault;
        throw BuildError(message);
    }
    std::vector<std::string> files;
    collect(result.root, files);
    // The timeline is optional. Its keys can name pictures that appear on no node, and these would
    // go unnoticed if the tree alone were searched.
    if (result.timeline) {
        for (const engine::TimelineTrack& track : result.timeline->tracks) {
            for (const engine::TimelineKey& key : track.keys) {
                if (!key.value.picture.empty()) files.push_back(key.value.picture);
            }
        }
    }
    return files;
}

}  // namespace resgen
