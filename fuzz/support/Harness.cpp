#include "support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/base/Log.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"

namespace fuzz {

namespace {

struct Folder {
    std::string path;
    ~Folder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
};

Folder& folder() {
    static Folder instance;
    return instance;
}

}  // namespace

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogSink([](const std::string&) {});
    // The key/value store writes its file on every change: in memory when the machine has
    // /dev/shm, since a harness makes many thousands of changes a second.
    std::error_code error;
    std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto pattern = (base / "torvi-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    folder().path = pattern;
    engine::FileUtils::getInstance().setWritablePath(pattern);
    engine::UserDefault::getInstance().reload();
}

const std::string& writableFolder() {
    return folder().path;
}

}  // namespace fuzz
