// scripts/run-torvi, as make run calls it: torvi meets the development game server and real-time
// service it starts, it says how to start a second player, and nothing it started outlives torvi.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

#include "support/ChildProcess.h"
#include "support/RawSocket.h"
#include "support/TestEnvironment.h"

namespace {

// Whether a process of this machine has `part` in its command line.
bool aProcessNames(const std::string& part) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (command.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(RunScript, StartsBothServicesPointsTorviAtThemAndStopsThem) {
    const std::string data = torvi_test::writableFolder() + "/server";
    const std::string app = torvi_test::writableFolder() + "/app";
    torvi_test::ChildProcess run(
        {"/bin/bash", "-c",
         "exec bash " TORVI_SOURCE_DIR "/scripts/run-torvi --headless --seconds 1 --writable \"$1\" 2>&1", "run", app},
        {"BUILD=" TORVI_BUILD_DIR, "TORVI_SERVER_DATA=" + data, "SERVER_URL=", "REALTIME="});
    std::string out = run.readAll(60000);
    ASSERT_EQ(run.wait(), 0) << out;

    std::smatch cloud;
    ASSERT_TRUE(std::regex_search(out, cloud, std::regex("real-time service at 127\\.0\\.0\\.1:([0-9]+)"))) << out;
    std::smatch server;
    ASSERT_TRUE(
        std::regex_search(out, server, std::regex("game server at (http://127\\.0\\.0\\.1:[0-9]+/peticion\\.php)")))
        << out;
    // The second player's command names a folder of its own and both addresses.
    EXPECT_NE(out.find("--writable"), std::string::npos);
    EXPECT_NE(out.find("--server " + server[1].str() + " --realtime 127.0.0.1:" + cloud[1].str()), std::string::npos)
        << out;
    EXPECT_NE(out.find("Torvi stopped"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(data + "/juego.db"));
    // Stopped with torvi: nothing listens there any more.
    EXPECT_FALSE(torvi_test::RawConnection::to(std::stoi(cloud[1].str())).valid());
}

// A signal to the script (a kill, the terminal closing) stops torvi and both services with it.
TEST(RunScript, ASignalToTheScriptStopsTorviAndBothServices) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string data = torvi_test::writableFolder() + "/server-" + std::to_string(signal);
        const std::string app = torvi_test::writableFolder() + "/app-" + std::to_string(signal);
        torvi_test::ChildProcess run(
            {"/bin/bash", "-c",
             "exec bash " TORVI_SOURCE_DIR "/scripts/run-torvi --headless --seconds 60 --writable \"$1\" 2>&1", "run",
             app},
            {"BUILD=" TORVI_BUILD_DIR, "TORVI_SERVER_DATA=" + data, "SERVER_URL=", "REALTIME="});
        std::string out, line;
        while ((line = run.readLine(30000)).find("Torvi ") != 0) {
            ASSERT_FALSE(line.empty()) << "torvi did not start:\n" << out;
            out += line + "\n";
        }
        std::smatch cloud;
        ASSERT_TRUE(std::regex_search(out, cloud, std::regex("real-time service at 127\\.0\\.0\\.1:([0-9]+)"))) << out;
        ASSERT_TRUE(aProcessNames(app));

        run.signal(signal);
        EXPECT_EQ(run.wait(20000), 128 + signal);
        EXPECT_FALSE(aProcessNames(app)) << "torvi outlived the script";
        EXPECT_FALSE(torvi_test::RawConnection::to(std::stoi(cloud[1].str())).valid());
    }
}

}  // namespace
