#include "platform/engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

void deliver(const std::string& line) {
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    if (!std::strchr(format, '%')) {
        deliver(format);  // a fixed line: nothing to format
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Formatted once into a buffer on the stack; only a longer line is formatted again.
    char buffer[512];
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        line.assign(buffer, static_cast<std::size_t>(length));
    } else if (length > 0) {
        line.resize(static_cast<std::size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    deliver(line);
}

void setLogSink(LogSink sink) {
    currentSink() = std::move(sink);
}

}  // namespace engine
