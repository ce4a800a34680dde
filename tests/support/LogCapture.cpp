/*
 * Registers a log sink that appends each line to lines_, which the queries then search or join.
 */
#include "support/LogCapture.h"

#include "platform/engine/base/Log.h"

namespace torvi_test {

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object, so it must be removed before lines_ is destroyed.
    engine::setLogSink(nullptr);
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string LogCapture::joined() const {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all;
}

}  // namespace torvi_test
