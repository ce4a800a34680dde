#pragma once

namespace engine {

// The one pseudo-random generator of the process (the C library's), seeded once at start-up
// by the host and by each test that needs a known sequence.
class Random {
public:
    static void seed(unsigned int value);
    // The next number, 0 to RAND_MAX.
    static int next();
};

}  // namespace engine
