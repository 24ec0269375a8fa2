/*
 * Turns a node file into a checked document and logs what is wrong with it. load finds and reads
 * the file, then hands its text to parse, which runs NodeFileParser and moves the tree and
 * timeline into the document only when there are no faults. Neither method returns an error code,
 * so callers must ask isValid.
 */
#include "engine/nodefile/node_file_document.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/nodefile/node_file_parser.h"

namespace engine {
namespace {

constexpr const char* kSubsystem = "NODEFILE";
// A badly broken file would bury the log; the first few faults say enough.
constexpr std::size_t kMaxLoggedFaults = 10;

void logFault(const std::string& file, const std::string& fault) {
    Log::error(kSubsystem, "[" + file + "]: " + fault);
}

}  // namespace

NodeFileDocument NodeFileDocument::load(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    // Ending here keeps a missing file down to one clear fault instead of a JSON error about empty
    // text.
    if (path.empty()) {
        NodeFileDocument document;
        document.fileName_ = file;
        logFault(file, "document: file not found");
        return document;
    }
    return parse(file, files.getStringFromFile(path));
}

NodeFileDocument NodeFileDocument::parse(const std::string& file, std::string_view json) {
    NodeFileParser::Result result = NodeFileParser::parse(json);
    NodeFileDocument document;
    document.fileName_ = file;
    const std::size_t logged = std::min(result.faults.size(), kMaxLoggedFaults);
    for (std::size_t i = 0; i < logged; ++i) logFault(file, result.faults[i]);
    // With 14 faults, 10 are listed and this line reports the other 4.
    if (result.faults.size() > logged) {
        logFault(file,
                 "document: " + std::to_string(result.faults.size() - logged) + " more faults not listed");
    }
    // The parser keeps going after a fault, so its result can hold a half-read tree; returning
    // early leaves the document with its empty root and no timeline.
    if (!result.faults.empty()) return document;
    document.valid_ = true;
    document.root_ = std::move(result.root);
    document.timeline_ = std::move(result.timeline);
    return document;
}

}  // namespace engine
