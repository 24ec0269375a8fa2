/*
 * Cuts text at a separator by repeated searching, copying out each piece.
 */
#include "game/base/split_text.h"

std::vector<std::string> splitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would never advance.
    if (separator.empty()) return pieces;
    std::string::size_type start = 0;
    for (std::string::size_type found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // "a,,b," gives "a", "" and "b": nothing follows the last comma, so no piece is added.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}
