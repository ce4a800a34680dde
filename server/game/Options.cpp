/*
 * Turns the command line into an Options object and supplies the help text that describes it.
 * parseOptions() walks the arguments once, checks each number against its range and stops at the
 * first error, which it returns as text. Options that are not given keep the value the caller's
 * object already had.
 */
#include "server/game/Options.h"

#include "server/common/NumberOption.h"

namespace gameserver {

// The path is fixed at build time by a macro that must expand to a string.
std::string Options::defaultWords() {
    return TORVI_DEFAULT_WORDS;
}

const char* usage() {
    return "usage: torvi-server --db FILE [--port N] [--words FILE] [options]\n"
           "  --db FILE            the SQLite file of the server's data (created when missing)\n"
           "  --port N             the loopback port; 0 (the default) picks a free one\n"
           "  --words FILE         the word database (default: the build's assets/dicc.db)\n"
           "  --bot-delay S        seconds before the built-in opponent joins or plays (default 5;\n"
           "                       below 0 it never does)\n"
           "  --turn-hours H       hours a player has for a turn (default 48)\n"
           "  --pending-days D     days an invitation or an unpaired game waits (default 7)\n"
           "  --renew-after N      unsolved turns before a word is replaced (default 20)\n"
           "  --hash-iterations N  PBKDF2 iterations of new password hashes (default 600000)\n"
           "  --seed N             seed of the server's generator (default: from the OS)\n"
           "  --quiet              no log line per action\n"
           "The first line on standard output is the address to post to, e.g.\n"
           "  http://127.0.0.1:8080/peticion.php\n";
}

using servercommon::numberOption;

// An empty result means success. After an error the options read so far stay changed, so the
// object should not be used.
std::string parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        // Every option but --quiet takes a value, so this test comes before the name is known: a
        // lone "--foo" at the end is reported as needing a value, not as unknown.
        if (i + 1 >= args.size()) return arg + " needs a value";
        // The next argument is taken as it stands, even if it begins with dashes: "--db --quiet"
        // names a file called "--quiet". A repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--db") {
            options.database = value;
            ok = !value.empty();
        } else if (arg == "--words") {
            options.words = value;
            ok = !value.empty();
        } else if (arg == "--port") {
            ok = numberOption(value, options.port, 0, 65535);
        } else if (arg == "--bot-delay") {
            // The range starts at -1 because a negative delay switches the built-in opponent off.
            ok = numberOption(value, options.botDelaySeconds, -1, 86400);
        } else if (arg == "--turn-hours") {
            ok = numberOption(value, options.turnHours, 1, 24 * 365);
        } else if (arg == "--pending-days") {
            ok = numberOption(value, options.pendingDays, 1, 365);
        } else if (arg == "--renew-after") {
            ok = numberOption(value, options.renewAfterTurns, 1, 1000);
        } else if (arg == "--hash-iterations") {
            ok = numberOption(value, options.hashIterations, 1, 100000000);
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            ok = numberOption(value, seed, std::uint64_t{0}, UINT64_MAX);
            // Assigned even when the number was bad, but the check below then returns an error.
            options.seed = seed;
        } else {
            return "unknown option " + arg;
        }
        if (!ok) return "bad value for " + arg + ": " + value;
    }
    // Tested after the loop, so --db may stand anywhere among the arguments.
    if (options.database.empty()) return "--db FILE is needed";
    return "";
}

}  // namespace gameserver
