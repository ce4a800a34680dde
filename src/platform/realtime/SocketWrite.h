#pragma once

#include <string>

namespace realtime {

// Writes to a non-blocking stream socket as much of `unsent` as it takes now, and erases that
// much from the front. Returns false when the socket is broken (anything but "try again later"),
// in which case the caller closes it and `unsent` no longer matters.
bool sendWhatFits(int fd, std::string& unsent);

}  // namespace realtime
