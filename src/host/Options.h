#pragma once

#include <string>

namespace host {

// What torvi is asked to do, from its command line and its environment.
struct Options {
    // Frame time to run before quitting; without it a window stays until it is closed, and a
    // headless run lasts kHeadlessSeconds.
    double seconds = 0;
    bool secondsGiven = false;
    // No window, even with a display.
    bool headless = false;
    // Only the usage text is asked for.
    bool help = false;
    std::string assetRoot;
    // The app's own folder; by default ~/.local/share/torvi.
    std::string writable;
    // At the end of the run, what the screen shows goes to this picture (.png or .jpg).
    std::string shot;
    // The game server's address (the setting server.url); empty: the compiled one.
    std::string server;
    // HOST:PORT of the real-time service (the setting realtime.endpoint); empty: the in-process one.
    std::string realtime;
    // While the program runs, the scene as text (one node a line, with its place on the screen)
    // is kept in this file, for tools that drive the window.
    std::string describe;
    // The device locale the Java side reports ("es_ES") and the app's language ("es").
    std::string locale = "es_ES";
    std::string language = "es";

    static constexpr double kHeadlessSeconds = 1.0;
};

// Reads the arguments (argv[1] on) into `options`, with `home` for the default writable
// folder and `lang` (the LANG variable, may be null) for the locale. On a bad argument it
// answers false and says why in `error`.
bool parseOptions(int argc, const char* const* argv, const char* home, const char* lang, Options& options,
                  std::string& error);

// The locale of a LANG value ("en_GB.UTF-8" gives "en_GB", "nl" gives "nl"), or "" for none or
// for the C and POSIX locales.
std::string localeFromLang(const char* lang);

// The usage text.
const char* usage();

}  // namespace host
