#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Aplicacion.h"

namespace realtime {
class Cloud;
}

namespace torvi_e2e {

class TransferWatch;

// The app of one device, as the desktop program runs it: its own writable folder, the real
// HTTP transport to the game server, the desktop Java side and its own real-time service (in
// process: nobody else is on it, so a random real-time search ends in a bot game), or a
// torvi-cloud that other devices reach too. Only the clock differs: frames run on the frame
// clock, as fast as they can, each after every transfer in flight has finished; with
// torvi-cloud, each frame also gives the other devices a moment of real time to answer.
class DeviceApp {
public:
    struct Options {
        std::string writable;
        std::string server;
        unsigned seed = 1;
        // HOST:PORT of a torvi-cloud; empty: a real-time service of the device's own.
        std::string realtime;
    };

    explicit DeviceApp(const Options& options);
    ~DeviceApp();

    // The engine's launch: the splash screen, then the entry or the main screen.
    void launch();
    // One frame of 1/60 s.
    void frame();
    // Frames for that many seconds of frame time (at least one).
    void advance(double seconds);
    // Before the program ends: transfers in flight finish, and their replies are dropped
    // unread, as the end of the process drops them on a phone.
    void finish();
    void toBackground();
    void toForeground();

    // What went wrong outside a command's own checks since the last call (a transfer that
    // never finished).
    std::vector<std::string> takeProblems();

private:
    Aplicacion aplicacion_;
    std::shared_ptr<TransferWatch> watch_;
    std::shared_ptr<realtime::Cloud> cloud_;
    std::int64_t cloudTime_ = 0;
    int pump_ = 0;
    bool overSocket_ = false;
    std::vector<std::string> problems_;
};

}  // namespace torvi_e2e
