// One device of the end-to-end tests: the app in a process of its own (its director, store,
// bridge, dictionary and real-time client are process-wide), driven by the test that started
// it. It reads one command a line on standard input and writes one JSON line per command to
// file descriptor 3: {"value":..., "failures":[...]}. What the app prints goes to standard
// output and error, which the test sends to the device's log file.
//
//   torvi-e2e-device --writable DIR --server URL [--seed N] [--realtime HOST:PORT]
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "e2e/device/Commands.h"
#include "e2e/device/DeviceApp.h"

namespace {

constexpr int kReplies = 3;

std::string replyLine(const torvi_e2e::Outcome& outcome) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("value");
    writer.String(outcome.value.c_str(), static_cast<rapidjson::SizeType>(outcome.value.size()));
    writer.Key("failures");
    writer.StartArray();
    for (const std::string& failure : outcome.failures)
        writer.String(failure.c_str(), static_cast<rapidjson::SizeType>(failure.size()));
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    torvi_e2e::DeviceApp::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--writable") {
            options.writable = value;
        } else if (name == "--server") {
            options.server = value;
        } else if (name == "--realtime") {
            options.realtime = value;
        } else if (name == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (options.writable.empty() || options.server.empty()) {
        std::fprintf(stderr, "usage: torvi-e2e-device --writable DIR --server URL [--seed N] [--realtime HOST:PORT]\n");
        return 2;
    }
    // The driver reports through the test framework, which wants to be set up.
    int gtestArgc = 1;
    ::testing::InitGoogleTest(&gtestArgc, argv);

    torvi_e2e::DeviceApp app(options);
    app.launch();
    for (std::string line; std::getline(std::cin, line);) {
        torvi_e2e::Outcome outcome = torvi_e2e::runCommand(app, line);
        std::fflush(stdout);
        if (!writeAll(kReplies, replyLine(outcome))) return 1;
        if (outcome.quit) break;
    }
    app.finish();
    return 0;
}
