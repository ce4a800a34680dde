#pragma once

#include <memory>

#include "platform/engine/base/Ref.h"

namespace fuzz {

// A reference-counted object the harness was handed (a parser's result), released at scope end.
struct Release {
    void operator()(engine::Ref* object) const {
        if (object) object->release();
    }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

}  // namespace fuzz
