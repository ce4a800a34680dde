#pragma once

#include <string>

namespace bridge {

class Channel;

// The far end of the bridge: what plays the app's Java side. It receives every message as one
// JSON text and may answer at any time, from any thread, through Channel::postAnswer.
class Host {
public:
    virtual ~Host() = default;
    virtual void onMessage(const std::string& json, Channel& channel) = 0;
};

}  // namespace bridge
