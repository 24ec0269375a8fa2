/*
 * Puts bytes on disk in a fixed order: create a temporary file, write, flush, check the size,
 * close, rename. The flag `written` carries the outcome along, so after a failed step only closing
 * and removing the temporary file still run, and the caller gets the reason of the first failure.
 */
#include "engine/io/whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr mode_t kFileMode = 0644;

// Reads errno, so it must run right after the failed step, before a call such as close or unlink
// can change it.
std::string reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// A name beside the path that no other writer of this process or another uses at the same time.
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + WholeFileWriter::kTemporarySuffix + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// One call may take fewer bytes than asked: with 10 to go and 4 taken, the pointer moves on by 4
// and the loop asks for the other 6.
bool writeAll(int file, const char* bytes, std::size_t size, std::string* fault) {
    while (size > 0) {
        const ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A return of zero need not set errno, so the reason text is given one.
            if (written == 0) errno = ENOSPC;
            *fault = reason("write");
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool WholeFileWriter::write(const std::string& path, const void* bytes, std::size_t size,
                            std::string* fault) {
    std::string ignored;
    std::string& why = fault != nullptr ? *fault : ignored;
    if (path.find('\0') != std::string::npos) {
        why = "the path holds a NUL byte, which would cut its name short";
        return false;
    }
    const std::string temporary = temporaryName(path);
    // With O_EXCL a name already taken is an error, and the early return then leaves that file
    // alone.
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (file < 0) {
        why = reason("create");
        return false;
    }
    bool written = writeAll(file, static_cast<const char*>(bytes), size, &why);
    if (written && ::fsync(file) != 0) {
        why = reason("flush");
        written = false;
    }
    // What the disk holds now is what takes the name: every byte, no more.
    struct stat status {};
    if (written && (::fstat(file, &status) != 0 || static_cast<std::size_t>(status.st_size) != size)) {
        why = "check: the file holds " + std::to_string(status.st_size) + " bytes of " + std::to_string(size);
        written = false;
    }
    // The close stands first in the condition so that the descriptor is released after a failure
    // too.
    if (::close(file) != 0 && written) {
        why = reason("close");
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        why = reason("rename");
        written = false;
    }
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace engine
