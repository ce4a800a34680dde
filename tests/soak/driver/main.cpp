// torvi_soak: the real-time fault soak. Each seed is one scenario of two app sessions, each the
// app in a process of its own (torvi-soak-device) playing through the real screens, on one
// simulated cloud here, frame by frame, with drops, outages, late and duplicated events, the app
// sent to the background, a killed player and players leaving at random moments. Every scenario
// runs to its end on the frame clock; then no screen may be stuck, and nothing may have crashed.
//
//   torvi_soak [--seeds FIRST-LAST | --seed N] [--jobs N] [--verbose] [--device PATH]
//
// A failing scenario is printed with its seed; `torvi_soak --seed N --verbose` runs it again,
// the same way, with its trace.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "soak/driver/Run.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: torvi_soak [--seeds FIRST-LAST | --seed N] [--jobs N] [--verbose] [--device PATH]\n"
                 "  --seeds A-B   the scenarios of seeds A to B (default 1-100)\n"
                 "  --seed N      one scenario (to replay a failing seed; add --verbose for its trace)\n"
                 "  --jobs N      scenarios run at once (default 4)\n"
                 "  --verbose     print each scenario's trace\n");
}

std::string newFolder() {
    auto pattern = (std::filesystem::temp_directory_path() / "torvi-soak-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : "";
}

}  // namespace

int main(int argc, char** argv) {
    unsigned first = 1, last = 100;
    int jobs = 4;
    bool verbose = false;
    std::string device = TORVI_SOAK_DEVICE;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--seeds" && value) {
            if (std::sscanf(value, "%u-%u", &first, &last) != 2 || first > last) {
                usage();
                return 2;
            }
            ++i;
        } else if (arg == "--seed" && value) {
            first = last = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
            ++i;
        } else if (arg == "--jobs" && value) {
            jobs = std::max(1, std::atoi(value));
            ++i;
        } else if (arg == "--device" && value) {
            device = value;
            ++i;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            usage();
            return 2;
        }
    }

    std::vector<soak::Outcome> outcomes(last - first + 1);
    std::atomic<unsigned> next{first};
    std::mutex printing;
    auto worker = [&] {
        for (unsigned seed = next++; seed <= last; seed = next++) {
            const soak::Scenario scenario = soak::Scenario::draw(seed);
            const std::string folder = newFolder();
            soak::Outcome outcome = soak::runScenario(scenario, device, folder, verbose);
            {
                std::lock_guard<std::mutex> lock(printing);
                if (verbose || !outcome.ok()) {
                    std::printf("soak: seed %u (%s): %s\n", seed, outcome.ok() ? "ok" : "FAILED",
                                scenario.describe().c_str());
                    for (const auto& line : outcome.stuck) std::printf("  stuck: %s\n", line.c_str());
                    for (const auto& line : outcome.crashes) std::printf("  crash: %s\n", line.c_str());
                    std::printf("  ended: %s on %s, %s on %s\n", soak::kPlayers[0].name, outcome.ended[0].c_str(),
                                soak::kPlayers[1].name, outcome.ended[1].c_str());
                    std::fputs(outcome.trace.c_str(), stdout);
                    if (!outcome.ok())
                        std::printf("  replay: torvi_soak --seed %u --verbose (devices' folders in %s)\n", seed,
                                    folder.c_str());
                    std::fflush(stdout);
                }
            }
            std::error_code error;
            if (outcome.ok()) std::filesystem::remove_all(folder, error);
            outcomes[seed - first] = std::move(outcome);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (auto& t : threads) t.join();

    // The figures.
    int stuck = 0, crashes = 0, failed = 0, left = 0, roomless = 0;
    std::map<std::string, int> starts, ends;
    int applied[soak::kFaultTypes] = {};
    for (const auto& o : outcomes) {
        stuck += static_cast<int>(o.stuck.size());
        crashes += static_cast<int>(o.crashes.size());
        failed += o.ok() ? 0 : 1;
        ++starts[soak::startName(o.scenario.start)];
        for (int d = 0; d < 2; ++d) {
            ++ends[o.ended[d].empty() ? "(none)" : o.ended[d]];
            left += o.left[d] ? 1 : 0;
            roomless += o.roomless[d] ? 1 : 0;
        }
        for (int f = 0; f < soak::kFaultTypes; ++f) applied[f] += o.applied[f];
    }
    std::printf("soak: %zu scenarios (seeds %u-%u):", outcomes.size(), first, last);
    for (const auto& [name, count] : starts) std::printf(" %s %d", name.c_str(), count);
    std::printf("\nsoak: faults:");
    for (int f = 0; f < soak::kFaultTypes; ++f)
        std::printf(" %s %d", soak::faultName(static_cast<soak::Fault::Type>(f)), applied[f]);
    std::printf("; players who left on purpose %d\nsoak: where the players ended:", left);
    for (const auto& [name, count] : ends) std::printf(" %s %d", name.c_str(), count);
    std::printf("\nsoak: of them on a game screen with no room (its rejoin refused): %d\n", roomless);
    std::printf("soak: stuck screens %d, crashes %d, failed scenarios %d\n", stuck, crashes, failed);
    return failed == 0 ? 0 : 1;
}
