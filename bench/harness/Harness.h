#pragma once

#include <functional>
#include <string>
#include <vector>

// Benchmarks that compare our code with its floor (the same work done directly with the
// libraries underneath) on a loaded machine. Ours and the floor run in turns, round by round,
// the one that goes first swapped every round, so that the machine's drift falls on both
// alike; the measure is the median of the per-round ratios, with the spread of the middle
// half of the rounds. Each case runs in a process of its own, so that none measures what the
// cases before it left in the heap. A case without a floor is timed alone and watched against
// an earlier figure.
namespace bench {

// Keeps the compiler from dropping a result that nothing reads.
template <class T>
inline void keep(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

struct Case {
    std::string name;
    // Run once before the case is measured (data, caches, singletons).
    std::function<void()> setUp;
    std::function<void()> ours;
    // The floor; empty for a case that is timed alone.
    std::function<void()> floor;
    // The largest ratio ours/floor that meets the case's goal; 0 when it has none.
    double goal = 0;
    // For a case timed alone: the earlier figure it is watched against (free text).
    std::string reference;
    // Rounds of a slow case (at most the run's number); 0 takes the run's number.
    int rounds = 0;
};

// Adds a case to the run; called by the Registrar of each benchmark file.
void add(Case c);

// Registers a file's cases before main starts: `const bench::Registrar r([] { bench::add(...); });`
struct Registrar {
    explicit Registrar(const std::function<void()>& addCases);
};

struct Options {
    int rounds = 21;
    // Time each side spends in one round; the number of calls per round follows from it.
    double secondsPerSide = 0.025;
    // Only the cases whose name holds one of these texts (all when empty).
    std::vector<std::string> filters;
};

// Runs the registered cases that the options select and prints one table of results.
int runAll(const Options& options);

}  // namespace bench
