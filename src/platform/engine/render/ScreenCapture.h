#pragma once

#include <functional>
#include <string>

namespace engine {

// Called once per capture with whether the picture was written and the full path it was
// written to (the same path when it was not).
using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

// Captures what the screen shows: at the next frame the running scene is drawn into a picture
// of the design size and written as PNG under fileName in the writable folder (an absolute
// fileName is used as it stands); then the callback runs, on the main thread. A capture never
// completes inside the call that asks for it.
void captureScreen(CaptureCallback callback, const std::string& fileName);

// Drops captures that have not run yet, for tests.
void cancelPendingCapturesForTests();

}  // namespace engine
