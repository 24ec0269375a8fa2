#pragma once

#include <string>

namespace resgen {

/// One file a builder made: its path below the resource root and its bytes.
struct OutputFile {
    std::string path;
    std::string bytes;
};

}  // namespace resgen
