/*
 * Gives each session test a simulated cloud of its own and a pump that services clients in turn
 * until the cloud holds nothing more for them. The two servir overloads let one bombear call mix
 * whole players and bare peers.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/store/BDLocal.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/SlotOwner.h"
#include "support/RecordingListener.h"
#include "support/app/Jugador.h"

namespace torvi_test {

inline void servir(Jugador& jugador) {
    jugador.servicio();
}
inline void servir(Peer& peer) {
    peer.client.service();
}

class SessionTest : public ::testing::Test {
protected:
    std::shared_ptr<realtime::Cloud> cloud = std::make_shared<realtime::Cloud>();

    // Pumps every client until nothing is left in flight.
    template <class... Clients>
    void bombear(Clients&... clients) {
        for (int vuelta = 0; vuelta < 20; ++vuelta) {
            // Only the clients passed in are asked, so messages waiting for another player do not
            // keep the loop going.
            bool pendiente = ((cloud->pendingFor(clients.client.getPeerId()) > 0) || ...);
            if (!pendiente) return;
            (servir(clients), ...);
        }
        ADD_FAILURE() << "the clients never settled";
    }
};

using Lineas = std::vector<std::string>;

}  // namespace torvi_test
