#include "game/framework/data_manager.h"

#include <memory>

#include "engine/base/log.h"

namespace {

std::unique_ptr<DataManager>& holder() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

}  // namespace

DataManager* DataManager::getInstance() {
    std::unique_ptr<DataManager>& instance = holder();
    if (!instance) instance.reset(new DataManager());
    return instance.get();
}

void DataManager::reset() {
    holder().reset();
}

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
