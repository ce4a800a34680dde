#pragma once

#include <functional>
#include <string>

namespace engine {

// The one diagnostic output of the system: a printf-style line, to stderr unless a sink is set
// (tests capture the lines this way).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces where log lines go; an empty sink restores stderr.
void setLogSink(LogSink sink);

}  // namespace engine
