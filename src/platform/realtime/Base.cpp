/*
 * Holds one listener and one level limit for the whole process and filters debug lines through
 * them. The listener is not owned, so it must be reset before it is destroyed; without one, lines
 * are dropped.
 */
#include "platform/realtime/Base.h"

#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/Listener.h"

namespace realtime {

namespace {
BaseListener* commonListener = nullptr;
int commonLevel = DebugLevel::WARNINGS;
}  // namespace

void Base::setListener(BaseListener* listener) {
    commonListener = listener;
}
BaseListener* Base::getListener() {
    return commonListener;
}
void Base::setDebugOutputLevel(int level) {
    commonLevel = level;
}
int Base::getDebugOutputLevel() {
    return commonLevel;
}

void Base::debug(int level, const std::string& message) {
    if (commonListener && level <= commonLevel) commonListener->debugReturn(level, message);
}

}  // namespace realtime
