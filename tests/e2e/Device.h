#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace torvi_e2e {

// One phone of an end-to-end test: the app in a process of its own (tests/e2e/device), with its
// own writable folder, driven over a pipe. Every command's failures fail the running test with
// the device's name; the app's output goes to a log file whose end is shown when it dies.
// Times are seconds of the app's frame clock, which runs as fast as the machine allows.
class Device {
public:
    // `folder` holds the device's writable folder and its log; both last beyond restarts.
    Device(std::string name, std::string folder);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Starts the app against the game server at `serverUrl` (the splash screen shows first).
    // With `realtime` (HOST:PORT of a torvi-cloud), real-time games go through that service.
    void start(const std::string& serverUrl, unsigned seed = 1, const std::string& realtime = "");
    // Ends the app as its owner would: it must exit cleanly.
    void quit();
    // Ends the app at once, as the phone may kill it: nothing of it runs any more.
    void kill();
    bool running() const { return pid_ > 0; }

    // One command of tests/e2e/device/Commands.h; returns its value.
    std::string run(const std::string& command, const std::vector<std::string>& args = {});

    void advance(double seconds);
    std::string screen() { return run("screen"); }
    void waitScreen(const std::string& screen, double limit = 5);
    // Frames until the screen has been quiet for a second: no loading indicator, no request
    // out, no scene about to replace it. A player taps once the screen has settled.
    void settle(double limit = 10);
    // A popup of the screen is up.
    bool popup() { return run("popup") == "1"; }
    std::vector<std::string> texts();
    bool shows(const std::string& text);
    void waitText(const std::string& text, double limit = 5);
    // One line per list row: the texts of its labels joined by " | ".
    std::vector<std::string> rows();
    // The row that contains every one of `parts`, or "" when none does.
    std::string rowWith(const std::vector<std::string>& parts);
    void tapText(const std::string& text) { run("tapText", {text}); }
    // Taps the label that shows the text of a key of the app's table.
    void tapKey(const std::string& key) { tapText(text(key)); }
    void tapPicture(const std::string& picture) { run("tapPicture", {picture}); }
    void tapRow(const std::string& text) { run("tapRow", {text}); }
    void tapInRow(const std::string& text, const std::string& picture) { run("tapInRow", {text, picture}); }
    void tapBox(int index) { run("tapBox", {std::to_string(index)}); }
    void type(const std::string& text) { run("type", {text}); }
    void erase(int letters) { run("erase", {std::to_string(letters)}); }
    // On a board: the word's letters after those its line holds (the hints), then its check
    // button.
    void word(const std::string& word) { run("word", {word}); }
    // The letters a board's line holds.
    std::string line() { return run("line"); }
    void back() { run("back"); }
    // The app's text of a key, as its screens show it.
    std::string text(const std::string& key) { return run("text", {key}); }
    std::string text(const std::string& key, const std::string& name) { return run("text", {key, name}); }
    // What the app's store holds under a key.
    std::string store(const std::string& key) { return run("store", {key}); }
    // Writes what the screen shows to build/shots/<Suite>.<Test>-<device>-<what>.png.
    void shot(const std::string& what);

    const std::string& name() const { return name_; }
    const std::string& writable() const { return writable_; }
    // The last lines of the app's output.
    std::string logTail(int lines = 30) const;

private:
    // Reads one reply line; "" with `ok` false when the app ended or went silent.
    std::string readReply(bool& ok);
    void closePipes();
    // Waits for the process to end; its status, or -1 when it did not end in time.
    int reap(int waitSeconds);

    std::string name_;
    std::string folder_;
    std::string writable_;
    std::string log_;
    pid_t pid_ = -1;
    int commands_ = -1;
    int replies_ = -1;
    std::string pending_;
};

}  // namespace torvi_e2e
