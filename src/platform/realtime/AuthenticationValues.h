#pragma once

#include <string>

namespace realtime {

// Who the client says it is when it connects; an empty user id lets the service pick one.
struct AuthenticationValues {
    std::string userId;
};

}  // namespace realtime
