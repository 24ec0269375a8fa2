#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/file_utils.h"
#include "fuzz/fuzz_support.h"
#include "game/framework/language_manager.h"

// Any bytes as the current language's file: the texts read are the entries that have both an "id" and an
// "info", and looking them up gives back the first of each id.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    static const std::string fileName = [] {
        engine::FileUtils::getInstance().setResourceRoot(fuzz_support::scratchFolder().string() + "/");
        return LanguageManager::getLanguageFileName(LanguageManager::getInstance()->getCurrentLanguage());
    }();
    const std::filesystem::path path = fuzz_support::scratchFolder() / fileName;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    LanguageManager* languages = LanguageManager::getInstance();
    languages->onReadLanguage();
    const std::vector<LanguageManager::Entry>& entries = languages->getEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t first = 0;
        while (entries[first].id != entries[i].id) ++first;
        if (languages->getInfo(entries[i].id) != entries[first].info) __builtin_trap();
    }
    return 0;
}
