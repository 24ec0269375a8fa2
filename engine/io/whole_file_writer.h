#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Writes a file whole or not at all: the bytes go to a temporary name beside it, are flushed to the disk
/// and checked, and only then take the file's name. A full disk or a failed write never leaves a file cut
/// off under the name.
class WholeFileWriter final {
public:
    WholeFileWriter() = delete;

    /// Writes the bytes to the path, replacing what is there; a path holding a NUL byte is refused. On any
    /// failure the temporary file is removed, the path keeps what it held, and false comes back with the
    /// reason in `fault`.
    static bool write(const std::string& path, const void* bytes, std::size_t size, std::string* fault);
    /// The same for text.
    static bool write(const std::string& path, const std::string& text, std::string* fault) {
        return write(path, text.data(), text.size(), fault);
    }

    /// What the temporary file's name adds to the path, before a number that keeps it unique.
    static constexpr const char* kTemporarySuffix = ".partial-";
};

}  // namespace engine
