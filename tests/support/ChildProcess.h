#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace torvi_test {

// A program started by a test, with its standard output read through a pipe (its standard error
// is the test's). It is killed, if still running, when the object goes.
class ChildProcess {
public:
    // Starts the program (args[0] is its path) with the test's environment plus `environment`
    // ("NAME=value" entries); throws std::runtime_error when it cannot be started.
    explicit ChildProcess(std::vector<std::string> args, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output, without the newline; "" when none comes within the time.
    std::string readLine(int timeoutMs = 20000);
    // Everything it writes from now until it closes its output or the time runs out.
    std::string readAll(int timeoutMs = 60000);
    void signal(int number);
    // The exit status, or -signal when a signal ended it; waits at most the time, then kills it
    // (and answers -SIGKILL).
    int wait(int timeoutMs = 60000);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace torvi_test
