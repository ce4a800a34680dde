/*
 * Turns the command line into Options and holds the help text. Arguments are applied in order, so
 * a repeated option replaces the earlier value, and the first wrong one ends the reading with its
 * message while earlier settings stay written.
 */
#include "server/cloud/Options.h"

#include "server/common/NumberOption.h"

namespace cloudserver {

const char* usage() {
    return "usage: torvi-cloud [--port N] [--max-connections N] [--quiet]\n"
           "  Serves the real-time rooms of torvi on the loopback interface.\n"
           "  --port N             the loopback port; 0 (the default) picks a free one\n"
           "  --max-connections N  connections served at once (default 256)\n"
           "  --quiet              no log line per connection\n"
           "The first line on standard output is the address for torvi --realtime, e.g.\n"
           "  127.0.0.1:7070\n";
}

using servercommon::numberOption;

std::string parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (arg != "--port" && arg != "--max-connections") return "unknown option " + arg;
        if (i + 1 >= args.size()) return arg + " needs a value";
        // Stepping i here keeps the value from being read as an option. In "--port --quiet" the
        // second word is taken as the value and refused as a bad number.
        const std::string& value = args[++i];
        bool ok = arg == "--port" ? numberOption(value, options.port, 0, 65535)
                                  : numberOption(value, options.maxConnections, std::size_t{1}, std::size_t{10000});
        if (!ok) return "bad value for " + arg + ": " + value;
    }
    return "";
}

}  // namespace cloudserver
