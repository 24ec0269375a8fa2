#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/resgen/output_file.h"

namespace resgen {

class BuildManifest;
class FontLibrary;
class PictureLibrary;

/// Where the builder reads and writes.
struct BuildOptions {
    std::filesystem::path sourceRoot;  ///< the readable sources ("resources/")
    std::filesystem::path outputRoot;  ///< the run-time resource root it fills
    std::filesystem::path fontFolder;  ///< where the TrueType fonts are found
    /// Changes whenever the builder itself changes, so that every output is made again.
    std::string toolFingerprint;
};

/// What one build did.
struct BuildReport {
    std::vector<std::string> errors;    ///< "source: fault", one a fault
    std::vector<std::string> warnings;  ///< "source: note"
    std::vector<std::string> built;     ///< sources built this time
    std::vector<std::string> written;   ///< outputs whose bytes changed
    std::vector<std::string> removed;   ///< outputs no source makes any more
    int upToDate = 0;                   ///< sources whose inputs had not changed

    bool ok() const { return errors.empty(); }
};

/// Builds the resource sources into the run-time resource folder: pictures from drawing recipes, node files
/// checked and copied, particle definitions, sounds, language files and fonts. Only sources whose inputs
/// changed are built again; the same sources always give the same bytes.
class ResourceBuilder final {
public:
    explicit ResourceBuilder(BuildOptions options);
    ~ResourceBuilder();
    ResourceBuilder(const ResourceBuilder&) = delete;
    ResourceBuilder& operator=(const ResourceBuilder&) = delete;

    /// Runs the build, logging each fault as "RESGEN [source]: fault". The report says what happened.
    BuildReport build();

    /// What a source's file name says it is, by its ending.
    struct SourceKind;

private:
    struct Source {
        std::string path;  ///< relative to the source root, with "/"
        const SourceKind* kind = nullptr;
    };
    struct Result {
        std::vector<OutputFile> outputs;    ///< relative to the source's folder
        std::vector<std::string> required;  ///< files relative to the output root that must exist
        std::vector<std::string>
            mentioned;  ///< names found through the search paths, warned about if missing
    };

    static const std::vector<SourceKind>& kinds();
    std::vector<Source> scan(BuildReport& report) const;
    std::string inputHash(const Source& source, const std::string& text);
    bool buildSource(const Source& source, const BuildManifest& previous, BuildManifest& next,
                     BuildReport& report);
    Result run(const Source& source, const std::string& text);
    void checkDuplicates(const BuildManifest& next, BuildReport& report) const;
    void checkReferences(BuildReport& report) const;
    void removeStale(const BuildManifest& previous, const BuildManifest& next, BuildReport& report) const;
    std::string fontHash(const std::string& text);
    const std::string& libraryText();
    PictureLibrary& library();
    FontLibrary& fonts();

    Result buildPictures(const Source& source, const std::string& text);
    Result buildFont(const Source& source, const std::string& text);
    Result buildSound(const Source& source, const std::string& text);
    Result buildParticle(const Source& source, const std::string& text);
    Result buildLanguages(const Source& source, const std::string& text);
    Result buildNodeFile(const Source& source, const std::string& text);
    Result buildNodeSet(const Source& source, const std::string& text);
    Result copyPlist(const Source& source, const std::string& text);
    Result copyFonts(const Source& source, const std::string& text);

    BuildOptions options_;
    std::vector<Source> librarySources_;
    std::vector<std::string> fontNames_;
    std::map<std::string, std::string> fontDigests_;  ///< font file name -> digest of its bytes
    std::optional<std::string> libraryText_;          ///< every library source, path and text
    std::unique_ptr<PictureLibrary> library_;
    std::unique_ptr<FontLibrary> fonts_;
    std::vector<std::pair<std::string, std::string>> required_;   ///< (source, file) pairs
    std::vector<std::pair<std::string, std::string>> mentioned_;  ///< (source, name) pairs
};

}  // namespace resgen
