/*
 * Runs one incremental build from the source folder to the output folder. scan() gives each file a
 * kind by its ending, and buildSource() compares a hash of the inputs with the last manifest and
 * calls the kind's build method only when something differs. The new manifest gathers what the
 * sources make, and afterwards it serves to find duplicates and to delete outputs that nobody
 * makes now. Library text, font digests, the picture library and the fonts are loaded on first
 * need and kept for the rest of the run. Faults are logged and collected, so one bad source does
 * not stop the others.
 */
#include "tools/resgen/resource_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/io/plist_reader.h"
#include "engine/io/plist_writer.h"
#include "tools/resgen/bitmap_font_recipe.h"
#include "tools/resgen/build_error.h"
#include "tools/resgen/build_manifest.h"
#include "tools/resgen/content_hash.h"
#include "tools/resgen/file_io.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/language_table.h"
#include "tools/resgen/mp3_encoder.h"
#include "tools/resgen/node_file_check.h"
#include "tools/resgen/node_set_recipe.h"
#include "tools/resgen/particle_recipe.h"
#include "tools/resgen/picture_library.h"
#include "tools/resgen/picture_recipe.h"
#include "tools/resgen/sound_recipe.h"

namespace resgen {

namespace fs = std::filesystem;

// One row of the table in kinds(). The two flags decide what inputHash() takes in, so a build
// method that calls library() or fonts() needs the matching flag; otherwise a change there would
// leave its outputs out of date.
struct ResourceBuilder::SourceKind {
    // Built sources make outputs, Library sources are only read by others, and Note files are
    // accepted and ignored.
    enum class Role { Built, Library, Note };

    const char* suffix;
    Role role;
    // Null for kinds that are not Built.
    Result (ResourceBuilder::*build)(const Source&, const std::string&);
    bool usesLibrary;
    bool usesFonts;
};

namespace {

constexpr const char* kSubsystem = "RESGEN";
// Stored in place of a hash after a failure. Real hashes are hex digits and "failed" has letters
// outside them, so it never matches and the source is tried again.
constexpr const char* kFailedHash = "failed";
/// Folders the game searches for bare names, besides the root itself.
const std::vector<std::string> kSearchPaths = {"", "common/", "sound/", "particle/"};

using Kind = ResourceBuilder::SourceKind;

// The text must be longer than the suffix: ".ttf" alone does not count as a font name.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Keeps the final slash, so a name can be put straight behind it: "common/a.plist" gives
// "common/", and a file in the root gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The output's path below the root; names cannot climb out of their source's folder.
std::string outputPath(const std::string& folder, const std::string& name) {
    // Two dots in a row are refused anywhere, even in "a..b.png". A forward slash inside the name
    // is allowed, so "icons/a.png" may go into a subfolder.
    const bool climbs = name.find("..") != std::string::npos || name.find('\\') != std::string::npos;
    if (name.empty() || name[0] == '/' || climbs || name.find_first_of(" \t\n") != std::string::npos) {
        throw BuildError("\"" + name + "\" is not a plain file name below the source's folder");
    }
    return folder + name;
}

// Logs the fault and also records it, and the record is what makes BuildReport::ok() false.
void logError(BuildReport& report, const std::string& source, const std::string& message) {
    engine::Log::error(kSubsystem, "[" + source + "]: " + message);
    report.errors.push_back(source + ": " + message);
}

// Warnings are kept apart from errors and leave ok() true.
void logWarning(BuildReport& report, const std::string& source, const std::string& message) {
    engine::Log::warning(kSubsystem, "[" + source + "]: " + message);
    report.warnings.push_back(source + ": " + message);
}

}  // namespace

ResourceBuilder::ResourceBuilder(BuildOptions options) : options_(std::move(options)) {}

// Defined here because destroying the unique_ptr members needs the full PictureLibrary and
// FontLibrary types, which the header only declares.
ResourceBuilder::~ResourceBuilder() = default;

const std::vector<ResourceBuilder::SourceKind>& ResourceBuilder::kinds() {
    using B = ResourceBuilder;
    // Sources keep pointers to these rows, so the table must not change once made. scan() takes
    // the first row that fits. No ending here is the tail of another, so the order does not matter
    // now, but a new ending such as ".big.font.json" would have to stand before ".font.json".
    static const std::vector<Kind> kKinds = {
        {".pictures.json", Kind::Role::Built, &B::buildPictures, true, true},
        {".library.json", Kind::Role::Library, nullptr, false, false},
        {".font.json", Kind::Role::Built, &B::buildFont, true, true},
        {".sound.json", Kind::Role::Built, &B::buildSound, false, false},
        {".particle.json", Kind::Role::Built, &B::buildParticle, false, false},
        {".language.json", Kind::Role::Built, &B::buildLanguages, false, false},
        {".node.json", Kind::Role::Built, &B::buildNodeFile, false, false},
        {".nodes.json", Kind::Role::Built, &B::buildNodeSet, false, false},
        {".fontcopy.json", Kind::Role::Built, &B::copyFonts, false, true},
        {".plist", Kind::Role::Built, &B::copyPlist, false, false},
        {".md", Kind::Role::Note, nullptr, false, false},
    };
    return kKinds;
}

std::vector<ResourceBuilder::Source> ResourceBuilder::scan(BuildReport& report) const {
    std::vector<Source> sources;
    std::error_code error;
    // The error_code form makes a missing folder a reported fault instead of an exception.
    if (!fs::is_directory(options_.sourceRoot, error)) {
        logError(report, options_.sourceRoot.string(), "no such source folder");
        return sources;
    }
    for (auto it = fs::recursive_directory_iterator(options_.sourceRoot);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        // Always with "/", whatever the platform, because this path is hashed, used as the
        // manifest key and cut up by folderOf().
        const std::string path = fs::relative(it->path(), options_.sourceRoot).generic_string();
        auto kind = std::find_if(kinds().begin(), kinds().end(),
                                 [&](const Kind& k) { return endsWith(path, k.suffix); });
        // A file of unknown kind is reported as a fault, and the scan goes on with the rest.
        if (kind == kinds().end()) {
            logError(report, path, "unknown kind of source (see docs/resources.md for the endings)");
            continue;
        }
        sources.push_back({path, &*kind});
    }
    // Directory order differs between machines; a sorted order keeps logs and manifests identical.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

BuildReport ResourceBuilder::build() {
    BuildReport report;
    const BuildManifest previous = BuildManifest::load(options_.outputRoot);
    BuildManifest next;
    std::vector<Source> sources = scan(report);
    // Libraries are collected before anything is built, because the hash of a picture source
    // covers the text of all of them. In sorted order "a.pictures.json" comes before
    // "common.library.json", so a single pass would hash too little and then keep that text.
    for (const Source& source : sources) {
        if (source.kind->role == Kind::Role::Library) librarySources_.push_back(source);
    }
    for (const Source& source : sources) {
        if (source.kind->role != Kind::Role::Built) continue;
        // False means only that nothing had to be done. A source that failed returns true and
        // shows up in the errors, not in this count.
        if (!buildSource(source, previous, next, report)) ++report.upToDate;
    }
    // The checks wait until all sources have run, since a source may refer to a file that a later
    // one makes.
    checkDuplicates(next, report);
    checkReferences(report);
    removeStale(previous, next, report);
    // A manifest that cannot be saved becomes one more fault in the report; the outputs already
    // written stay.
    try {
        next.save(options_.outputRoot);
    } catch (const BuildError& error) {
        logError(report, BuildManifest::kFileName, error.what());
    }
    engine::Log::info(kSubsystem, std::to_string(report.built.size()) + " built, " +
                                      std::to_string(report.upToDate) + " up to date, " +
                                      std::to_string(report.removed.size()) + " removed, " +
                                      std::to_string(report.errors.size()) + " faults");
    return report;
}

// Returns false when the source was up to date, and true when it was built or failed.
bool ResourceBuilder::buildSource(const Source& source, const BuildManifest& previous, BuildManifest& next,
                                  BuildReport& report) {
    const BuildManifest::Entry* before = previous.find(source.path);
    try {
        const std::string text = FileIo::read(options_.sourceRoot / source.path);
        const std::string hash = inputHash(source, text);
        // Skipping needs an earlier entry, the same hash and all its outputs still on disk, so
        // deleting an output by hand is enough to have it made again.
        if (before != nullptr && before->inputHash == hash &&
            std::all_of(before->outputs.begin(), before->outputs.end(), [&](const std::string& out) {
                return fs::is_regular_file(options_.outputRoot / out);
            })) {
            // The old entry is carried over; without it removeStale() would take these outputs for
            // abandoned and delete them.
            next.set(source.path, *before);
            return false;
        }
        Result result = run(source, text);
        BuildManifest::Entry entry{hash, {}};
        const std::string folder = folderOf(source.path);
        // All names are checked before the first write, so a bad or repeated name leaves none of
        // this source's new files behind.
        for (const OutputFile& output : result.outputs) {
            const std::string path = outputPath(folder, output.path);
            if (std::find(entry.outputs.begin(), entry.outputs.end(), path) != entry.outputs.end()) {
                throw BuildError("makes " + path + " twice");
            }
            entry.outputs.push_back(path);
        }
        // Both lists have the same order, so entry.outputs[i] is the path for result.outputs[i].
        for (std::size_t i = 0; i < result.outputs.size(); ++i) {
            if (FileIo::writeIfChanged(options_.outputRoot / entry.outputs[i], result.outputs[i].bytes)) {
                report.written.push_back(entry.outputs[i]);
            }
        }
        // Required files are looked for beside the source: "particle/fire.particle.json" with the
        // texture "spark.png" needs "particle/spark.png". Mentioned names stay bare, because
        // checkReferences() tries several folders for them.
        for (const std::string& file : result.required) required_.emplace_back(source.path, folder + file);
        for (const std::string& name : result.mentioned) mentioned_.emplace_back(source.path, name);
        next.set(source.path, std::move(entry));
        report.built.push_back(source.path);
    } catch (const BuildError& error) {
        // Only BuildError is handled here; any other exception ends the whole build. A source that
        // fails on its first build gets no entry, so it too is tried again next time.
        logError(report, source.path, error.what());
        // Its old outputs stay until it builds again, and it is tried again next time.
        if (before != nullptr) next.set(source.path, {kFailedHash, before->outputs});
    }
    return true;
}

// The kind must have a build method, which holds because build() passes on only sources with the
// role Built.
ResourceBuilder::Result ResourceBuilder::run(const Source& source, const std::string& text) {
    return (this->*(source.kind->build))(source, text);
}

// Covers what the outputs depend on. The path is included because output names and folders come
// from it, so a moved source is built again even with the same text.
std::string ResourceBuilder::inputHash(const Source& source, const std::string& text) {
    ContentHash hash;
    hash.add(options_.toolFingerprint);
    hash.add(source.kind->suffix);
    hash.add(source.path);
    hash.add(text);
    // Only kinds that use the library take it in, so editing a shared colour rebuilds pictures and
    // bitmap fonts but no sounds.
    if (source.kind->usesLibrary) hash.add(libraryText());
    if (source.kind->usesFonts) hash.add(fontHash(text));
    return hash.hex();
}

std::string ResourceBuilder::fontHash(const std::string& text) {
    // The folder is listed on the first call and the names are sorted, as directory order could
    // otherwise change the hash. A folder that cannot be opened gives no names instead of an
    // exception.
    if (fontNames_.empty()) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(options_.fontFolder, error)) {
            if (entry.path().extension() == ".ttf") fontNames_.push_back(entry.path().filename().string());
        }
        std::sort(fontNames_.begin(), fontNames_.end());
    }
    // The fonts a source can use: the default one and those it or the shared library names.
    ContentHash hash;
    for (const std::string& name : fontNames_) {
        // A plain text search, which may find too much: "Bold.ttf" is also found in
        // "SemiBold.ttf". That costs at most a needless rebuild, while a missed font would leave
        // old outputs in place.
        const bool used = name == FontLibrary::kDefaultFont || text.find(name) != std::string::npos ||
                          libraryText().find(name) != std::string::npos;
        if (!used) continue;
        // Each font file is read and digested once, however many sources use it.
        auto digest = fontDigests_.find(name);
        if (digest == fontDigests_.end()) {
            ContentHash font;
            font.add(FileIo::read(options_.fontFolder / name));
            digest = fontDigests_.emplace(name, font.hex()).first;
        }
        hash.add(name);
        hash.add(digest->second);
    }
    return hash.hex();
}

// Joined once and kept, so librarySources_ must be complete before the first call. The paths are
// part of the text, so renaming a library also changes the hashes.
const std::string& ResourceBuilder::libraryText() {
    if (libraryText_) return *libraryText_;
    std::string text;
    for (const Source& source : librarySources_) {
        text += source.path + "\n" + FileIo::read(options_.sourceRoot / source.path) + "\n";
    }
    libraryText_ = std::move(text);
    return *libraryText_;
}

// Loaded only when a source really has to be built. The member is set after all libraries have
// loaded, so after a fault it stays empty and the next source that needs it tries again, rather
// than working with half a library.
PictureLibrary& ResourceBuilder::library() {
    if (library_) return *library_;
    auto library = std::make_unique<PictureLibrary>();
    for (const Source& source : librarySources_) {
        try {
            library->add(FileIo::read(options_.sourceRoot / source.path));
        } catch (const BuildError& error) {
            throw BuildError("the shared library " + source.path + " has a fault: " + error.what());
        }
    }
    library_ = std::move(library);
    return *library_;
}

// Made on first use, so a run with nothing to draw does not create it; fontHash() reads the font
// files on its own.
FontLibrary& ResourceBuilder::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>(options_.fontFolder);
    return *fonts_;
}

ResourceBuilder::Result ResourceBuilder::buildPictures(const Source&, const std::string& text) {
    return {PictureRecipe::build(text, library(), fonts()), {}, {}};
}

ResourceBuilder::Result ResourceBuilder::buildFont(const Source&, const std::string& text) {
    return {BitmapFontRecipe::build(text, library().palette(), fonts()), {}, {}};
}

namespace {

// Takes the bare file name and swaps its ending: "sound/click.sound.json" with ".sound.json" and
// ".mp3" gives "click.mp3". The path must end in the suffix, because only its length is used. The
// folder is dropped here, as buildSource() puts it back.
std::string stemName(const std::string& path, const char* suffix, const char* extension) {
    const std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    return file.substr(0, file.size() - std::char_traits<char>::length(suffix)) + extension;
}

}  // namespace

ResourceBuilder::Result ResourceBuilder::buildSound(const Source& source, const std::string& text) {
    const SoundRecipe::Rendered sound = SoundRecipe::render(text);
    return {{{stemName(source.path, source.kind->suffix, ".mp3"),
              Mp3Encoder::encode(sound.samples, sound.sampleRate, sound.bitrateKbps)}},
            {},
            {}};
}

ResourceBuilder::Result ResourceBuilder::buildParticle(const Source& source, const std::string& text) {
    engine::ValueMap definition = ParticleRecipe::read(text);
    // Copied out before the definition is moved into the writer below. It is returned as required,
    // so a missing texture is an error and not just a warning.
    const std::string texture = definition.at("textureFileName").asString();
    return {{{stemName(source.path, source.kind->suffix, ".plist"),
              engine::PlistWriter::toXml(engine::Value(std::move(definition)))}},
            {texture},
            {}};
}

ResourceBuilder::Result ResourceBuilder::buildLanguages(const Source&, const std::string& text) {
    return {LanguageTable::build(text), {}, {}};
}

// The text is written unchanged under the new ending; the check can refuse it and supplies the
// names it mentions.
ResourceBuilder::Result ResourceBuilder::buildNodeFile(const Source& source, const std::string& text) {
    std::vector<std::string> mentioned = NodeFileCheck::check(text);
    return {{{stemName(source.path, source.kind->suffix, ".csb"), text}}, {}, std::move(mentioned)};
}

ResourceBuilder::Result ResourceBuilder::buildNodeSet(const Source&, const std::string& text) {
    Result result;
    result.outputs = NodeSetRecipe::build(text);
    for (const OutputFile& output : result.outputs) {
        try {
            // The generated files pass the same check as handwritten ones. As one source makes
            // several, a fault is given the name of the output it was found in.
            const std::vector<std::string> mentioned = NodeFileCheck::check(output.bytes);
            result.mentioned.insert(result.mentioned.end(), mentioned.begin(), mentioned.end());
        } catch (const BuildError& error) {
            throw BuildError(output.path + ": " + error.what());
        }
    }
    return result;
}

ResourceBuilder::Result ResourceBuilder::copyPlist(const Source& source, const std::string& text) {
    // The reader has logged what it found wrong, naming the source.
    if (engine::PlistReader::readString(text, source.path).isNull())
        throw BuildError("not a valid property list");
    // An empty suffix and extension leave the file name as it is, so "common/a.plist" gives
    // "a.plist".
    return {{{stemName(source.path, "", ""), text}}, {}, {}};
}

ResourceBuilder::Result ResourceBuilder::copyFonts(const Source&, const std::string& text) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys({"fonts", "note"});
    const JsonView names = root.at("fonts");
    Result result;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = names.element(i).asString();
        // A slash is refused, so a name stands for a file directly in the font folder, and its
        // copy lands beside the source that lists it.
        if (!endsWith(name, ".ttf") || name.find('/') != std::string::npos) {
            names.element(i).fail("a font is a \".ttf\" file name");
        }
        result.outputs.push_back({name, FileIo::read(options_.fontFolder / name)});
    }
    return result;
}

// Finds outputs shared by different sources; a repeat within one source has already been refused
// in buildSource(). Entries carried over from earlier builds count as well.
void ResourceBuilder::checkDuplicates(const BuildManifest& next, BuildReport& report) const {
    std::map<std::string, std::string> makers;
    for (const auto& [source, entry] : next.entries()) {
        for (const std::string& output : entry.outputs) {
            // emplace() leaves an existing maker in place, so the fault is logged for the later
            // source and names the first one.
            auto [it, fresh] = makers.emplace(output, source);
            if (!fresh) logError(report, source, "makes " + output + ", which " + it->second + " makes too");
        }
    }
}

void ResourceBuilder::checkReferences(BuildReport& report) const {
    // A missing required file is an error, whereas a missing mentioned name below is only a
    // warning.
    for (const auto& [source, file] : required_) {
        if (!fs::is_regular_file(options_.outputRoot / file))
            logError(report, source, "needs " + file + ", which no source makes");
    }
    // A source that names the same missing file several times is warned about once, but two
    // sources naming it get a warning each.
    std::set<std::pair<std::string, std::string>> warned;
    for (const auto& [source, name] : mentioned_) {
        // A lambda may not capture a structured binding in C++17.
        const std::string& file = name;
        // One hit is enough: "a.png" is tried as "a.png", "common/a.png", "sound/a.png" and
        // "particle/a.png".
        const bool found =
            std::any_of(kSearchPaths.begin(), kSearchPaths.end(), [&](const std::string& folder) {
                return fs::is_regular_file(options_.outputRoot / (folder + file));
            });
        if (!found && warned.emplace(source, name).second) {
            logWarning(report, source, "names " + name + ", which is not among the built resources");
        }
    }
}

void ResourceBuilder::removeStale(const BuildManifest& previous, const BuildManifest& next,
                                  BuildReport& report) const {
    // What counts is whether anyone still makes a path, not who: an output that moved from one
    // source to another stays. Entries of unchanged and failed sources are in here too, which
    // protects their files.
    std::set<std::string> kept;
    for (const auto& [source, entry] : next.entries())
        kept.insert(entry.outputs.begin(), entry.outputs.end());
    for (const auto& [source, entry] : previous.entries()) {
        for (const std::string& output : entry.outputs) {
            if (kept.count(output) != 0) continue;
            std::error_code error;
            fs::path path = options_.outputRoot / output;
            // False when the file was already gone or could not be deleted, and then it is not
            // reported as removed.
            if (!fs::remove(path, error)) continue;
            report.removed.push_back(output);
            // Folders left empty go too, up to the root.
            for (path = path.parent_path(); path != options_.outputRoot && fs::is_empty(path, error);
                 path = path.parent_path()) {
                // Removing a folder may leave its parent empty in turn, so the loop climbs until
                // it meets a folder with something in it or the output root, which is itself never
                // removed.
                fs::remove(path, error);
            }
        }
    }
}

}  // namespace resgen
