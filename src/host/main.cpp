// The desktop program: runs the native core on Linux, headless. With --shot it writes what the
// screen shows at the end of the run to a picture file.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "core/app/Aplicacion.h"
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

namespace {

struct Options {
    double seconds = 1.0;
    std::string assetRoot = TORVI_DEFAULT_ASSET_DIR;
    std::string writable;
    std::string shot;
    std::string server;
};

void usage() {
    std::fprintf(stderr,
                 "usage: torvi [--seconds S] [--assets DIR] [--writable DIR] [--server URL]\n"
                 "       torvi --shot FILE [--after S] [--assets DIR] [--writable DIR]\n"
                 "  --seconds S     run the frame loop for S seconds of frame time, then quit (default 1)\n"
                 "  --shot FILE     at the end of the run, write what the screen shows to FILE (.png or .jpg)\n"
                 "  --after S       with --shot: the seconds of frame time to run first (same as --seconds)\n"
                 "  --assets DIR    the asset folder (default: the build's assets)\n"
                 "  --writable DIR  the app's writable folder (default: $HOME/.local/share/torvi)\n"
                 "  --server URL    the game server's address (the setting server.url)\n");
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if ((arg == "--seconds" || arg == "--after") && value(text)) {
            char* end = nullptr;
            options.seconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || options.seconds < 0) return false;
        } else if (arg == "--assets" && value(options.assetRoot)) {
        } else if (arg == "--writable" && value(options.writable)) {
        } else if (arg == "--server" && value(options.server)) {
            if (options.server.empty()) return false;
        } else if (arg == "--shot" && value(options.shot)) {
            if (options.shot.empty()) return false;
        } else {
            return false;
        }
    }
    if (options.writable.empty()) {
        const char* home = std::getenv("HOME");
        options.writable = std::string(home ? home : "/tmp") + "/.local/share/torvi";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }

    engine::Random::seed(static_cast<unsigned>(std::time(nullptr)));
    if (!options.server.empty()) engine::Settings::set("server.url", options.server);
    engine::FileUtils::getInstance().setAssetRoot(options.assetRoot);
    engine::FileUtils::getInstance().setWritablePath(options.writable);
    bridge::Channel::getInstance().setHost(std::make_shared<bridge::DesktopHost>());

    engine::log("Torvi %s", TORVI_VERSION);
    Aplicacion aplicacion;
    engine::Application::getInstance().setDelegate(&aplicacion);
    engine::Application::getInstance().launch();

    constexpr float kFrame = 1.0f / 60.0f;
    auto& director = engine::Director::getInstance();
    while (director.getTotalTime() < options.seconds) director.mainLoop(kFrame);

    if (!options.shot.empty()) {
        engine::Canvas canvas;
        engine::Renderer::getInstance().renderRunningScene(canvas);
        if (!canvas.saveToFile(options.shot)) {
            std::fprintf(stderr, "torvi: cannot write the screen to %s (a .png or .jpg name in a writable folder)\n",
                         options.shot.c_str());
            return 1;
        }
        engine::log("Screen written to %s", options.shot.c_str());
    }

    engine::log("Torvi stopped after %.2f s", director.getTotalTime());
    return 0;
}
