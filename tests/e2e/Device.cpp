/*
 * Runs the app as a child process and turns method calls into an exchange of one command line for
 * one reply line. start connects two pipes to the child's descriptors 0 and 3 and sends its output
 * to the log; run writes a command, readReply collects the JSON answer, and the failures it lists
 * become test failures. The screen, text and row helpers go through run. pid_ is the running
 * state: start sets it and reap clears it, so after quit or kill the same object can be started
 * again on the same folder.
 */
#include "e2e/Device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

// POSIX leaves this declaration to the program; the app inherits the test's environment through
// it.
extern char** environ;

namespace torvi_e2e {

namespace {

// A command that takes longer than this in real time has hung the app.
constexpr int kReplySeconds = 120;

// The descriptor moved above the standard ones and the app's reply descriptor (3), so that
// placing it there never collides with another.
int high(int fd) {
    // Close-on-exec keeps these descriptors out of spawned processes, except for the copies that
    // dup2 places. If a child inherited a pipe's write end, the reader of that pipe would not see
    // its end when the other side closes.
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return moved;
}

// Four decimals fix the precision of times sent to the app: 0.5 goes out as "0.5000", and anything
// finer than 0.0001 is rounded away.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string shotName(const std::string& device, const std::string& what) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    name += "-" + device + "-" + what;
    // Parameterized tests have a slash in their names, which would otherwise point into a folder
    // that does not exist.
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    std::error_code error;
    std::filesystem::create_directories(TORVI_SHOTS_DIR, error);
    return std::string(TORVI_SHOTS_DIR) + "/" + name + ".png";
}

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two entries, and "" gives
// none. Empty lines in the middle are kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

}  // namespace

// writable_ and log_ are built from folder_ and name_, so those members must stay declared before
// them. Creating the writable folder also creates its parent, where start opens the log.
Device::Device(std::string name, std::string folder)
    : name_(std::move(name)),
      folder_(std::move(folder)),
      writable_(folder_ + "/writable"),
      log_(folder_ + "/" + name_ + ".log") {
    std::filesystem::create_directories(writable_);
}

Device::~Device() {
    if (running()) quit();
}

void Device::start(const std::string& serverUrl, unsigned seed, const std::string& realtime) {
    if (running()) {
        ADD_FAILURE() << name_ << " is running already";
        return;
    }
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) {
        ADD_FAILURE() << "no pipes for " << name_;
        return;
    }
    const int readCommands = high(in[0]);
    commands_ = high(in[1]);
    replies_ = high(out[0]);
    const int writeReplies = high(out[1]);
    // Appending keeps the output of earlier runs when a device is restarted.
    const int log = high(::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readCommands, 0);
    posix_spawn_file_actions_adddup2(&actions, log, 1);
    posix_spawn_file_actions_adddup2(&actions, log, 2);
    posix_spawn_file_actions_adddup2(&actions, writeReplies, 3);
    const std::string seedText = std::to_string(seed);
    std::vector<std::string> args = {TORVI_E2E_DEVICE, "--writable", writable_, "--server",
                                     serverUrl,        "--seed",     seedText};
    if (!realtime.empty()) {
        args.push_back("--realtime");
        args.push_back(realtime);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and
    // unchanged until the spawn has returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself rather than setting errno.
    const int error = ::posix_spawn(&pid_, TORVI_E2E_DEVICE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(readCommands);
    ::close(writeReplies);
    ::close(log);
    // By now the test has closed its copies of the child's pipe ends, so the app's death shows up
    // as end of file in readReply instead of a wait for the full timeout.
    if (error != 0) {
        pid_ = -1;
        closePipes();
        ADD_FAILURE() << "could not start " << TORVI_E2E_DEVICE << ": " << std::strerror(error);
    }
}

void Device::quit() {
    if (!running()) return;
    run("quit");
    closePipes();
    // The status is judged only after the process has been collected: a timeout leads to kill,
    // while a signal or a nonzero exit code fails the test.
    const int status = reap(20);
    if (status == -1) {
        ADD_FAILURE() << name_ << " did not end after quitting; its log ends:\n" << logTail();
        kill();
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << name_ << " ended with status " << status << "; its log ends:\n" << logTail();
    }
}

void Device::kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    closePipes();
    // Collecting the killed process leaves no zombie and marks the device as stopped.
    reap(20);
}

int Device::reap(int waitSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    int status = 0;
    while (true) {
        // WNOHANG makes this a poll every 5 ms, so the wait can be given up. On a timeout pid_
        // keeps its value, which lets quit still kill the process.
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return status;
}

void Device::closePipes() {
    if (commands_ >= 0) ::close(commands_);
    if (replies_ >= 0) ::close(replies_);
    commands_ = replies_ = -1;
    // Leftover bytes of the ended process must not be read as the first reply after a restart.
    pending_.clear();
}

std::string Device::readReply(bool& ok) {
    // One deadline covers the whole reply, however many reads it takes; each poll gets only the
    // time that is left.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kReplySeconds);
    while (true) {
        std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            // A read may bring part of a line or more than one. With "abc\nde" pending, "abc" is
            // returned and "de" waits for the next call.
            pending_.erase(0, end + 1);
            ok = true;
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{replies_, POLLIN, 0};
        int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[65536];
        ssize_t n = ::read(replies_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means end of file: the app has closed its end, normally by ending.
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    ok = false;
    return "";
}

std::string Device::run(const std::string& command, const std::vector<std::string>& args) {
    if (!running()) {
        ADD_FAILURE() << name_ << " is not running: `" << command << "`";
        return "";
    }
    std::string line = command;
    // Fields are joined by tabs and nothing is escaped, so an argument can't contain a tab or a
    // newline. For example, text with the key aceptar is sent as "text\taceptar\n".
    for (const std::string& arg : args) line += "\t" + arg;
    line += "\n";
    // A write to a dead app returns an error here only because the fixture ignores SIGPIPE. A
    // partial write counts as a failure too.
    bool ok = ::write(commands_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    std::string reply = ok ? readReply(ok) : "";
    if (!ok) {
        ADD_FAILURE() << name_ << " gave no answer to `" << command << "`; its log ends:\n" << logTail();
        // A reply that came late would be taken for the answer to the next command, so the device
        // is stopped. Later commands then report that it is not running.
        kill();
        return "";
    }
    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    // After a parse error the document is null, so IsObject must be tested before the members are
    // looked up.
    if (!document.IsObject() || !document["value"].IsString() || !document["failures"].IsArray()) {
        ADD_FAILURE() << name_ << " answered `" << command << "` with " << reply;
        return "";
    }
    // These failures don't end the test, and the value is still returned, so the caller goes on
    // after a failed wait or tap.
    for (const rapidjson::Value& failure : document["failures"].GetArray()) {
        std::string shown = line.substr(0, line.size() - 1);
        for (char& c : shown)
            if (c == '\t') c = ' ';
        ADD_FAILURE() << name_ << " `" << shown << "`: " << failure.GetString();
    }
    return document["value"].GetString();
}

void Device::advance(double seconds) {
    run("advance", {number(seconds)});
}

void Device::waitScreen(const std::string& screen, double limit) {
    run("waitScreen", {screen, number(limit)});
}

void Device::settle(double limit) {
    run("settle", {number(limit)});
}

std::vector<std::string> Device::texts() {
    return lines(run("texts"));
}

bool Device::shows(const std::string& text) {
    // The whole text must be equal; a label that merely contains it does not count.
    for (const std::string& shown : texts())
        if (shown == text) return true;
    return false;
}

void Device::waitText(const std::string& text, double limit) {
    run("waitText", {text, number(limit)});
}

std::vector<std::string> Device::rows() {
    return lines(run("rows"));
}

// Parts may stand anywhere in the row and in any order. The first matching row wins, and an empty
// list of parts matches the first row.
std::string Device::rowWith(const std::vector<std::string>& parts) {
    for (const std::string& row : rows()) {
        bool all = true;
        for (const std::string& part : parts) all = all && row.find(part) != std::string::npos;
        if (all) return row;
    }
    return "";
}

void Device::shot(const std::string& what) {
    run("shot", {shotName(name_, what)});
}

std::string Device::logTail(int lines) const {
    std::ifstream in(log_);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        // Only the newest lines stay in memory while the file is read. A log that can't be opened
        // gives an empty string.
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string out;
    for (const std::string& line : last) out += "  " + line + "\n";
    return out;
}

}  // namespace torvi_e2e
