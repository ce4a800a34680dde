/*
 * Checks how the cloud routes raised events, caches them for later joiners and handles players who
 * drop out and return. Ana creates a two-player room as actor 1 and Bob, once he joins, is actor
 * 2; these numbers appear in the expected lines. A request takes effect in the cloud when it is
 * made, while its results reach a client only when that client is pumped. Tests therefore read the
 * room's cache directly after a call but pump before comparing what players heard.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "support/RecordingListener.h"

namespace {

using realtime::Cloud;
using realtime::EventCaching;
using realtime::Hashtable;
using realtime::Payload;
using realtime::RaiseEventOptions;
using realtime::ReceiverGroup;
using torvi_test::Peer;
using Lines = std::vector<std::string>;

// Default options apart from the caching mode, so a call using it still goes to the default
// receivers.
RaiseEventOptions caching(EventCaching how) {
    RaiseEventOptions options;
    options.eventCaching = how;
    return options;
}

class CloudEventsTest : public ::testing::Test {
protected:
    // Declared before the peers because their initializers use it, and members are initialized in
    // declaration order.
    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
    Peer a{cloud, "ana"}, b{cloud, "bob"};

    // Leaves Bob connected but outside the room, so that a test can raise events before he
    // arrives.
    void SetUp() override {
        a.connectNow();
        b.connectNow();
        realtime::RoomOptions options;
        // Two places only, so Ana and Bob fill the room; the tests about closed and full rooms
        // rely on this.
        options.maxPlayers = 2;
        options.playerTtl = -1;
        options.emptyRoomTtl = 5000;
        a.client.opCreateRoom("r", options);
        a.pump();
    }
    // Bob is pumped for his own join result, then Ana for the notice about him. Both peers then
    // start with nothing pending, and later pumps show only what the test causes.
    void bJoins() {
        b.client.opJoinRoom("r");
        b.pump();
        a.pump();
    }
};

TEST_F(CloudEventsTest, EventsReachTheOthersInSendOrderWithTheirTypedContent) {
    bJoins();
    a.client.opRaiseEvent(true, Hashtable{{1, 42}, {2, "ñandú"}, {5, true}}, 4);
    a.client.opRaiseEvent(true, Hashtable{}, 7);
    a.client.opRaiseEvent(true, Hashtable{}, 3);
    EXPECT_TRUE(a.pump().empty()) << "the sender is not among the others";
    // The codes 4, 7, 3 are in neither rising nor falling order, so the comparison shows send
    // order and no sorting.
    EXPECT_EQ(b.pump(), (Lines{"event 4 from 1", "event 7 from 1", "event 3 from 1"}));
    const Hashtable& content = b.listener.contents[0].table();
    EXPECT_EQ(content.getInt(1), 42);
    EXPECT_EQ(content.getString(2), "ñandú");
    EXPECT_EQ(content.getBool(5), true);
    EXPECT_FALSE(content.getString(1)) << "a typed read of another kind gives nothing";
}

TEST_F(CloudEventsTest, ReceiverGroupsAndTargets) {
    bJoins();
    RaiseEventOptions all;
    all.receiverGroup = ReceiverGroup::All;
    // Bob raises the events here, as actor 2. The group All includes him, so this one appears in
    // both lists.
    b.client.opRaiseEvent(true, Hashtable{}, 1, all);
    RaiseEventOptions master;
    master.receiverGroup = ReceiverGroup::MasterClient;
    b.client.opRaiseEvent(true, Hashtable{}, 2, master);
    RaiseEventOptions toSelf;
    // Naming himself as target delivers the event to the sender, which the default receivers would
    // not do.
    toSelf.targetPlayers = {2};
    b.client.opRaiseEvent(true, Hashtable{}, 3, toSelf);
    EXPECT_EQ(a.pump(), (Lines{"event 1 from 2", "event 2 from 2"}));
    EXPECT_EQ(b.pump(), (Lines{"event 1 from 2", "event 3 from 2"}));
}

TEST_F(CloudEventsTest, CachedEventsReachALaterJoinerAfterTheJoinInArrivalOrder) {
    a.client.opRaiseEvent(true, Hashtable{}, 3, caching(EventCaching::AddToRoomCache));
    a.client.opRaiseEvent(true, Hashtable{{4, "perro"}, {8, 250}}, 4, caching(EventCaching::AddToRoomCache));
    a.client.opRaiseEvent(true, Hashtable{}, 7);  // not cached: lost for the later joiner
    a.client.opRaiseEvent(true, Hashtable{{6, true}}, 5, caching(EventCaching::AddToRoomCache));
    // Three of the four events were cached; code 7 was not.
    ASSERT_EQ(cloud->findRoom("r")->cache.size(), 3u);

    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump(),
              (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] bob", "event 3 from 1", "event 4 from 1", "event 5 from 1"}));
    // The contents list counts events only, not the two join lines, so index 1 is the second
    // event, code 4.
    EXPECT_EQ(b.listener.contents[1].table().getString(4), "perro");
}

TEST_F(CloudEventsTest, ARoomCachesNoMoreThanTheServicesLimit) {
    // A member alone in its room could otherwise make the service keep any number of events.
    bJoins();
    // Five more than fit, so that the limit is really passed.
    const std::size_t raised = Cloud::MAX_CACHED_EVENTS + 5;
    for (std::size_t i = 0; i < raised; ++i) {
        a.client.opRaiseEvent(true, Hashtable{{8, static_cast<int>(i)}}, 4, caching(EventCaching::AddToRoomCache));
    }
    EXPECT_EQ(cloud->findRoom("r")->cache.size(), Cloud::MAX_CACHED_EVENTS);
    EXPECT_EQ(b.pump().size(), raised) << "the members in the room get every one";
    // Numbering starts at 0, so the last event kept carries the limit minus 1. Once the cache is
    // full, new events are turned away and old ones stay.
    EXPECT_EQ(cloud->findRoom("r")->cache.back().content.table().getInt(8),
              static_cast<int>(Cloud::MAX_CACHED_EVENTS) - 1)
        << "the first ones are kept";
}

TEST_F(CloudEventsTest, RemovalByCodeClearsEverySenderAndDeliversNothing) {
    bJoins();
    a.client.opRaiseEvent(true, Hashtable{{4, "a1"}}, 4, caching(EventCaching::AddToRoomCache));
    b.client.opRaiseEvent(true, Hashtable{{4, "b1"}}, 4, caching(EventCaching::AddToRoomCache));
    b.client.opRaiseEvent(true, Hashtable{}, 3, caching(EventCaching::AddToRoomCache));
    // Both pumps drain the three live events. Otherwise the emptiness checked below would say
    // nothing about the removal.
    a.pump();
    b.pump();

    // Bob names no sender and gives an empty table, so nothing narrows the removal beyond the
    // code: Ana's event goes as well as his own. Code 3 stays.
    b.client.opRaiseEvent(true, Hashtable{}, 4, caching(EventCaching::RemoveFromRoomCache));
    EXPECT_TRUE(a.pump().empty());
    EXPECT_TRUE(b.pump().empty());
    const auto& cache = cloud->findRoom("r")->cache;
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].code, 3);
}

TEST_F(CloudEventsTest, RemovalCanBeNarrowedBySenderAndContent) {
    bJoins();
    a.client.opRaiseEvent(true, Hashtable{{1, "x"}}, 4, caching(EventCaching::AddToRoomCache));
    a.client.opRaiseEvent(true, Hashtable{{1, "y"}}, 4, caching(EventCaching::AddToRoomCache));
    b.client.opRaiseEvent(true, Hashtable{{1, "x"}}, 4, caching(EventCaching::AddToRoomCache));
    RaiseEventOptions ofAna = caching(EventCaching::RemoveFromRoomCache);
    // With a removal, the targets select whose events go, not who receives something.
    ofAna.targetPlayers = {1};
    // Of the three cached events only the first matches on both counts. The second is Ana's but
    // holds "y", and the third holds "x" but is Bob's, so these two remain in their old order.
    b.client.opRaiseEvent(true, Hashtable{{1, "x"}}, 4, ofAna);
    const auto& cache = cloud->findRoom("r")->cache;
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache[0].content.table().getString(1), "y");
    EXPECT_EQ(cache[1].sender, 2);
}

TEST_F(CloudEventsTest, ALeaverForGoodTakesItsCachedEventsAlong) {
    bJoins();
    b.client.opRaiseEvent(true, Hashtable{}, 3, caching(EventCaching::AddToRoomCache));
    a.client.opRaiseEvent(true, Hashtable{}, 5, caching(EventCaching::AddToRoomCache));
    // An explicit leave removes the player despite the setting that keeps dropped players, and the
    // cache is already reduced before anyone is pumped.
    b.client.opLeaveRoom();
    const auto& cache = cloud->findRoom("r")->cache;
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].sender, 1);
}

TEST_F(CloudEventsTest, UnknownCachingIsRefusedByTheClient) {
    bJoins();
    RaiseEventOptions odd;
    // The cast forces a mode the client does not accept. The call returns false and Bob receives
    // nothing.
    odd.eventCaching = static_cast<EventCaching>(5);
    EXPECT_FALSE(a.client.opRaiseEvent(true, Hashtable{}, 1, odd));
    EXPECT_TRUE(b.pump().empty());
}

TEST_F(CloudEventsTest, DroppedPlayerGetsNothingLiveAndRejoinsUnderItsNumber) {
    bJoins();
    // Unlike a leave, a drop keeps Bob as an inactive member, which is what lets him return below.
    cloud->dropConnection(b.id());
    EXPECT_EQ(a.pump(), Lines{"left 2 inactive"});
    EXPECT_EQ(b.pump(), Lines{"connectionError 1040"});
    EXPECT_EQ(b.client.getState(), realtime::ClientState::Disconnected);
    EXPECT_FALSE(b.client.getIsInGameRoom());

    a.client.getCurrentlyJoinedRoom().setIsOpen(false);
    // Raised while Bob is away and not cached, so it is missing from what he gets on return; the
    // cached event after it does arrive.
    a.client.opRaiseEvent(true, Hashtable{}, 7);
    a.client.opRaiseEvent(true, Hashtable{{4, "gato"}}, 4, caching(EventCaching::AddToRoomCache));
    // The room is closed and holds two members; still the dropped one comes back.
    b.connectNow();
    // A plain join by the same player name is enough; Bob gets his old number 2 and no third
    // member is created.
    b.client.opJoinRoom("r");
    EXPECT_EQ(b.pump(), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] bob", "event 4 from 1"}));
    EXPECT_EQ(a.pump(), Lines{"joined 2 [1,2] bob"});
    EXPECT_FALSE(a.client.getCurrentlyJoinedRoom().getPlayers()[1].getIsInactive());
    const auto* room = cloud->findRoom("r");
    ASSERT_EQ(room->actors.size(), 2u);
    EXPECT_TRUE(room->actors[1].active);
    EXPECT_EQ(cloud->actorNumberOf(b.id()), 2);
}

TEST_F(CloudEventsTest, ARejoinWithoutAnInactivePlayerIsAnUnknownActor) {
    // The second argument asks for a rejoin. Bob has not been in this room, so he is refused even
    // though a place is free.
    b.client.opJoinRoom("r", true);
    EXPECT_EQ(b.pump(), Lines{"joinRoom -1 unknown actor bob"});
}

// The same player on a new connection while its old member still counts as active (the old
// connection has not been seen to break): a join by name is told "unknown actor" and nothing
// happens in the room; once the old member is inactive the same join gives its number back.
TEST_F(CloudEventsTest, AJoinByNameWhileTheOldMemberIsActiveIsAnUnknownActorUntilItGoesInactive) {
    bJoins();
    // Same player name but a connection of its own, so the cloud has two ids for one name.
    Peer otraVez{cloud, "bob"};
    otraVez.connectNow();
    otraVez.client.opJoinRoom("r");
    EXPECT_EQ(otraVez.pump(), Lines{"joinRoom -1 unknown actor bob"});
    EXPECT_TRUE(a.pump().empty());
    EXPECT_EQ(cloud->findRoom("r")->actors.size(), 2u);

    // Dropping the old connection turns its member inactive, and the next attempt can then take
    // that member over.
    cloud->dropConnection(b.id());
    EXPECT_EQ(a.pump(), Lines{"left 2 inactive"});
    otraVez.client.opJoinRoom("r");
    EXPECT_EQ(otraVez.pump(), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] bob"}));
    // The number now belongs to the new connection's id.
    EXPECT_EQ(cloud->actorNumberOf(otraVez.id()), 2);

    // A new player of another name still finds the room full.
    Peer tercero{cloud, "eva"};
    // The two members already fill the room's two places, and a name unknown to the room has no
    // member to resume.
    tercero.connectNow();
    tercero.client.opJoinRoom("r");
    EXPECT_EQ(tercero.pump(), Lines{"joinRoom 32765 game full"});
}

TEST_F(CloudEventsTest, DropLosesWhatTheClientHadNotYetReceived) {
    bJoins();
    a.client.opRaiseEvent(true, Hashtable{}, 4);
    // The event was raised before the drop but Bob had not been pumped, so it is discarded and he
    // sees only the connection error.
    cloud->dropConnection(b.id());
    EXPECT_EQ(b.pump(), Lines{"connectionError 1040"});
}

TEST_F(CloudEventsTest, InjectedEventsMayCarryContentThatIsNoTable) {
    bJoins();
    // Injection bypasses the sender's client, which takes a table in the calls above. The
    // arguments give the receiving connection, sender number 1 and code 4, as the expected line
    // shows.
    cloud->injectEvent(b.id(), 1, 4, Payload::ofValue(engine::Value(17)));
    EXPECT_EQ(b.pump(), Lines{"event 4 from 1"});
    const Payload& content = b.listener.contents.back();
    EXPECT_FALSE(content.isTable());
    // Reading such content as a table gives an empty table and does not fail, so a handler may
    // look up keys without checking first.
    EXPECT_TRUE(content.table().empty());
    EXPECT_EQ(content.value().asInt(), 17);
}

TEST_F(CloudEventsTest, EveryRequestIsLoggedWithItsOptions) {
    bJoins();
    a.client.opRaiseEvent(true, Hashtable{{6, false}}, 5, caching(EventCaching::AddToRoomCache));
    // With an id the log is narrowed to one connection; the call without one, further down, looks
    // across both peers.
    auto raises = cloud->requestsOf<realtime::protocol::RaiseEvent>(a.id());
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0].code, 5);
    EXPECT_EQ(raises[0].options.eventCaching, EventCaching::AddToRoomCache);
    EXPECT_EQ(raises[0].content.table().getBool(6), false);
    auto creates = cloud->requestsOf<realtime::protocol::CreateRoom>();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].playerName, "ana");
}

}  // namespace
