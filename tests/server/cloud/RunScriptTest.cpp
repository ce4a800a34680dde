// scripts/run-torvi, as make run calls it: torvi meets the development game server and real-time
// service it starts, it says how to start a second player, and nothing it started outlives torvi.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "support/ChildProcess.h"
#include "support/RawSocket.h"
#include "support/TestEnvironment.h"

namespace {

// The command line of a process, or "" when it is gone. A process that ends while its file is read
// makes the read fail (ESRCH), so the file is read with plain calls that report that as the end.
std::string commandLineOf(const std::filesystem::path& process) {
    const int fd = ::open((process / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string command;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) command.append(chunk, static_cast<size_t>(got));
    ::close(fd);
    return command;
}

// Whether a process of this machine has `part` in its command line.
bool aProcessNames(const std::string& part) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        if (commandLineOf(entry.path()).find(part) != std::string::npos) return true;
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
