#include "e2e/device/DeviceApp.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "e2e/device/TransferWatch.h"
#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/Settings.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/Transport.h"

namespace torvi_e2e {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A transfer to the loopback server that takes longer than this is a fault of the test's
// set-up (or of the server), not a state the app should be driven in.
constexpr std::chrono::seconds kTransferLimit(20);
// The real time each frame takes when the real-time service is another program.
constexpr std::chrono::milliseconds kSocketFrame(2);

}  // namespace

DeviceApp::DeviceApp(const Options& options) {
    engine::Random::seed(options.seed);
    engine::Settings::set("server.url", options.server);
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(TORVI_ASSET_DIR);
    files.setWritablePath(options.writable);
    bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>("es_ES"));
    engine::Application::getInstance().setCurrentLanguage("es");

    auto& http = engine::network::HttpClient::getInstance();
    watch_ = std::make_shared<TransferWatch>(http.getTransport());
    http.setTransport(watch_);

    if (!options.realtime.empty()) {
        // The app's client reaches torvi-cloud over its socket transport.
        engine::Settings::set("realtime.endpoint", options.realtime);
        overSocket_ = true;
        return;
    }
    cloud_ = std::make_shared<realtime::Cloud>();
    realtime::Transport::setDefault(cloud_);
    // The service's clock follows the frame clock.
    pump_ = engine::Director::getInstance().addInboundPump([this] {
        auto now = static_cast<std::int64_t>(std::llround(engine::Director::getInstance().getTotalTime() * 1000));
        if (now > cloudTime_) {
            cloud_->advance(now - cloudTime_);
            cloudTime_ = now;
        }
    });
}

DeviceApp::~DeviceApp() {
    if (pump_) engine::Director::getInstance().removeInboundPump(pump_);
}

void DeviceApp::launch() {
    engine::Application::getInstance().setDelegate(&aplicacion_);
    engine::Application::getInstance().launch();
}

void DeviceApp::frame() {
    if (!watch_->waitUntilIdle(kTransferLimit)) {
        problems_.push_back(std::to_string(watch_->running()) + " transfer(s) still running after " +
                            std::to_string(kTransferLimit.count()) + " s");
    }
    engine::Director::getInstance().mainLoop(kFrame);
    // What this frame sent reaches the service and the other devices, and their answers come
    // back, in real time: a wait of the test's measured in frames gives them that time.
    if (overSocket_) std::this_thread::sleep_for(kSocketFrame);
}

void DeviceApp::advance(double seconds) {
    int count = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    for (int i = 0; i < (count < 1 ? 1 : count); ++i) frame();
}

void DeviceApp::finish() {
    watch_->waitUntilIdle(kTransferLimit);
    engine::network::HttpClient::getInstance().discardFinished();
}

void DeviceApp::toBackground() {
    engine::Application::getInstance().enterBackground();
}

void DeviceApp::toForeground() {
    engine::Application::getInstance().enterForeground();
}

std::vector<std::string> DeviceApp::takeProblems() {
    std::vector<std::string> out;
    out.swap(problems_);
    return out;
}

}  // namespace torvi_e2e
