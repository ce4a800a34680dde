// The benchmarks of the repository in one program, which prints one table.
//   torvi_bench [--rounds N] [--side-ms MS] [--quick] [TEXT ...]
// TEXT selects the cases whose name holds it. --quick is a short run for trying things out.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "harness/Harness.h"
#include "platform/engine/base/Log.h"

int main(int argc, char** argv) {
    bench::Options options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--side-ms") && i + 1 < argc) {
            options.secondsPerSide = std::max(0.1, std::atof(argv[++i])) / 1000;
        } else if (!std::strcmp(argv[i], "--quick")) {
            options.rounds = 5;
            options.secondsPerSide = 0.005;
        } else if (argv[i][0] == '-') {
            std::cerr << "usage: " << argv[0] << " [--rounds N] [--side-ms MS] [--quick] [TEXT ...]\n";
            return 2;
        } else {
            options.filters.emplace_back(argv[i]);
        }
    }
    // Log lines are formatted but go nowhere, as with a silent log.
    engine::setLogSink([](const std::string&) {});
    return bench::runAll(options);
}
