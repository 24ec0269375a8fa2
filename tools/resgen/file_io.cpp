/*
 * Reads whole files and replaces them only when their bytes differ, reporting failures as
 * BuildError.
 */
#include "tools/resgen/file_io.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/resgen/build_error.h"

namespace resgen {

std::string FileIo::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileIo::writeIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    // The cheap size test comes first, so the old contents are read only when the lengths match. A
    // missing file is simply not a regular file here and goes on to be written.
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) == bytes.size() && read(path) == bytes) {
        return false;
    }
    // An error here is not checked on its own; without the folder, the open below fails and the
    // write throws.
    std::filesystem::create_directories(path.parent_path(), error);
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            throw BuildError("cannot write " + path.string());
        }
    }
    // The block above has closed the stream by now, so its buffered bytes have been handed over
    // before the rename.
    std::filesystem::rename(partial, path, error);
    if (error) throw BuildError("cannot write " + path.string() + ": " + error.message());
    return true;
}

}  // namespace resgen
