#pragma once

#include <filesystem>
#include <string>

namespace resgen {

/// Whole-file reads and writes for the builder.
class FileIo final {
public:
    /// The file's bytes; throws BuildError naming the file when it cannot be read.
    static std::string read(const std::filesystem::path& path);
    /// Writes the bytes (making parent folders) unless the file already holds exactly them; true when
    /// written.
    static bool writeIfChanged(const std::filesystem::path& path, const std::string& bytes);
};

}  // namespace resgen
