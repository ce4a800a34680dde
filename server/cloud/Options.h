#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cloudserver {

// What torvi-cloud is started with: its command line, or a test's choice.
struct Options {
    int port = 0;  // 0: a free port, printed at start
    // Connections served at once; more are accepted and closed at once.
    std::size_t maxConnections = 256;
    bool quiet = false;  // no line per connection in the log
    // Where the log lines go (standard error when empty).
    std::function<void(const std::string&)> log;
};

// Reads the command line of torvi-cloud into `options`. Returns "" on success, otherwise the text
// of what is wrong.
std::string parseOptions(const std::vector<std::string>& args, Options& options);

// The command line's help text.
const char* usage();

}  // namespace cloudserver
