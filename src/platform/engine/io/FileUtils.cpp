/*
 * Finds, reads and writes files, and converts property lists to and from Value trees. Reading goes
 * from a name through fullPathForFilename to the bytes, then through libplist's node tree to a
 * ValueMap; writing takes the way back and ends in a temporary file that is renamed into place.
 * Names are looked up under the asset root, while the write, copy and remove methods take paths as
 * given. Failures come back as empty results or false, so a missing file and an empty one read the
 * same.
 */
#include "platform/engine/io/FileUtils.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error code overload keeps the check from throwing; an unreadable path counts as no file.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// An empty folder becomes "/", the file system's root, not the current folder.
std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Depth limit for property lists read from files: deeper documents are cut off, not recursed.
constexpr int kMaxPlistDepth = 64;

// The root has depth 0, so nodes down to depth 64 are read and a node at depth 65 becomes a null
// Value in its container.
Value valueFromNode(plist_t node, int depth) {
    if (!node || depth > kMaxPlistDepth) return Value();
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers arrive as wrapped unsigned numbers: 18446744073709551615 becomes
            // -1 here. What does not fit an int is kept as a double, so 3000000000 does not
            // overflow.
            auto signedValue = static_cast<int64_t>(u);
            if (signedValue >= INT32_MIN && signedValue <= INT32_MAX) return Value(static_cast<int>(signedValue));
            return Value(static_cast<double>(signedValue));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            // Read by its length: a text may hold a NUL byte (a file damaged by a crash), which
            // the library's copying reader refuses with an assertion.
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return Value(text ? std::string(text, length) : std::string());
        }
        case PLIST_KEY: {
            // Only dictionaries hold keys, and they are read as the dictionary's member names.
            char* text = nullptr;
            plist_get_key_val(node, &text);
            std::string result = text ? text : "";
            std::free(text);
            return Value(std::move(result));
        }
        // Value has no kind for raw data, so the bytes become a text, and writing that Value gives
        // a string node.
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            std::string result(bytes ? bytes : "", bytes ? length : 0);
            std::free(bytes);
            return Value(std::move(result));
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t size = plist_array_get_size(node);
            for (uint32_t i = 0; i < size; ++i)
                items.push_back(valueFromNode(plist_array_get_item(node, i), depth + 1));
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap members;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            while (iter) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter, &key, &item);
                // The library signals the end of the dictionary with a null key.
                if (!key) break;
                // The name is copied into the map, so the library's copy can be freed; emplace
                // keeps the first value if a name repeats.
                members.emplace(key, valueFromNode(item, depth + 1));
                std::free(key);
            }
            std::free(iter);
            return Value(std::move(members));
        }
        // Kinds without a counterpart in Value, such as dates, become null.
        default:
            return Value();
    }
}

// Builds a new tree that the caller frees. Appending to an array or setting a dictionary item
// hands the child to its parent, so freeing the root frees everything.
plist_t nodeFromValue(const Value& value) {
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
            return plist_new_bool(value.asBool() ? 1 : 0);
        case Value::Type::INTEGER: {
            int i = value.asInt();
            // The kind can change on a round trip: 5 comes back as an int, but -5 is written as a
            // real and comes back as the double -5.0, from which asInt() still gives -5.
            if (i >= 0) return plist_new_uint(static_cast<uint64_t>(i));
            // This libplist writes integers as unsigned; a negative one keeps its value as a real.
            return plist_new_real(i);
        }
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            return plist_new_real(value.asDouble());
        case Value::Type::STRING:
            return plist_new_string(value.asString().c_str());
        case Value::Type::VECTOR: {
            plist_t array = plist_new_array();
            for (const auto& item : value.asValueVector()) plist_array_append_item(array, nodeFromValue(item));
            return array;
        }
        case Value::Type::MAP: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.asValueMap())
                plist_dict_set_item(dict, key.c_str(), nodeFromValue(item));
            return dict;
        }
        default:
            // A property list has no null here, so a null Value is written as an empty string and
            // comes back as a text.
            return plist_new_string("");
    }
}

}  // namespace

ValueMap valueMapFromPlist(const std::string& bytes) {
    // The parser takes a 32-bit length; a larger size would be cut by the cast below.
    if (bytes.empty() || bytes.size() > UINT32_MAX) return {};
    plist_t root = nullptr;
    // XML only: the library's binary reader makes keys that its key reader aborts on when they
    // hold a NUL, and the app writes and ships XML property lists alone.
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return {};
    ValueMap result;
    // A root that is not a dictionary gives an empty map, like a failed parse.
    if (plist_get_node_type(root) == PLIST_DICT) result = valueFromNode(root, 0).asValueMap();
    plist_free(root);
    return result;
}

std::string plistFromValueMap(const ValueMap& map) {
    plist_t root = nodeFromValue(Value(map));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string result(xml ? xml : "", xml ? length : 0);
    // The buffer belongs to the library and is given back through its own function, after the text
    // was copied.
    plist_to_xml_free(xml);
    plist_free(root);
    return result;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Sets a default below the system's temporary folder, so a writable path is set before anyone
// chooses one.
FileUtils::FileUtils() {
    std::error_code error;
    setWritablePath((fs::temp_directory_path(error) / "torvi").string());
}

void FileUtils::setAssetRoot(const std::string& folder) {
    assetRoot_ = withTrailingSlash(folder);
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    searchOrder_ = folders;
}

// An absolute path skips the search. Otherwise the first hit wins: with root "/a/" and the folder
// "hd", "x.png" is tried as "/a/hd/x.png" and then as "/a/x.png".
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    for (const auto& folder : searchOrder_) {
        std::string candidate = assetRoot_ + withTrailingSlash(folder) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = assetRoot_ + name;
    return isRegularFile(candidate) ? candidate : "";
}

std::string FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return "";
    // Opened at the end, so that tellg() gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "";
    // Read whole: sized once, filled by one read.
    std::streamoff size = in.tellg();
    if (size < 0) return "";
    std::string data(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(data.data(), size);
    // Cut to what was really read, in case the file shrank or the read failed.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so a write error that shows up only then, such as a full disk,
    // still counts in the check below.
    out.close();
    return !out.fail();
}

bool FileUtils::writeDataToFileAtomically(const std::string& data, const std::string& path) const {
    // Placed beside the target, since a rename cannot cross file systems. The old file stays as it
    // is until the new bytes are completely written, and a failure removes only the temporary
    // file.
    const std::string temporary = path + ".tmp";
    if (!writeDataToFile(data, temporary)) {
        removeFile(temporary);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    removeFile(temporary);
    return false;
}

bool FileUtils::copyFile(const std::string& from, const std::string& to) const {
    std::error_code error;
    if (!from.empty() && fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return true;
    // An unreadable source gives an empty file, as writing its (empty) bytes would.
    std::ifstream source(from, std::ios::binary);
    // The source can be opened, so the copy failed for another reason, such as the target; an
    // empty file must not replace it then.
    if (source) return false;
    return writeDataToFile("", to);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

// False also when there was nothing to remove.
bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    return fs::remove(path, error);
}

// The path is kept even if the folder cannot be created; that is only logged, and later writes
// there report false.
void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withTrailingSlash(folder);
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error) log("writable folder %s: %s", writablePath_.c_str(), error.message().c_str());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    return valueMapFromPlist(getDataFromFile(name));
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return writeDataToFileAtomically(plistFromValueMap(map), path);
}

}  // namespace engine
