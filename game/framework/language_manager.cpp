#include "game/framework/language_manager.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/io/plist_reader.h"
#include "engine/io/user_default.h"
#include "engine/io/value.h"
#include "game/framework/sdk_manager.h"

namespace {

constexpr const char* kLog = "LANGUAGE";
constexpr const char* kFilePrefix = "language/language_";
constexpr const char* kFileSuffix = ".xml";
constexpr const char* kIdKey = "id";
constexpr const char* kInfoKey = "info";

// File-name parts by LANGUAGE_TYPE value; value 0 (no language) has none.
constexpr std::array<const char*, LANGUAGE_GERMAN + 1> kFileParts = {
    "",        "zhongwen", "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu",
    "yinniyu", "eyu",      "fayu",   "hanyu",   "riyu",      "taiyu",     "deyu",
};

// The text of a dictionary's string member; false when it is missing or of another kind.
bool readString(const engine::ValueMap& map, const char* key, std::string& text) {
    const auto found = map.find(key);
    if (found == map.end() || !found->second.isString()) return false;
    text = found->second.asString();
    return true;
}

}  // namespace

bool LanguageManager::isLanguage(int value) {
    return value >= LANGUAGE_CHINESE && value <= LANGUAGE_GERMAN;
}

std::string LanguageManager::getLanguageFileName(int language) {
    // The value is checked before it is used as an index, as the table ends at LANGUAGE_GERMAN.
    // Value 2 gives "language/language_yingyu.xml", value 99 "language/language_.xml".
    const char* part = isLanguage(language) ? kFileParts[static_cast<std::size_t>(language)] : "";
    return std::string(kFilePrefix) + part + kFileSuffix;
}

void LanguageManager::setCurrentLanguage(int value) {
    if (value == LANGUAGE_NONE) {
        askHost();
        return;
    }
    // A value the game has no file for is kept all the same: it reads no texts and shows the English
    // pictures, and a later game that knows it finds it stored.
    if (!isLanguage(value)) engine::Log::info(kLog, "[" + std::to_string(value) + "]: no language file");
    currentLanguage_ = value;
    onReadLanguage();
    engine::UserDefault::getInstance().setIntegerForKey(kLanguageKey, currentLanguage_);
}

void LanguageManager::onReadLocal() {
    setCurrentLanguage(engine::UserDefault::getInstance().getIntegerForKey(kLanguageKey, LANGUAGE_NONE));
}

void LanguageManager::askHost() {
    if (askingHost_) {
        // The host's answer was again no language; asking once more would never end.
        engine::Log::warning(kLog, "the host gave no language; keeping " + std::to_string(currentLanguage_));
        return;
    }
    askingHost_ = true;
    const std::optional<int> answer = SDKManager::getLanguage();
    if (answer && *answer != LANGUAGE_NONE) {
        setCurrentLanguage(*answer);
    } else if (answer) {
        engine::Log::warning(kLog, "the host answered no language; the current one stays");
    }
    askingHost_ = false;
}

void LanguageManager::onReadLanguage() {
    const std::string fileName = getLanguageFileName(currentLanguage_);
    // Emptied before reading, so texts of the former language cannot linger when the new file
    // gives none.
    entries_.clear();
    const engine::ValueVector array = engine::PlistReader::readArray(fileName);
    for (std::size_t i = 0; i < array.size(); ++i) {
        Entry entry;
        const engine::ValueMap& map = array[i].asValueMap();
        // One bad entry is dropped with a warning and the rest still load; the index logged counts
        // from 0.
        if (!readString(map, kIdKey, entry.id) || !readString(map, kInfoKey, entry.info)) {
            engine::Log::warning(kLog, "[" + fileName + "]: entry " + std::to_string(i) +
                                           " has no text \"id\" and \"info\", skipped");
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

std::string LanguageManager::getInfo(const std::string& id) const {
    // Entries are searched in file order, so the first of two equal ids wins.
    for (const Entry& entry : entries_) {
        if (entry.id == id) return entry.info;
    }
    return std::string();
}
