/*
 * Wraps srand and rand; direct calls to rand advance the same sequence.
 */
#include "platform/engine/base/Random.h"

#include <cstdlib>

namespace engine {

void Random::seed(unsigned int value) {
    std::srand(value);
}

int Random::next() {
    return std::rand();
}

}  // namespace engine
