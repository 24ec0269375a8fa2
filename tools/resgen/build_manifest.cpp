/*
 * Stores the build record as tab-separated text: load turns each line into an entry keyed by
 * source path, and save writes the map back in the same form. A file with a wrong header or a line
 * without a source is passed over instead of reported, so find returns null for what was lost.
 */
#include "tools/resgen/build_manifest.h"

#include <fstream>
#include <sstream>

#include "tools/resgen/file_io.h"

namespace resgen {
namespace {

constexpr const char* kHeader = "resgen-manifest 1";

}  // namespace

BuildManifest BuildManifest::load(const std::filesystem::path& outputRoot) {
    BuildManifest manifest;
    std::ifstream in(outputRoot / kFileName);
    std::string line;
    // A file that cannot be opened fails the getline, so it gives an empty manifest just as a
    // different header does.
    if (!std::getline(in, line) || line != kHeader) return manifest;
    // One line a source: digest, source, then its outputs, separated by tabs.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hash, source, output;
        if (!std::getline(fields, hash, '\t') || !std::getline(fields, source, '\t')) continue;
        Entry entry{hash, {}};
        while (std::getline(fields, output, '\t')) entry.outputs.push_back(output);
        manifest.entries_[source] = std::move(entry);
    }
    return manifest;
}

void BuildManifest::save(const std::filesystem::path& outputRoot) const {
    std::string text = std::string(kHeader) + "\n";
    // The map iterates in source order, so equal entries give equal text and writeIfChanged leaves
    // the file alone.
    for (const auto& [source, entry] : entries_) {
        text += entry.inputHash + "\t" + source;
        for (const std::string& output : entry.outputs) text += "\t" + output;
        text += "\n";
    }
    FileIo::writeIfChanged(outputRoot / kFileName, text);
}

const BuildManifest::Entry* BuildManifest::find(const std::string& source) const {
    auto found = entries_.find(source);
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace resgen
