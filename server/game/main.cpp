// torvi-server: the development game server. It answers the app's requests on the loopback
// interface and keeps its data in one SQLite file.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "server/game/HttpServer.h"
#include "server/game/Server.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(gameserver::usage(), stdout);
            return 0;
        }
    }
    gameserver::Options options;
    std::string problem = gameserver::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) {
        std::fprintf(stderr, "torvi-server: %s\n%s", problem.c_str(), gameserver::usage());
        return 2;
    }

    // SIGINT and SIGTERM stop the server from a thread of their own (nothing else is safe to
    // call from a signal handler). Blocked here, before any thread starts, so that every
    // thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        gameserver::Server server(options);
        gameserver::HttpServer http(server);
        http.bind(options.port);
        // The first line of standard output is the address, for the scripts that start us.
        std::printf("%s\n", http.url().c_str());
        std::fflush(stdout);
        server.log("escuchando en " + http.url());

        std::atomic<bool> signalled{false};
        std::thread watcher([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            signalled = true;
            http.stop();
        });
        http.run();
        // run() also ends when the server cannot go on: wake the watcher in that case.
        if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        server.log("parado");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvi-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
