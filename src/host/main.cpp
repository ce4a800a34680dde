// The desktop program: runs the app on Linux in a 480 x 800 window, or headless where there is
// no display. The Java side is the desktop host; the real-time service is torvi-cloud when one is
// given (--realtime), else simulated in-process.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

#include "core/app/Aplicacion.h"
#include "host/FramePacer.h"
#include "host/Options.h"
#include "host/SceneText.h"
#include "host/Window.h"
#include "platform/bridge/Channel.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/Settings.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/GLView.h"
#include "platform/engine/scene/Scene.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/Transport.h"

namespace {

// How often (in frames) the scene text of --describe is brought up to date.
constexpr std::uint64_t kFramesPerDescription = 6;

// Keeps the --describe file up to date, writing it only when the scene's text changed.
class SceneFile {
public:
    explicit SceneFile(std::string path) : path_(std::move(path)) {}

    void update(bool now = false) {
        if (path_.empty()) return;
        auto& director = engine::Director::getInstance();
        if (!now && director.getFrameCount() % kFramesPerDescription != 0) return;
        std::string text = host::describeTree(director.getRunningScene());
        if (text == written_) return;
        if (host::writeWhole(path_, text)) {
            written_ = text;
        } else if (!failed_) {
            failed_ = true;
            std::fprintf(stderr, "torvi: cannot write the scene to %s\n", path_.c_str());
        }
    }

private:
    std::string path_;
    std::string written_ = "\x01";
    bool failed_ = false;
};

// Moves the in-process real-time service's clock with the frames.
void runCloud(std::shared_ptr<realtime::Cloud> cloud) {
    // The requests are kept for tests only: the program's would pile up for as long as it runs.
    cloud->recordRequests(false);
    realtime::Transport::setDefault(cloud);
    engine::Director::getInstance().addInboundPump([cloud, moved = std::int64_t{0}]() mutable {
        auto now = static_cast<std::int64_t>(std::llround(engine::Director::getInstance().getTotalTime() * 1000));
        if (now > moved) {
            cloud->advance(now - moved);
            moved = now;
        }
    });
}

bool writeShot(const std::string& path) {
    engine::Canvas canvas;
    engine::Renderer::getInstance().renderRunningScene(canvas);
    if (!canvas.saveToFile(path)) {
        std::fprintf(stderr, "torvi: cannot write the screen to %s (a .png or .jpg name in a writable folder)\n",
                     path.c_str());
        return false;
    }
    engine::log("Screen written to %s", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    options.assetRoot = TORVI_DEFAULT_ASSET_DIR;
    std::string error;
    if (!host::parseOptions(argc, argv, std::getenv("HOME"), std::getenv("LANG"), options, error)) {
        std::fprintf(stderr, "torvi: %s\n%s", error.c_str(), host::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(host::usage(), stdout);
        return 0;
    }

    engine::Random::seed(static_cast<unsigned>(std::time(nullptr)));
    if (!options.server.empty()) engine::Settings::set("server.url", options.server);
    // With a real-time service given the client reaches it over a socket; else the service is
    // simulated in this process.
    if (!options.realtime.empty()) engine::Settings::set("realtime.endpoint", options.realtime);
    engine::FileUtils::getInstance().setAssetRoot(options.assetRoot);
    engine::FileUtils::getInstance().setWritablePath(options.writable);
    engine::Application::getInstance().setCurrentLanguage(options.language);
    bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>(options.locale));
    if (options.realtime.empty()) runCloud(std::make_shared<realtime::Cloud>());

    engine::log("Torvi %s", TORVI_VERSION);
    Aplicacion aplicacion;
    auto& application = engine::Application::getInstance();
    application.setDelegate(&aplicacion);
    application.launch();

    auto& director = engine::Director::getInstance();
    std::unique_ptr<host::Window> window;
    engine::Canvas canvas;
    if (!options.headless) {
        engine::GLView* view = director.getOpenGLView();
        std::string title = view ? view->getViewName() : "Torvi";
        window = host::Window::open(title, engine::Canvas::kDesignWidth, engine::Canvas::kDesignHeight, error);
        if (!window) {
            double seconds = options.secondsGiven ? options.seconds : host::Options::kHeadlessSeconds;
            std::fprintf(stderr,
                         "torvi: %s: running headless for %g s of frame time (--seconds S for longer, "
                         "--shot FILE for a picture of the screen)\n",
                         error.c_str(), seconds);
        }
    }
    if (window) {
        director.setRenderHook([&](engine::Scene*) {
            engine::Renderer::getInstance().renderRunningScene(canvas);
            window->present(canvas);
        });
    }

    double limit = options.secondsGiven ? options.seconds
                   : window             ? std::numeric_limits<double>::infinity()
                                        : host::Options::kHeadlessSeconds;
    host::FramePacer pacer;
    SceneFile sceneFile(options.describe);
    sceneFile.update(true);
    while (!director.hasEnded() && director.getTotalTime() < limit) {
        if (window) {
            // In the background no frame runs: wait for the window to come back.
            bool background = !director.isAnimating();
            if (!window->handleEvents(background)) break;
            if (background) {
                pacer.restart();
                continue;
            }
        }
        pacer.waitForNextFrame();
        director.mainLoop(pacer.step());
        sceneFile.update();
    }

    int status = 0;
    if (!options.shot.empty() && !writeShot(options.shot)) status = 1;
    sceneFile.update(true);
    director.setRenderHook(nullptr);
    // The screens go away as they would on a phone when the app ends.
    if (!director.hasEnded()) director.end();
    director.startAnimation();
    director.mainLoop(0);
    window.reset();
    engine::log("Torvi stopped after %.2f s", director.getTotalTime());
    return status;
}
