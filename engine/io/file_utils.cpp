/*
 * Finds game resources by name, reads them whole, and writes files below a writable folder. A
 * relative name is looked up in the search paths in the order they were added, then in the root
 * itself, and a hit is remembered by name. Changing the root or the search paths, or removing a
 * file, calls purgeCachedEntries, since a remembered path could then be wrong. Reads go through
 * this lookup, while writes and removals resolve against the writable folder only. File errors are
 * logged or returned as empty or false results.
 */
#include "engine/io/file_utils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kSubsystem[] = "FILEUTILS";

// Keeps a lone "/", so the file system root survives.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isExistingFile(const fs::path& path) {
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing; a folder also
    // counts as not existing.
    return fs::is_regular_file(path, error);
}

// Returns an empty container both on failure and for an empty file; only the log tells them apart.
template <class Container>
Container readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning(kSubsystem, "[" + path + "]: cannot open for reading");
        return Container();
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::warning(kSubsystem, "[" + path + "]: read failed");
        return Container();
    }
    return content;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // Absolute, so that a found path stays valid whatever the working folder becomes.
    std::error_code error;
    const fs::path absolute = dir.empty() ? fs::path() : fs::absolute(dir, error).lexically_normal();
    // If the absolute path can't be worked out, the folder is kept as given. An empty one leaves
    // the root empty, so names resolve against the working folder.
    root_ = withoutTrailingSlashes(error ? dir : absolute.string());
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& relative) {
    const std::string path = withoutTrailingSlashes(relative);
    // A repeated path is ignored and keeps its first, earlier place in the order.
    if (path.empty() || std::find(searchPaths_.begin(), searchPaths_.end(), path) != searchPaths_.end())
        return;
    searchPaths_.push_back(path);
    purgeCachedEntries();
}

std::string FileUtils::findInSearchPaths(const std::string& name) const {
    const fs::path root(root_);
    for (const std::string& searchPath : searchPaths_) {
        // With root "/game" and search path "hd", "a.png" is tried as "/game/hd/a.png" and, after
        // all search paths, as "/game/a.png". An absolute search path replaces the root, as the
        // path operator defines.
        const fs::path candidate = root / searchPath / name;
        if (isExistingFile(candidate)) return candidate.string();
    }
    const fs::path candidate = root / name;
    return isExistingFile(candidate) ? candidate.string() : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::string();
    if (fs::path(name).is_absolute()) return isExistingFile(name) ? name : std::string();
    const auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;
    std::string found = findInSearchPaths(name);
    // Misses aren't remembered, so a file that appears later is found on the next call.
    if (!found.empty()) cache_.emplace(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return readWhole<std::vector<unsigned char>>(path);
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    return readWhole<std::string>(path);
}

bool FileUtils::setWritablePath(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // The second test reuses the error variable and confirms that the path really is a folder
    // before it is accepted.
    if (error || !fs::is_directory(dir, error)) {
        Log::warning(kSubsystem, "[" + dir + "]: cannot create the writable folder");
        return false;
    }
    writablePath_ = withoutTrailingSlashes(dir) + "/";
    return true;
}

std::string FileUtils::writeTarget(const std::string& path) const {
    // Until a writable folder is set, a relative path is used as it is, against the working
    // folder.
    if (fs::path(path).is_absolute() || writablePath_.empty()) return path;
    return writablePath_ + path;
}

bool FileUtils::writeBytes(const char* bytes, std::size_t size, const std::string& path) {
    const std::string target = writeTarget(path);
    const fs::path parent = fs::path(target).parent_path();
    std::error_code error;
    // A failure here isn't checked on its own; opening the file then fails and is caught below.
    if (!parent.empty()) fs::create_directories(parent, error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // reported too. A failed open leaves the stream in the same failed state, so one test covers
    // both.
    out.close();
    if (!out) {
        Log::warning(kSubsystem, "[" + target + "]: write failed");
        return false;
    }
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code error;
    // Removing a file that doesn't exist isn't an error but yields false, so the caller gets true
    // only when something was deleted.
    const bool removed = fs::remove(writeTarget(path), error);
    purgeCachedEntries();
    return removed && !error;
}

void FileUtils::reset() {
    root_.clear();
    searchPaths_.clear();
    writablePath_.clear();
    purgeCachedEntries();
}

}  // namespace engine
