/*
 * Collects the picture names in node files and queues the uncached ones for decoding. `prefetch`
 * asks `of` for each file's names, `of` parses the text, and `collect` walks the result by member
 * key alone, whatever the layout around it. `addOnce` keeps both the name list and the path list
 * free of repeats.
 */
#include "engine/nodefile/node_file_pictures.h"

#include <algorithm>
#include <iterator>

#include "engine/io/file_utils.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/render/texture_cache.h"
#include "rapidjson/document.h"

namespace engine {
namespace {

// A node's picture, and a timeline key's value, which is a string only on a track of pictures.
constexpr const char* kPictureKeys[] = {"picture", "value"};

// The string test comes first because `value` also holds a track's numbers; whatever fails here is
// searched further by `collect`.
bool namesPicture(const rapidjson::Value& name, const rapidjson::Value& value) {
    if (!value.IsString()) return false;
    return std::any_of(std::begin(kPictureKeys), std::end(kPictureKeys),
                       [&name](const char* key) { return std::string(name.GetString()) == key; });
}

void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Depth first, in document order. A member taken as a picture is not descended into, and plain
// numbers, booleans and stray strings end the walk.
void collect(const rapidjson::Value& value, std::vector<std::string>& names) {
    if (value.IsArray()) {
        for (const rapidjson::Value& item : value.GetArray()) collect(item, names);
        return;
    }
    if (!value.IsObject()) return;
    for (const auto& member : value.GetObject()) {
        if (namesPicture(member.name, member.value)) {
            addOnce(names, member.value.GetString());
        } else {
            collect(member.value, names);
        }
    }
}

}  // namespace

std::vector<std::string> NodeFilePictures::of(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    if (path.empty()) return {};
    const std::string text = files.getStringFromFile(path);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    std::vector<std::string> names;
    // A parse error yields an empty list, even if names stood before the error.
    if (!document.HasParseError()) collect(document, names);
    return names;
}

void NodeFilePictures::prefetch(const std::vector<std::string>& files) {
    FileUtils& search = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        for (const std::string& name : of(file)) {
            const std::string path = search.fullPathForFilename(name);
            // Names are compared as resolved paths, so two names leading to one file make one
            // request. An unresolvable name is passed over.
            if (path.empty() || TextureCache::getInstance().getTextureForKey(path) != nullptr) continue;
            addOnce(paths, path);
        }
    }
    PicturePrefetcher::getInstance().prefetch(paths);
}

}  // namespace engine
