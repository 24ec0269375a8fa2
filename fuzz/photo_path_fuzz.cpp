#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "fuzz/fuzz_support.h"
#include "game/progress/print_screen_manager.h"

namespace {

bool endsWithPhotoExtension(const std::string& path) {
    const std::string lower = [&path] {
        std::string text = path;
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    for (const char* extension : PrintScreenManager::kPhotoExtensions) {
        const std::string ending = extension;
        if (lower.size() >= ending.size() &&
            lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Any path the host may name for the photo. A path taken is absolute, holds no NUL byte and ends in a photo
// extension. Read as a file name in the fuzzer's own folder, a name taken is written there under exactly
// that name, whole, with nothing else left beside it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string path = fuzz_support::text(bytes, size);
    if (PrintScreenManager::isPhotoPath(path)) {
        if (path.find('\0') != std::string::npos || path.empty() || path[0] != '/') __builtin_trap();
        if (!endsWithPhotoExtension(path)) __builtin_trap();
    }
    if (path.find('/') != std::string::npos || path.size() > 200) return 0;
    const std::string inFolder = (fuzz_support::scratchFolder() / "x").string() + path;
    if (!PrintScreenManager::isPhotoPath(inFolder)) return 0;
    fuzz_support::emptyScratchFolder();
    static const engine::RefPtr<engine::Image> picture = [] {
        engine::RefPtr<engine::Image> made = engine::Image::createHeld();
        made->initEmpty(2, 2);
        return made;
    }();
    if (!picture->saveToFile(inFolder)) __builtin_trap();
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz_support::scratchFolder())) {
        if (entry.path().string() != inFolder || std::filesystem::file_size(entry.path()) == 0)
            __builtin_trap();
        ++entries;
    }
    if (entries != 1) __builtin_trap();
    return 0;
}
