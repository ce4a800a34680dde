/*
 * Measures the registered cases one after another and prints their figures as a Markdown table.
 * Registrars fill the list behind cases() before main starts; runAll walks it and hands each
 * selected case to measureApart, which forks. The child runs measure, which settles the number of
 * calls and times the rounds, then sends its figures to the parent as one line of text through a
 * pipe. Progress goes to std::cerr and the table to std::cout, so the table can be redirected
 * alone.
 */
#include "harness/Harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace bench {

namespace {

// A static inside a function is built on first use, so a Registrar in another file can add cases
// whatever order the files' globals are initialised in.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

using Clock = std::chrono::steady_clock;

double timeCalls(const std::function<void()>& f, long calls) {
    auto start = Clock::now();
    for (long i = 0; i < calls; ++i) f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls per side and round: enough for the slower side to fill the time of a side.
long callsPerRound(const Case& c, double secondsPerSide) {
    // Tries 1, 4, 16 ... calls until the slower side takes a quarter of the wanted time, then
    // scales up. For 0.025 s and a call of 1 us, 4096 calls (4.1 ms) are too few, 16384 (16.4 ms)
    // pass 6.25 ms, and the answer is about 25000.
    long calls = 1;
    for (;;) {
        double slowest = timeCalls(c.ours, calls);
        if (c.floor) slowest = std::max(slowest, timeCalls(c.floor, calls));
        if (slowest >= secondsPerSide / 4 || calls >= (1L << 30)) {
            double perCall = slowest / static_cast<double>(calls);
            // The lower bound of 1 ns per call avoids a division by zero and keeps 0.025 s to
            // about 25 million calls. A call slower than the whole side still gets one.
            return std::max(1L, static_cast<long>(std::ceil(secondsPerSide / std::max(perCall, 1e-9))));
        }
        calls *= 4;
    }
}

// The value at a fraction of the sorted values (nearest rank).
double quantile(std::vector<double> values, double fraction) {
    // Sorts its own copy, so the caller's rounds keep their order. The list must not be empty, or
    // size() - 1 would wrap round.
    std::sort(values.begin(), values.end());
    // With 21 rounds, the fractions 0.25, 0.5 and 0.75 pick indexes 5, 10 and 15.
    auto index = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[index];
}

// Only the numbers other than goal cross the pipe from the child; the parent fills in name, goal
// and reference from the Case.
struct Result {
    std::string name;
    double ours = 0;                       // seconds per call, median over the rounds
    double floor = 0;                      // the same for the floor; 0 for a case timed alone
    double median = 0, low = 0, high = 0;  // ratios (or, timed alone, seconds per call)
    double goal = 0;
    std::string reference;
    int rounds = 0;
    long calls = 0;
};

Result measure(const Case& c, const Options& options) {
    if (c.setUp) c.setUp();
    // One call of each side first: caches, lazy set-up and page faults stay out of the rounds.
    c.ours();
    if (c.floor) c.floor();
    Result r;
    r.name = c.name;
    r.goal = c.goal;
    r.reference = c.reference;
    // A case can lower the run's number of rounds but not raise it: 9 in a run of 5 gives 5.
    r.rounds = c.rounds > 0 ? std::min(c.rounds, options.rounds) : options.rounds;
    r.calls = callsPerRound(c, options.secondsPerSide);
    std::vector<double> ours, floor, ratios;
    for (int round = 0; round < r.rounds; ++round) {
        double o = 0, f = 0;
        if (!c.floor) {
            o = timeCalls(c.ours, r.calls);
        } else if (round % 2 == 0) {
            o = timeCalls(c.ours, r.calls);
            f = timeCalls(c.floor, r.calls);
        } else {
            f = timeCalls(c.floor, r.calls);
            o = timeCalls(c.ours, r.calls);
        }
        ours.push_back(o / static_cast<double>(r.calls));
        if (c.floor) {
            floor.push_back(f / static_cast<double>(r.calls));
            // Both sides made the same number of calls, so the totals can be divided directly.
            ratios.push_back(o / f);
        }
    }
    r.ours = quantile(ours, 0.5);
    const std::vector<double>& spread = c.floor ? ratios : ours;
    if (c.floor) r.floor = quantile(floor, 0.5);
    // The median of the per-round ratios, which can differ from r.ours / r.floor, the quotient of
    // two separate medians.
    r.median = quantile(spread, 0.5);
    r.low = quantile(spread, 0.25);
    r.high = quantile(spread, 0.75);
    return r;
}

std::string duration(double seconds) {
    const char* unit = "s";
    double value = seconds;
    if (seconds < 1e-6) {
        unit = "ns";
        value = seconds * 1e9;
    } else if (seconds < 1e-3) {
        unit = "us";
        value = seconds * 1e6;
    } else if (seconds < 1) {
        unit = "ms";
        value = seconds * 1e3;
    }
    char text[32];
    // Fewer decimals as the value grows, for about three digits: 1.234e-4 s becomes "123 us" and
    // 1.234e-5 s becomes "12.3 us".
    std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : value < 100 ? "%.1f %s" : "%.0f %s", value, unit);
    return text;
}

std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    // If the file can't be opened the reads leave the strings empty, which gives "unknown".
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

void printTable(const std::vector<Result>& results) {
    std::cout << "\n| case | ours | floor | ratio (median) | middle half of the rounds | goal | |\n"
              << "|---|---|---|---|---|---|---|\n";
    for (const auto& r : results) {
        std::cout << "| " << r.name << " | " << duration(r.ours) << " | ";
        // A floor time of 0 marks a case timed alone. Its low and high are then seconds instead of
        // ratios, so they are printed through duration, and its reference takes the goal column.
        if (r.floor > 0) {
            std::cout << duration(r.floor) << " | " << number("%.2f", r.median) << " | " << number("%.2f", r.low)
                      << " - " << number("%.2f", r.high) << " | ";
            if (r.goal > 0) {
                std::cout << "<= " << number("%.2f", r.goal) << " | " << (r.median <= r.goal ? "met" : "OVER");
            } else {
                std::cout << "- | ";
            }
        } else {
            std::cout << "- | - | " << duration(r.low) << " - " << duration(r.high) << " | " << r.reference
                      << " | watch";
        }
        std::cout << " |\n";
    }
    std::cout << "\n"
              << results.size() << " cases; " << (results.empty() ? 0 : results.front().rounds)
              << " rounds each unless a case sets its own; load average now " << loadAverage() << "\n";
}

// Measures a case in a child process of its own, so that no case runs in a heap, caches or
// singletons that the cases before it left behind (a case run after another can otherwise
// measure the other's leftovers). False when the child failed.
bool measureApart(const Case& c, const Options& options, Result& r) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    // Text still in the buffer would be copied into the child by fork and could come out twice.
    std::cout.flush();
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(channel[0]);
        Result m = measure(c, options);
        char line[256];
        // The order of the fields must match the sscanf at the end of this function.
        int n = std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %d %ld\n", m.ours, m.floor, m.median, m.low,
                              m.high, m.rounds, m.calls);
        bool written = n > 0 && write(channel[1], line, static_cast<std::size_t>(n)) == n;
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // must run only there.
        _exit(written ? 0 : 1);
    }
    // The parent has to close its own writing end: while one is open, read never reports the end
    // of the data and the loop below would wait for ever.
    close(channel[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal, such as a crash in a case, counts as failed just like one with a
    // non-zero exit status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    r.name = c.name;
    r.goal = c.goal;
    r.reference = c.reference;
    // All seven fields must be read; an empty or cut line makes the case fail.
    return std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %d %ld", &r.ours, &r.floor, &r.median, &r.low, &r.high,
                       &r.rounds, &r.calls) == 7;
}

bool selected(const Case& c, const Options& options) {
    if (options.filters.empty()) return true;
    // One matching filter is enough, and the comparison respects upper and lower case.
    return std::any_of(options.filters.begin(), options.filters.end(),
                       [&](const std::string& f) { return c.name.find(f) != std::string::npos; });
}

}  // namespace

void add(Case c) {
    cases().push_back(std::move(c));
}

// Runs the function at once and keeps nothing; the object exists only so that its constructor is
// called during static initialisation.
Registrar::Registrar(const std::function<void()>& addCases) {
    addCases();
}

int runAll(const Options& options) {
    std::cerr << "load average at start " << loadAverage() << "\n";
    std::vector<Result> results;
    for (const auto& c : cases()) {
        if (!selected(c, options)) continue;
        std::cerr << "measuring " << c.name << " ..." << std::flush;
        Result r;
        // A failed case is reported on std::cerr and gets no row in the table; the other cases
        // still run, and the return value stays 0.
        if (!measureApart(c, options, r)) {
            std::cerr << " failed\n";
            continue;
        }
        std::cerr << " " << r.calls << " calls x " << r.rounds << " rounds\n";
        results.push_back(r);
    }
    printTable(results);
    return 0;
}

}  // namespace bench
