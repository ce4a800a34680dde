#pragma once

#include <string>

namespace realtime {

class BaseListener;

// The common layer of the real-time code: where its own debug lines go, and up to which level.
class Base {
public:
    static void setListener(BaseListener* listener);
    static BaseListener* getListener();
    static void setDebugOutputLevel(int level);
    static int getDebugOutputLevel();
    // Hands the line to the listener when its level is at or below the set level.
    static void debug(int level, const std::string& message);
};

}  // namespace realtime
