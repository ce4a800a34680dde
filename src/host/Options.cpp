/*
 * Turns the command line and environment into an Options value. parseOptions walks the arguments
 * once, stopping at the first bad one with a message in error, and fills in the folder and locale
 * from the environment only after all of them were accepted. Fields set before a bad argument stay
 * set, so the options are complete only when it answers true. An option given twice keeps its last
 * value.
 */
#include "host/Options.h"

#include <cstdlib>

#include "platform/realtime/SocketTransport.h"

namespace host {

namespace {

// What the socket transport can reach: host:port, a port from 1 to 65535.
bool validHostPort(const std::string& text) {
    // Only the verdict matters here; the parsed parts are dropped and the option keeps the
    // original text.
    std::string host, port;
    return realtime::SocketTransport::parseEndpoint(text, host, port);
}

}  // namespace

const char* usage() {
    return "usage: torvi [options]\n"
           "  Opens the game in a 480 x 800 window; without a display (or with --headless) it runs\n"
           "  headless for 1 s of frame time, or for --seconds.\n"
           "  --help           this text\n"
           "  --headless       no window, even with a display\n"
           "  --seconds S      run S seconds of frame time, then quit\n"
           "  --shot FILE      at the end of the run, write what the screen shows to FILE (.png or .jpg)\n"
           "  --after S        the same as --seconds (with --shot: the picture after S seconds)\n"
           "  --assets DIR     the asset folder (default: the build's assets)\n"
           "  --writable DIR   the app's own folder (default: $HOME/.local/share/torvi)\n"
           "  --server URL     the game server's address (the setting server.url)\n"
           "  --realtime HOST:PORT  the real-time service, a torvi-cloud program (default: one\n"
           "                   simulated inside torvi, which no other program can reach)\n"
           "  --describe FILE  keep the scene as text in FILE while running (one node a line,\n"
           "                   with its box on the screen), for tools that drive the window\n"
           "  The device language comes from LANG (Spanish when it names none).\n"
           "  In the window: the mouse is the finger, Escape the back key, the keyboard types into\n"
           "  the box that has the focus; minimising sends the app to the background.\n";
}

std::string localeFromLang(const char* lang) {
    if (!lang) return "";
    std::string text = lang;
    // The cut comes before the C test, so "C.UTF-8" becomes "C" and counts as no locale, and
    // "ca_ES@valencia" becomes "ca_ES".
    auto cut = text.find_first_of(".@");
    if (cut != std::string::npos) text.erase(cut);
    if (text.empty() || text == "C" || text == "POSIX") return "";
    return text;
}

bool parseOptions(int argc, const char* const* argv, const char* home, const char* lang, Options& options,
                  std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moves i past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like: "--shot --headless" names a picture file
            // "--headless".
            out = argv[++i];
            if (out.empty()) {
                error = arg + " needs a value";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--seconds" || arg == "--after") {
            if (!value(text)) return false;
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            // Refuses text with no number ("abc") and text left over after one ("5s"). The negated
            // comparison catches NaN as well as negatives, since NaN >= 0 is false, and the upper
            // limit also shuts out infinity.
            if (end == text.c_str() || *end != '\0' || !(seconds >= 0) || seconds > 1e7) {
                error = arg + " takes a number of seconds, not \"" + text + "\"";
                return false;
            }
            options.seconds = seconds;
            // Kept apart from the number because 0 is a valid request and also the default of
            // seconds.
            options.secondsGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes the call
            // fail.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--assets") {
            if (!value(options.assetRoot)) return false;
        } else if (arg == "--writable") {
            if (!value(options.writable)) return false;
        } else if (arg == "--server") {
            if (!value(options.server)) return false;
        } else if (arg == "--shot") {
            if (!value(options.shot)) return false;
        } else if (arg == "--describe") {
            if (!value(options.describe)) return false;
        } else if (arg == "--realtime") {
            if (!value(options.realtime)) return false;
            if (!validHostPort(options.realtime)) {
                error = "--realtime takes HOST:PORT, not \"" + options.realtime + "\"";
                return false;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // An unset and an empty home are treated alike: both give "/tmp/.local/share/torvi".
    if (options.writable.empty()) options.writable = std::string(home && *home ? home : "/tmp") + "/.local/share/torvi";
    std::string locale = localeFromLang(lang);
    // With no usable LANG the defaults of Options, "es_ES" and "es", stay.
    if (!locale.empty()) {
        options.locale = locale;
        // "en_GB" gives "en"; "nl" has no underscore, so find answers npos and substr keeps the
        // whole word.
        options.language = locale.substr(0, locale.find('_'));
    }
    return true;
}

}  // namespace host
