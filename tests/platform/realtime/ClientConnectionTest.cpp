/*
 * Runs realtime clients against an in-process cloud and checks connecting, failing, disconnecting
 * and refused calls. A client call only starts work; the answers reach the listener when the
 * client is pumped, and a pump returns the lines that came in since the previous one. Tests
 * therefore pump after each step, both to move the client on and to clear lines that a later
 * comparison must not see.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/ErrorCode.h"
#include "support/RecordingListener.h"

namespace {

using realtime::ClientState;
using realtime::Cloud;
using realtime::ErrorCode::CONNECTION_LOST;
using torvi_test::Peer;
using Lines = std::vector<std::string>;

// Each test gets a fresh cloud, shared by its peers, so rooms and forced results do not carry
// over.
class ClientConnectionTest : public ::testing::Test {
protected:
    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
};

TEST_F(ClientConnectionTest, ConnectAnswersOnlyInsideServiceAndEntersTheLobby) {
    Peer a(cloud, "ana");
    EXPECT_EQ(a.client.getState(), ClientState::PeerCreated);
    ASSERT_TRUE(a.client.connect());
    EXPECT_TRUE(a.listener.lines.empty());
    EXPECT_EQ(a.client.getState(), ClientState::Connecting);
    // The cloud counts the connection as made while the client, which has not yet been pumped,
    // still says Connecting.
    EXPECT_TRUE(cloud->isConnected(a.id()));

    EXPECT_EQ(a.pump(), Lines{"connect 0"});
    // The states are compared as numbers here and below, so reordering the enum breaks the test.
    EXPECT_EQ(static_cast<int>(a.client.getState()), 9);
    EXPECT_TRUE(a.client.getIsInLobby());
    EXPECT_FALSE(a.client.getIsInGameRoom());
    EXPECT_EQ(static_cast<int>(ClientState::Connected), 6);

    EXPECT_FALSE(a.client.connect()) << "a second connect while connected is refused";
    EXPECT_TRUE(a.pump().empty());
}

TEST_F(ClientConnectionTest, ServiceWithoutDispatchDeliversNothing) {
    Peer a(cloud, "ana");
    a.client.connect();
    // Service without dispatch must hold the answer back and not drop it: the pump below still
    // delivers it.
    a.client.service(false);
    EXPECT_TRUE(a.listener.lines.empty());
    EXPECT_EQ(a.pump(), Lines{"connect 0"});
}

TEST_F(ClientConnectionTest, ForcedConnectFailureLeavesTheClientDisconnected) {
    Peer a(cloud, "ana");
    // The forced result names the peer's id and applies to one connect only.
    cloud->forceNextResult(Cloud::Operation::Connect, 32755, "invalid authentication", a.id());
    a.client.connect();
    EXPECT_EQ(a.pump(), Lines{"connect 32755 invalid authentication"});
    EXPECT_EQ(a.client.getState(), ClientState::Disconnected);
    EXPECT_FALSE(cloud->isConnected(a.id()));
    // The forcing was used up: the next connect succeeds.
    a.client.connect();
    EXPECT_EQ(a.pump(), Lines{"connect 0"});
}

TEST_F(ClientConnectionTest, UnreachableServiceGivesConnectionErrorsUntilRestored) {
    Peer a(cloud, "ana");
    a.connectNow();
    // The connection breaks without any call by the client; it learns of this on its next pump.
    cloud->setReachable(a.id(), false);
    EXPECT_EQ(a.pump(), Lines{"connectionError " + std::to_string(CONNECTION_LOST)});
    EXPECT_EQ(a.client.getState(), ClientState::Disconnected);

    a.client.connect();
    // Connecting while unreachable gives a different code from losing an established connection.
    EXPECT_EQ(a.pump(), Lines{"connectionError " + std::to_string(realtime::ErrorCode::SERVER_UNREACHABLE)});
    cloud->setReachable(a.id(), true);
    a.client.connect();
    EXPECT_EQ(a.pump(), Lines{"connect 0"});
}

TEST_F(ClientConnectionTest, DisconnectAnswersAndLeavesThePlayerInactiveInItsRoom) {
    Peer a(cloud, "ana"), b(cloud, "bob");
    a.connectNow();
    b.connectNow();
    realtime::RoomOptions options;
    // With this setting a player whose connection ends stays in the room as inactive instead of
    // being removed.
    options.playerTtl = -1;
    a.client.opCreateRoom("r", options);
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    // Takes the notice of the join out of the way, so that the later pump shows only the
    // departure.
    a.pump();

    b.client.disconnect();
    EXPECT_EQ(b.pump(), Lines{"disconnect"});
    EXPECT_EQ(b.client.getState(), ClientState::Disconnected);
    // The leaver's own view of the room is emptied, while the other player's view still counts
    // two, one of them inactive.
    EXPECT_EQ(b.client.getCurrentlyJoinedRoom().getPlayerCount(), 0);
    EXPECT_EQ(a.pump(), Lines{"left 2 inactive"});
    ASSERT_EQ(a.client.getCurrentlyJoinedRoom().getPlayerCount(), 2);
    EXPECT_TRUE(a.client.getCurrentlyJoinedRoom().getPlayers()[1].getIsInactive());
}

TEST_F(ClientConnectionTest, RefusedOperationsReportAWarningLineAndNoResult) {
    Peer a(cloud, "ana");
    a.client.setDebugOutputLevel(realtime::DebugLevel::WARNINGS);
    a.listener.recordDebug = true;
    // Refused because there is no connection yet. The lines compared below are those gathered
    // after connectNow, so this refusal is not among them.
    EXPECT_FALSE(a.client.opCreateRoom("r"));
    a.connectNow();
    EXPECT_FALSE(a.client.opLeaveRoom());
    EXPECT_FALSE(a.client.opRaiseEvent(true, realtime::Hashtable{}, 1));
    EXPECT_EQ(a.pump(),
              (Lines{"debug 2 opLeaveRoom refused: not in a room", "debug 2 opRaiseEvent refused: not in a room"}));
    // The refusals happen inside the client: the cloud's request log stays empty for both kinds.
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::LeaveRoom>().empty());
    EXPECT_TRUE(cloud->requestsOf<realtime::protocol::RaiseEvent>().empty());
}

TEST_F(ClientConnectionTest, ADestroyedClientCountsAsADroppedConnection) {
    Peer a(cloud, "ana");
    a.connectNow();
    realtime::RoomOptions options;
    options.playerTtl = -1;
    a.client.opCreateRoom("r", options);
    a.pump();
    {
        // The inner block ends this peer's life without a disconnect call; the room must treat
        // that like a broken connection.
        Peer b(cloud, "bob");
        b.connectNow();
        b.client.opJoinRoom("r");
        b.pump();
        a.pump();
    }
    EXPECT_EQ(a.pump(), Lines{"left 2 inactive"});
}

}  // namespace
