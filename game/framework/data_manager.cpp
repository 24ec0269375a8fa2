#include "game/framework/data_manager.h"

#include "engine/base/log.h"

std::vector<std::string> DataManager::getStringVector(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // An empty separator would never advance.
        engine::Log::warning("DATA", "getStringVector [" + text + "]: empty separator, nothing split");
        return pieces;
    }
    std::string::size_type start = 0;
    for (std::string::size_type found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}
