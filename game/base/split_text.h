#pragma once

#include <string>
#include <vector>

/// Splits text at every occurrence of the separator, left to right: the pieces before a separator go in
/// even when empty, the piece after the last one only when not empty. An empty separator gives no pieces.
std::vector<std::string> splitText(const std::string& text, const std::string& separator);
