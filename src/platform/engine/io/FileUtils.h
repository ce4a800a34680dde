#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Value.h"

namespace engine {

// Asset lookup and file access. Assets are found under the asset root, trying every folder of
// the search order in turn and then the root itself; the writable folder holds what the app
// writes (copies, caches, the key/value store).
class FileUtils {
public:
    static FileUtils& getInstance();

    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return searchOrder_; }

    // The full path of an asset, or of any existing file given by an absolute path; "" when
    // nothing of that name exists.
    std::string fullPathForFilename(const std::string& name) const;

    // All bytes of a file (an absolute path or an asset name); "" when it cannot be read.
    std::string getDataFromFile(const std::string& name) const;
    // Creates or truncates the file at path and writes data; false when that fails.
    bool writeDataToFile(const std::string& data, const std::string& path) const;
    // Writes data to a temporary file beside path ("<path>.tmp") and renames it over path, so
    // that path holds the old content or the new one, never part of it, whenever the process
    // stops. False (the old file left as it was) when that fails.
    bool writeDataToFileAtomically(const std::string& data, const std::string& path) const;
    // Copies all bytes of the file `from` over `to` (created or truncated) in one call. A
    // source that cannot be read gives an empty file; false when `to` cannot be written.
    bool copyFile(const std::string& from, const std::string& to) const;
    // Whether an absolute path or an asset name names an existing regular file.
    bool isFileExist(const std::string& name) const;
    bool removeFile(const std::string& path) const;

    // The writable folder, always ending with "/". It is created when it is set.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& folder);

    // Reads an XML property list whose root is a dictionary; a missing, unreadable or
    // malformed file gives an empty map, and so does a binary property list.
    ValueMap getValueMapFromFile(const std::string& name) const;
    // Writes the map as an XML property list (version 1.0, with its DOCTYPE), atomically.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;

private:
    FileUtils();
    std::string assetRoot_;
    std::vector<std::string> searchOrder_;
    std::string writablePath_;
};

// The conversions between property-list text and values, shared by the file operations above.
ValueMap valueMapFromPlist(const std::string& bytes);
std::string plistFromValueMap(const ValueMap& map);

}  // namespace engine
