#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Finds resource files under one root through ordered search paths, and reads and writes files.
class FileUtils final {
public:
    /// The one instance.
    static FileUtils& getInstance();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Sets the folder that relative names and search paths are taken from.
    void setResourceRoot(const std::string& dir);
    /// The resource root made absolute, without a trailing '/'.
    const std::string& getResourceRoot() const { return root_; }
    /// Appends a search path relative to the root, after those already present; a repeat is ignored.
    void addSearchPath(const std::string& relative);
    /// The search paths in the order they are tried.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    /// The path of an existing file: absolute names as they are, else root/searchPath/name for each path in
    /// order, then root/name; "" when not found.
    std::string fullPathForFilename(const std::string& name);
    /// Whether a name resolves to an existing file.
    bool isFileExist(const std::string& name);
    /// The bytes of a resolved file; empty when not found or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& name);
    /// The text of a resolved file; empty when not found or unreadable.
    std::string getStringFromFile(const std::string& name);

    /// Sets the writable data folder, creating it; false, with a log line, when it cannot be made.
    bool setWritablePath(const std::string& dir);
    /// The writable data folder ending with '/', or "" when none is set.
    const std::string& getWritablePath() const { return writablePath_; }
    /// Writes bytes to a path (relative paths under the writable folder), creating missing folders.
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path);
    /// Writes text to a path, as writeDataToFile.
    bool writeStringToFile(const std::string& text, const std::string& path);
    /// Removes a file (relative paths under the writable folder); false when nothing was removed.
    bool removeFile(const std::string& path);

    /// Forgets the remembered lookups, after files were added or moved behind our back.
    void purgeCachedEntries() { cache_.clear(); }
    /// Clears the root, the search paths, the writable folder and the lookup cache.
    void reset();

private:
    FileUtils() = default;

    std::string findInSearchPaths(const std::string& name) const;
    std::string writeTarget(const std::string& path) const;
    bool writeBytes(const char* bytes, std::size_t size, const std::string& path);

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::unordered_map<std::string, std::string> cache_;
};

}  // namespace engine
