/*
 * Runs several clients against one in-process cloud and compares what each of them hears, and what
 * the cloud holds, with the expected state. A request changes the cloud as soon as it is made, but
 * its answer and the events it causes wait until the peer concerned is pumped. A pump returns the
 * waiting callbacks as short text lines, so comparing them whole also catches an extra, missing or
 * misplaced one. Lines not pumped stay for that peer's next pump, which is why many tests pump
 * just to empty the queue. Time passes by calls to advance, so the expiry tests can check the
 * exact unit at which something ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "platform/realtime/ErrorCode.h"
#include "support/RecordingListener.h"

namespace {

using realtime::Cloud;
using realtime::Hashtable;
using realtime::RoomOptions;
using torvi_test::Peer;
using Lines = std::vector<std::string>;

RoomOptions twoPlayers(Hashtable properties = {}, std::vector<std::string> listed = {}) {
    RoomOptions options;
    options.maxPlayers = 2;
    options.customRoomProperties = std::move(properties);
    options.propsListedInLobby = std::move(listed);
    // Tests in which a dropped player has to lose the place set 1000 or 0 here instead.
    options.playerTtl = -1;
    // Counted on the cloud's clock: an empty room is still there after advance(4999) and gone one
    // unit later.
    options.emptyRoomTtl = 5000;
    return options;
}

class CloudRoomsTest : public ::testing::Test {
protected:
    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
    // Must stay below cloud: members are initialised in the order of declaration, so peers
    // declared first would be given a null pointer.
    Peer a{cloud, "ana"}, b{cloud, "bob"}, c{cloud, "cid"};
    // Connects the three shared peers before every test. A peer made inside a test has to be
    // connected there.
    void SetUp() override {
        a.connectNow();
        b.connectNow();
        c.connectNow();
    }
};

TEST_F(CloudRoomsTest, JoinDeliversTheResultThenTheJoinToEveryActiveMember) {
    ASSERT_TRUE(a.client.opCreateRoom("r", twoPlayers()));
    // The room exists in the cloud by now, but the client has not read the answer, so it is still
    // between lobby and room.
    EXPECT_EQ(a.client.getState(), realtime::ClientState::Joining);
    // A joined line gives the new actor's number, the numbers of all active members in brackets,
    // then the name. The creator hears its own join as well.
    EXPECT_EQ(a.pump(), (Lines{"create 0 nr 1", "joined 1 [1] ana"}));
    EXPECT_TRUE(a.client.getIsInGameRoom());
    EXPECT_EQ(a.client.getLocalPlayer().getNumber(), 1);

    b.client.opJoinRoom("r");
    // Bob is not told of ana's earlier join as an event; he learns of her from the list [1,2] and
    // the player list that comes with the result.
    EXPECT_EQ(b.pump(), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] bob"}));
    EXPECT_EQ(a.pump(), Lines{"joined 2 [1,2] bob"});
    // Both clients must arrive at the same list in the same order, though one built it from an
    // event and the other from its join result.
    for (Peer* p : {&a, &b}) {
        const auto& players = p->client.getCurrentlyJoinedRoom().getPlayers();
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[0].getName(), "ana");
        EXPECT_EQ(players[1].getName(), "bob");
        EXPECT_EQ(p->client.getCurrentlyJoinedRoom().getName(), "r");
    }
}

TEST_F(CloudRoomsTest, ActorNumbersAreNeverReused) {
    RoomOptions options = twoPlayers();
    // 0 sets no limit. Ana, cid and the returning bob end up inside together, which a limit of two
    // would refuse.
    options.maxPlayers = 0;
    a.client.opCreateRoom("r", options);
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    b.client.opLeaveRoom();
    EXPECT_EQ(b.pump(), Lines{"leave 0"});
    EXPECT_EQ(b.client.getState(), realtime::ClientState::JoinedLobby);
    // Leaving takes the number away; -1 stands for having none.
    EXPECT_EQ(b.client.getLocalPlayer().getNumber(), -1);
    c.client.opJoinRoom("r");
    // Number 2 is free again but stays retired, so cid gets 3, and bob, coming back, gets 4
    // instead of his old 2.
    EXPECT_EQ(c.pump().front(), "joinRoom 0 nr 3");
    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump().front(), "joinRoom 0 nr 4");
    // Ana has not been pumped since her own create, so the whole history comes out at once. The
    // lists show the gap: [1,3] after bob left, then [1,3,4].
    EXPECT_EQ(a.pump(), (Lines{"joined 2 [1,2] bob", "left 2", "joined 3 [1,3] cid", "joined 4 [1,3,4] bob"}));
}

TEST_F(CloudRoomsTest, JoinFailuresCarryTheirCodes) {
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    b.client.opCreateRoom("r", twoPlayers());
    // A refused create brings the result line alone, with no joined line, and puts the client back
    // in the lobby, ready for the next attempt.
    EXPECT_EQ(b.pump(), Lines{"create 32766 game id already exists"});
    EXPECT_EQ(b.client.getState(), realtime::ClientState::JoinedLobby);

    b.client.opJoinRoom("nothing");
    EXPECT_EQ(b.pump(), Lines{"joinRoom 32758 game does not exist"});

    // The flag works in the cloud without a pump of ana, so bob's very next request already meets
    // a closed room.
    a.client.getCurrentlyJoinedRoom().setIsOpen(false);
    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump(), Lines{"joinRoom 32764 game closed"});

    a.client.getCurrentlyJoinedRoom().setIsOpen(true);
    b.client.opJoinRoom("r");
    b.pump();
    c.client.opJoinRoom("r");
    // The room is open again but holds ana and bob, so its limit of two is what refuses cid here.
    EXPECT_EQ(c.pump(), Lines{"joinRoom 32765 game full"});
    // Random matching does not say why a room was passed over: the full room is simply no match,
    // unlike the join by name above.
    c.client.opJoinRandomRoom();
    EXPECT_EQ(c.pump(), Lines{"joinRandom 32760 No match found"});
}

// Each of the first three rooms fails for one reason only, so a matcher that skips one of the
// checks would put fay into an earlier room than "first".
TEST_F(CloudRoomsTest, RandomMatchingUsesLobbyListedTypedPropertiesAndCreationOrder) {
    Peer d(cloud, "dan"), e(cloud, "eva");
    d.connectNow();
    e.connectNow();
    // Rooms in creation order: unlisted "tipo", "tipo" as a text, hidden, then two that fit.
    a.client.opCreateRoom("unlisted", twoPlayers({{"tipo", 3}}, {"nombre"}));
    // The number 3 and the text "3" are different values, so a filter with the number must pass
    // this room by.
    b.client.opCreateRoom("text", twoPlayers({{"tipo", "3"}}, {"tipo"}));
    RoomOptions hidden = twoPlayers({{"tipo", 3}}, {"tipo"});
    hidden.isVisible = false;
    c.client.opCreateRoom("hidden", hidden);
    // The room has a property the filter does not mention, and lists it first. Neither the extra
    // property nor the order of the list may prevent a match.
    d.client.opCreateRoom("first", twoPlayers({{"tipo", 3}, {"nombre", "first"}}, {"nombre", "tipo"}));
    e.client.opCreateRoom("second", twoPlayers({{"tipo", 3}}, {"tipo"}));
    // None of the five has been pumped, yet all rooms exist. The order of names is the creation
    // order that matching follows below.
    EXPECT_EQ(cloud->roomNames(), (std::vector<std::string>{"unlisted", "text", "hidden", "first", "second"}));

    Peer f(cloud, "fay"), g(cloud, "gus"), h(cloud, "hal");
    for (Peer* p : {&f, &g, &h}) p->connectNow();
    f.client.opJoinRandomRoom({{"tipo", 3}}, 2, 1);
    EXPECT_EQ(f.client.getState(), realtime::ClientState::Joining);
    // Fay is number 2 because dan, who made the room, holds number 1.
    EXPECT_EQ(f.pump().front(), "joinRandom 0 nr 2");
    EXPECT_EQ(f.client.getCurrentlyJoinedRoom().getName(), "first");
    // "first" is full now.
    g.client.opJoinRandomRoom({{"tipo", 3}}, 2, 1);
    g.pump();
    // With dan and fay "first" has 2 of 2 players, so the next room in creation order is taken.
    // Gus then fills that one too, leaving nothing for hal.
    EXPECT_EQ(g.client.getCurrentlyJoinedRoom().getName(), "second");
    h.client.opJoinRandomRoom({{"tipo", 3}}, 2, 1);
    EXPECT_EQ(h.pump(), Lines{"joinRandom 32760 No match found"});
    // A wrong max players does not match either.
    h.client.opJoinRandomRoom({{"tipo", "3"}}, 4, 1);
    // The room "text" has a free place and the very value asked for, so only the limit of 4
    // against its 2 keeps hal out.
    EXPECT_EQ(h.pump(), Lines{"joinRandom 32760 No match found"});
}

TEST_F(CloudRoomsTest, PropertiesAndFlagsReachTheOtherMembers) {
    a.client.opCreateRoom("r", twoPlayers({{"tipo", 2}}, {"tipo"}));
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    // Clears bob's join from ana's queue before the changes are made.
    a.pump();
    b.client.getCurrentlyJoinedRoom().addCustomProperty("names", "ana;bob");
    b.client.getCurrentlyJoinedRoom().setIsVisible(false);
    b.client.getCurrentlyJoinedRoom().setIsOpen(false);
    // The client that makes a change sees it in its own copy without waiting for a pump.
    EXPECT_EQ(b.client.getCurrentlyJoinedRoom().getCustomProperties().getString("names"), "ana;bob");
    const auto* room = cloud->findRoom("r");
    ASSERT_TRUE(room);
    EXPECT_FALSE(room->isOpen);
    EXPECT_FALSE(room->isVisible);
    EXPECT_EQ(room->properties.getString("names"), "ana;bob");
    // Properties are merged: adding "names" leaves the "tipo" given at creation as it was.
    EXPECT_EQ(room->properties.getInt("tipo"), 2);

    // Ana's copy of the room is brought up to date while her queue is read, so the checks below
    // need this pump.
    a.pump();
    const auto& seen = a.client.getCurrentlyJoinedRoom();
    EXPECT_EQ(seen.getCustomProperties().getString("names"), "ana;bob");
    EXPECT_FALSE(seen.getIsOpen());
    EXPECT_FALSE(seen.getIsVisible());
}

TEST_F(CloudRoomsTest, EmptyRoomLivesForItsTimeToLiveOnTheVirtualClock) {
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    a.client.opLeaveRoom();
    a.pump();
    cloud->advance(4999);
    ASSERT_TRUE(cloud->findRoom("r"));
    // Empty, it is no longer offered to random matching, but can be joined by name.
    b.client.opJoinRandomRoom();
    EXPECT_EQ(b.pump(), Lines{"joinRandom 32760 No match found"});
    // Makes 5000 in all, the time set in twoPlayers. The room is gone at that moment, not one unit
    // after it.
    cloud->advance(1);
    EXPECT_FALSE(cloud->findRoom("r"));
    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump(), Lines{"joinRoom 32758 game does not exist"});
}

TEST_F(CloudRoomsTest, NoEmptyRoomLivesLongerThanTheServicesLimit) {
    // A client asking for the longest time could leave a room behind with every connection.
    RoomOptions forever = twoPlayers();
    // The largest 32-bit signed number, so the cloud's own limit has to take the place of what was
    // asked.
    forever.emptyRoomTtl = 2147483647;
    a.client.opCreateRoom("r", forever);
    a.pump();
    a.client.opLeaveRoom();
    a.pump();
    // The two steps stand on either side of the limit: one unit before it the room is still found,
    // at the limit it is not.
    cloud->advance(Cloud::MAX_EMPTY_ROOM_TTL - 1);
    ASSERT_TRUE(cloud->findRoom("r"));
    cloud->advance(1);
    EXPECT_FALSE(cloud->findRoom("r"));
}

TEST_F(CloudRoomsTest, ARoomWithOnlyInactiveMembersExpiresWithThem) {
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    // Ana is cut off without leaving, so her place stays as inactive. The 5000 of the empty room
    // still run from here, since only active members keep a room alive.
    cloud->dropConnection(a.id());
    cloud->advance(5000);
    EXPECT_FALSE(cloud->findRoom("r"));
}

TEST_F(CloudRoomsTest, InactivePlayersGoWhenTheirTimeToLiveEnds) {
    RoomOptions options = twoPlayers();
    options.playerTtl = 1000;
    a.client.opCreateRoom("r", options);
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    a.pump();
    cloud->dropConnection(b.id());
    // The first of two departures: bob is marked inactive but keeps number 2 until his 1000 units
    // are over.
    EXPECT_EQ(a.pump(), Lines{"left 2 inactive"});
    cloud->advance(999);
    EXPECT_TRUE(a.pump().empty());
    cloud->advance(1);
    // The same number without "inactive" is the final removal, and only then does the count of
    // players fall to 1.
    EXPECT_EQ(a.pump(), Lines{"left 2"});
    EXPECT_EQ(a.client.getCurrentlyJoinedRoom().getPlayerCount(), 1);
}

TEST_F(CloudRoomsTest, NoTimeToLiveMeansADroppedPlayerLeavesForGood) {
    RoomOptions options = twoPlayers();
    // With 0 there is no inactive stage, so ana hears one final "left 2" straight after the drop.
    options.playerTtl = 0;
    a.client.opCreateRoom("r", options);
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    a.pump();
    cloud->dropConnection(b.id());
    EXPECT_EQ(a.pump(), Lines{"left 2"});
}

TEST_F(CloudRoomsTest, RoomsOfOtherApplicationsAreApart) {
    // The same application id as the other peers but another version, "2.0" against "1.0". Rooms
    // are kept apart by both, so the name "r" can be used once in each.
    Peer other(cloud, "oto", "app", "2.0");
    other.connectNow();
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    other.client.opJoinRoom("r");
    EXPECT_EQ(other.pump(), Lines{"joinRoom 32758 game does not exist"});
    other.client.opCreateRoom("r", twoPlayers());
    EXPECT_EQ(other.pump().front(), "create 0 nr 1");
}

TEST_F(CloudRoomsTest, ForcedResultsReplaceTheOperationOnceForTheGivenPeer) {
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    // Meant for bob alone, so cid's join in between must neither fail nor use up the forced
    // result.
    cloud->forceNextResult(Cloud::Operation::JoinRoom, -1, "unknown actor 7", b.id());
    c.client.opJoinRoom("r");
    EXPECT_EQ(c.pump().front(), "joinRoom 0 nr 2") << "another peer is not affected";
    c.client.opLeaveRoom();
    c.pump();
    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump(), Lines{"joinRoom -1 unknown actor 7"});
    // The refusal came without running the join: cid has left, and ana is the one actor in the
    // room.
    EXPECT_EQ(cloud->findRoom("r")->actors.size(), 1u);

    a.pump();
    // No peer is named this time, so the next leave of whoever asks gets this result.
    cloud->forceNextResult(Cloud::Operation::LeaveRoom, 32752, "leave failed");
    a.client.opLeaveRoom();
    EXPECT_EQ(a.pump(), Lines{"leave 32752 leave failed"});
    // A failed leave changes nothing on either side: the client stays in the room and the cloud
    // still lists it there.
    EXPECT_TRUE(a.client.getIsInGameRoom());
    EXPECT_EQ(cloud->roomOf(a.id()), "r");
}

TEST_F(CloudRoomsTest, MakeLeaveTakesAPeerOutForGood) {
    a.client.opCreateRoom("r", twoPlayers());
    a.pump();
    b.client.opJoinRoom("r");
    b.pump();
    a.pump();
    cloud->makeLeave(b.id());
    // Final at once, although playerTtl is -1: being made to leave is not the same as a dropped
    // connection, which would give "left 2 inactive".
    EXPECT_EQ(a.pump(), Lines{"left 2"});
    // Bob gets the answer of a leave he never asked for, so his client goes through its normal
    // path out of the room.
    EXPECT_EQ(b.pump(), Lines{"leave 0"});
    EXPECT_EQ(cloud->roomOf(b.id()), "");
}

TEST_F(CloudRoomsTest, CallbacksCausedInsideServiceWaitForTheNextService) {
    struct Chained : torvi_test::RecordingListener {
        realtime::Client* client = nullptr;
        // Records the line first, then asks to leave from inside the callback, while service is
        // still handing out the create result.
        void createRoomReturn(int nr, const Hashtable& r, const Hashtable& p, int code, const std::string& m) override {
            RecordingListener::createRoomReturn(nr, r, p, code, m);
            client->opLeaveRoom();
        }
    } listener;
    realtime::Client client(listener, "app", "1.0", 1, false, 0, cloud);
    // Set after construction because client and listener need each other. It must be done before
    // the service call that delivers the create result, where the pointer is used.
    listener.client = &client;
    client.connect();
    client.service();
    client.opCreateRoom("r", twoPlayers());
    client.service();
    // The join was already waiting and is still delivered, but the answer to the leave is held
    // back although it was asked for during this call. The line ends in a blank because this
    // client was given no name.
    EXPECT_EQ(listener.take(), (Lines{"connect 0", "create 0 nr 1", "joined 1 [1] "}));
    client.service();
    EXPECT_EQ(listener.take(), Lines{"leave 0"});
}

}  // namespace

namespace {

// The cloud places peers in a room by itself: the first id becomes the creator, the others
// joiners, and each hears the callbacks it would get from asking.
TEST(CloudSeatTest, SeatsConnectedPeersAsCreatorAndJoinersWithoutMatchmaking) {
    auto cloud = std::make_shared<Cloud>();
    Peer a(cloud, "ana"), b(cloud, "bob"), lejos(cloud, "lia");
    a.connectNow();
    b.connectNow();
    RoomOptions options;
    options.maxPlayers = 2;
    // A closed room refuses a join by name, but it must not hinder seating.
    options.isOpen = false;
    options.playerTtl = -1;
    // Seating is all or nothing: lia never connected, so ana is not seated either and no room is
    // left behind.
    EXPECT_FALSE(cloud->seat("r", options, {a.id(), lejos.id()}, {"ana", "lia"})) << "not connected";
    EXPECT_TRUE(cloud->roomNames().empty());
    ASSERT_TRUE(cloud->seat("r", options, {a.id(), b.id()}, {"ana", "bob"}));
    EXPECT_EQ(a.pump(), (Lines{"create 0 nr 1", "joined 1 [1] ana", "joined 2 [1,2] bob"}));
    EXPECT_EQ(b.pump(), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] bob"}));
    EXPECT_TRUE(b.client.getIsInGameRoom());
    EXPECT_FALSE(cloud->findRoom("r")->isOpen);
    // Seating goes past the request log, so a test can still tell what the clients asked for
    // themselves.
    EXPECT_TRUE(cloud->requests().size() == 2u) << "only the two connects are logged";
    EXPECT_FALSE(cloud->seat("r2", options, {a.id()}, {"ana"})) << "already in a room";
}

}  // namespace
