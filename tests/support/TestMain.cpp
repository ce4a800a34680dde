// The main of every test program: each test starts with a fresh temporary writable folder, the
// build's assets as asset root, a known seed, the fake HTTP transport, no log sink and an empty
// director (no scene, timers, actions or listeners).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/bridge/Channel.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/Settings.h"
#include "platform/engine/input/InputFeed.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/scene/Director.h"
#include "support/FakeHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestJavaHost.h"
#include "support/WidgetDriver.h"

namespace torvi_test {

namespace {
std::string currentFolder;

class FreshFolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        auto pattern = (std::filesystem::temp_directory_path() / "torvi-test-XXXXXX").string();
        currentFolder = mkdtemp(pattern.data()) ? pattern : "/tmp";
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(currentFolder);
        files.setAssetRoot(TORVI_ASSET_DIR);
        files.setSearchResolutionsOrder({});
        engine::Director::getInstance().resetForTests();
        engine::InputFeed::getInstance().resetForTests();
        engine::cancelPendingCapturesForTests();
        resetWidgetRecords();
        engine::UserDefault::getInstance().reload();
        engine::Settings::clearAll();
        engine::Clock::useSystemTime();
        engine::Random::seed(1);
        engine::setLogSink(nullptr);
        FakeHttp::install();
        bridge::Channel::getInstance().deliverAnswers();
        TestJavaHost::install();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Take the test's scene down while its fakes are still in place.
        engine::Director::getInstance().resetForTests();
        engine::InputFeed::getInstance().resetForTests();
        engine::cancelPendingCapturesForTests();
        engine::setLogSink(nullptr);
        FakeHttp::install();
        std::error_code error;
        if (currentFolder != "/tmp") std::filesystem::remove_all(currentFolder, error);
    }
};
}  // namespace

const std::string& writableFolder() {
    return currentFolder;
}

}  // namespace torvi_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new torvi_test::FreshFolderPerTest);
    return RUN_ALL_TESTS();
}
