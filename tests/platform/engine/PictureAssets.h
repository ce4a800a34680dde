#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/io/FileUtils.h"
#include "support/Pictures.h"

// An asset tree of the test's own inside its writable folder, searched in "img" then at the
// root, with pictures of known sizes written on request.
class PictureAssets {
public:
    PictureAssets() {
        root_ = std::filesystem::path(engine::FileUtils::getInstance().getWritablePath()) / "assets";
        std::filesystem::create_directories(root_ / "img");
        engine::FileUtils::getInstance().setAssetRoot(root_.string());
        engine::FileUtils::getInstance().setSearchResolutionsOrder({"img"});
    }

    // Writes img/<name> (PNG or JPEG by its ending) of the size, in one grey.
    void picture(const std::string& name, int width, int height) const {
        torvi_test::writeGreyPicture((root_ / "img" / name).string(), width, height);
    }
    // An empty file at the asset root (a sound).
    void file(const std::string& name) const {
        std::filesystem::create_directories((root_ / name).parent_path());
        engine::FileUtils::getInstance().writeDataToFile("data", (root_ / name).string());
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};
