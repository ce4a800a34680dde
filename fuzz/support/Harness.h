#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Sets up the process once for a harness: log lines go nowhere (they cost time and say nothing
// here) and the writable folder is a temporary folder of this process (in memory where the
// machine allows), removed at exit.
void prepare();

// The writable folder prepare() made.
const std::string& writableFolder();

// A property the code promises that does not hold: the fuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

// Checks a promise of the code under test, in every build (the replay runs without NDEBUG too).
#define FUZZ_EXPECT(condition)                                          \
    do {                                                                \
        if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
    } while (0)
