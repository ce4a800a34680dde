// scripts/run-torvi, as make run calls it: torvi meets the development game server and real-time
// service it starts, it says how to start a second player, and nothing it started outlives torvi.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/ChildProcess.h"
#include "support/RawSocket.h"
#include "support/TestEnvironment.h"

namespace {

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

}  // namespace
