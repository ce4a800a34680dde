#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/Wire.h"

namespace soak {

// What the soak's driver and one of its devices say to each other over a socket pair, in the
// frames of the real-time encoding (platform/realtime/Wire.h): a body is one byte of kind, then
// that kind's fields. The device's app talks to the driver's cloud through it, and the driver
// moves the device's frames with it, so the two devices of a scenario run in lock step.
enum class Kind : std::uint8_t {
    // Driver to device.
    Message = 'm',     // i32 local peer, then the body of a real-time message for that peer
    Run = 'r',         // i32 frames, then 1 byte: whether the player may act in them
    Background = 'b',  // the app goes to the background
    Foreground = 'f',  // and comes back
    Back = 'k',        // the way on: the waiting popup's cancel, else the back key
    Report = 'v',      // asks what the screen shows and whether it is stuck
    Quit = 'q',
    // Device to driver.
    Attached = 'A',  // i32 local peer: a real-time client was made
    Detached = 'D',  // i32 local peer: it went
    Request = 'R',   // i32 local peer, then the body of a real-time request
    Ran = 'T',       // the frames ran
    Verdict = 'V',   // the report, as text (Verdict.h)
    Bye = 'K',
};

struct Frame {
    Kind kind;
    std::string body;
};

// One end of the socket pair. Writes wait until everything is written; reads wait for a whole
// frame at most the given time.
class Channel {
public:
    explicit Channel(int fd) : fd_(fd) {}
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool send(Kind kind, std::string_view body = {});
    // The next frame; nothing when the other end closed, sent garbage, or the time ran out
    // (timeoutMs -1: no limit).
    std::optional<Frame> receive(int timeoutMs = -1);
    int fd() const { return fd_; }

private:
    int fd_;
    realtime::wire::FrameReader frames_;
};

std::string putInt(int value);
// Reads an i32 off the front of the body (0 when it is too short).
int takeInt(std::string_view& body);

}  // namespace soak
