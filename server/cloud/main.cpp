// torvi-cloud: the real-time service of the development setup. It serves torvi's rooms on the
// loopback interface, so that two torvi programs (--realtime HOST:PORT) can meet.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "server/cloud/CloudServer.h"

namespace {
std::atomic<bool> stopRequested{false};

void requestStop(int) {
    stopRequested = true;
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(cloudserver::usage(), stdout);
            return 0;
        }
    }
    cloudserver::Options options;
    std::string problem = cloudserver::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) {
        std::fprintf(stderr, "torvi-cloud: %s\n%s", problem.c_str(), cloudserver::usage());
        return 2;
    }

    // A stop signal interrupts the wait of the loop, which then ends.
    struct sigaction stop {};
    stop.sa_handler = requestStop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        cloudserver::CloudServer server(options);
        server.bind();
        // The first line of standard output is the address, for the scripts that start us.
        std::printf("%s\n", server.address().c_str());
        std::fflush(stdout);
        if (!options.quiet) std::fprintf(stderr, "torvi-cloud: listening on %s\n", server.address().c_str());
        server.run(stopRequested);
        if (!options.quiet) std::fprintf(stderr, "torvi-cloud: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvi-cloud: %s\n", e.what());
        return 1;
    }
    return 0;
}
