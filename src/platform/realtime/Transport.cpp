/*
 * Holds the process-wide default transport; after setting null, the next getDefault() makes a new
 * Cloud.
 */
#include "platform/realtime/Transport.h"

#include "platform/realtime/Cloud.h"

namespace realtime {

namespace {
// A function-local static exists from its first use, whatever the order of static initialisation.
std::shared_ptr<Transport>& defaultTransport() {
    static std::shared_ptr<Transport> transport;
    return transport;
}
}  // namespace

std::shared_ptr<Transport> Transport::getDefault() {
    auto& transport = defaultTransport();
    if (!transport) transport = std::make_shared<Cloud>();
    return transport;
}

void Transport::setDefault(std::shared_ptr<Transport> transport) {
    defaultTransport() = std::move(transport);
}

}  // namespace realtime
