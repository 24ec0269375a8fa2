/*
 * Hands text to splitText and returns its pieces; an empty separator is logged first but still
 * passed on.
 */
#include "game/framework/data_manager.h"

#include "engine/base/log.h"
#include "game/base/split_text.h"

std::vector<std::string> DataManager::getStringVector(const std::string& text, const std::string& separator) {
    if (separator.empty()) {
        engine::Log::warning("DATA", "getStringVector [" + text + "]: empty separator, nothing split");
    }
    return splitText(text, separator);
}
