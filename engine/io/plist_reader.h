#pragma once

#include <string>

#include "engine/io/value.h"

namespace engine {

/// Reads XML property lists into values. A missing or malformed document gives a null value and one log line.
class PlistReader final {
public:
    PlistReader() = delete;

    /// The value of a file found through FileUtils; null when missing or malformed.
    static Value readFile(const std::string& name);
    /// The value of a document held in memory; nameForLog names it in the log line.
    static Value readString(const std::string& xml, const std::string& nameForLog);
    /// The root dict of a file; empty when missing, malformed or of another kind.
    static ValueMap readMap(const std::string& name);
    /// The root array of a file; empty when missing, malformed or of another kind.
    static ValueVector readArray(const std::string& name);
};

}  // namespace engine
