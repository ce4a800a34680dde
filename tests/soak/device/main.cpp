// One device of the real-time soak: the app in a process of its own, driven by torvi_soak over
// the socket it was given as descriptor 3 (soak/Channel.h). What the app prints goes to
// standard output and error, which the driver keeps in the device's log.
//
//   torvi-soak-device --role 0|1 --seed N --start KIND --writable DIR [--open-at S]
//                     [--leave-at S] [--word W] [--star P] [--game N]
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak/device/SoakApp.h"

int main(int argc, char** argv) {
    soak::SoakApp::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--role") {
            options.role = std::atoi(value.c_str()) == 1 ? 1 : 0;
        } else if (name == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--start") {
            auto start = soak::startNamed(value);
            if (!start) {
                std::fprintf(stderr, "unknown start %s\n", value.c_str());
                return 2;
            }
            options.start = *start;
        } else if (name == "--writable") {
            options.writable = value;
        } else if (name == "--open-at") {
            options.openAt = std::atof(value.c_str());
        } else if (name == "--leave-at") {
            options.leaveAt = std::atof(value.c_str());
        } else if (name == "--word") {
            options.word = value;
        } else if (name == "--star") {
            options.posComodin = std::atoi(value.c_str());
        } else if (name == "--game") {
            options.gameId = std::atoi(value.c_str());
        } else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (options.writable.empty()) {
        std::fprintf(stderr, "usage: torvi-soak-device --role 0|1 --seed N --start KIND --writable DIR ...\n");
        return 2;
    }
    // The drivers of the screen tests report through the test framework, which wants to be set up.
    int gtestArgc = 1;
    ::testing::InitGoogleTest(&gtestArgc, argv);

    soak::Channel channel(3);
    int status;
    {
        soak::SoakApp app(options, channel);
        status = app.serve();
    }
    return status;
}
