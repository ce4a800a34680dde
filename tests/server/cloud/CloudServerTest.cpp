// The real-time service served over TCP, in process: clients on socket transports meet in rooms
// with the cloud's own rules, a connection that sends garbage is dropped without harm to the
// others, and the cloud's clock follows real time.
#include <gtest/gtest.h>

#include <thread>

#include "Meeting.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/Wire.h"
#include "server/cloud/CloudServer.h"
#include "support/RawSocket.h"

namespace {

using namespace realtime;
using torvi_test::Meeting;
using torvi_test::Peer;
using torvi_test::RawConnection;
using Lines = std::vector<std::string>;

// Four bytes, highest first, as lengths stand on the wire: u32(30) is 00 00 00 1e.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The encoding has its length in front, so several requests can be joined into one write, as
// badClientIn does.
std::string request(const protocol::Request& r) {
    return *wire::encode(r);
}

class CloudServerTest : public ::testing::Test {
protected:
    // A derived fixture must hand its options over here, because the server is built and bound
    // before the derived constructor's body runs.
    explicit CloudServerTest(cloudserver::Options options = quiet())
        : server(std::move(options)), meeting(boundMeeting()) {}

    std::unique_ptr<Meeting> boundMeeting() {
        // Binding comes first, since address() is what the clients connect to. There is no server
        // thread: requests are served only when the meeting runs this lambda or a test calls
        // runOnce itself.
        server.bind();
        return std::make_unique<Meeting>(server.address(), [this] { server.runOnce(0); });
    }

    static cloudserver::Options quiet() {
        cloudserver::Options options;
        options.log = [](const std::string&) {};
        return options;
    }

    // ana in a room "sala" of her own, leo joined to it by matchmaking.
    void seatAnaAndLeo() {
        meeting->connect(ana);
        meeting->connect(leo);
        ASSERT_TRUE(ana.client.opCreateRoom("sala", Meeting::roomOptions()));
        EXPECT_EQ(meeting->hear(ana, 2), (Lines{"create 0 nr 1", "joined 1 [1] ana"}));
        // Matches because roomOptions() gives the room a "tipo" of 1 by default.
        ASSERT_TRUE(leo.client.opJoinRandomRoom(Hashtable{{std::string("tipo"), engine::Value(1)}}, 2));
        EXPECT_EQ(meeting->hear(leo, 2), (Lines{"joinRandom 0 nr 2", "joined 2 [1,2] leo"}));
        // Ana's notice of the join is taken here; left unread, it would be the first line of her
        // next hear in the test.
        EXPECT_EQ(meeting->hear(ana, 1), Lines{"joined 2 [1,2] leo"});
    }

    // A client that speaks the encoding by hand: connected, and in the room as "bad".
    RawConnection badClientIn(const std::string& room) {
        RawConnection raw = RawConnection::to(server.port());
        raw.write(request(protocol::Connect{"app", "1.0", ""}) + request(protocol::JoinRoom{room, false, 0, "bad"}));
        // Its connect result, its join result and its join event.
        // The service runs on this thread, only while the meeting settles: keep it running while
        // waiting, so that a loaded machine only makes the wait longer.
        for (int i = 0; i < 3; ++i) {
            // Up to 400 rounds of 5 ms, so about 2 s for each message. The wait must happen here
            // and not in readFrame, which holds the only thread that could serve.
            for (int tries = 0; tries < 400 && !raw.readable(0); ++tries) {
                meeting->settle(std::chrono::milliseconds(5));
            }
            auto body = raw.readFrame(2000);
            // ASSERT_TRUE cannot be used in a function that returns a value, so the break is what
            // keeps an empty body from being read.
            EXPECT_TRUE(body);
            if (!body) break;
            EXPECT_TRUE(wire::decodeMessage(*body).value) << "the service sends only what decodes";
        }
        return raw;
    }

    // The order of these members matters: the server is made and bound before the meeting, and the
    // meeting before the two references into it. Destruction runs the other way, so the clients go
    // before the server.
    cloudserver::CloudServer server;
    std::unique_ptr<Meeting> meeting;
    Peer& ana = meeting->client("ana");
    Peer& leo = meeting->client("leo");
};

TEST_F(CloudServerTest, TwoClientsMeetExchangeEventsAndLeave) {
    seatAnaAndLeo();
    EXPECT_EQ(leo.client.getCurrentlyJoinedRoom().getPlayerCount(), 2);

    RaiseEventOptions cached;
    cached.eventCaching = EventCaching::AddToRoomCache;
    Hashtable move{{4, engine::Value("casas")}, {8, engine::Value(120)}, {5, engine::Value(true)}};
    ASSERT_TRUE(ana.client.opRaiseEvent(true, Payload(move), 4, cached));
    EXPECT_EQ(meeting->hear(leo, 1), Lines{"event 4 from 1"});
    EXPECT_EQ(leo.listener.contents.back().table(), move);
    ASSERT_EQ(server.cloud().findRoom("sala")->cache.size(), 1u);

    ana.client.getCurrentlyJoinedRoom().addCustomProperty("names", engine::Value("ana;leo"));
    ana.client.getCurrentlyJoinedRoom().setIsOpen(false);
    // The changes add no line to leo's record, as his next hear shows, so the wait is by time and
    // not by count.
    meeting->settle();
    EXPECT_EQ(leo.client.getCurrentlyJoinedRoom().getCustomProperties().getString("names"), "ana;leo");
    EXPECT_FALSE(leo.client.getCurrentlyJoinedRoom().getIsOpen());

    ASSERT_TRUE(leo.client.opLeaveRoom());
    EXPECT_EQ(meeting->hear(leo, 1), Lines{"leave 0"});
    EXPECT_EQ(meeting->hear(ana, 1), Lines{"left 2"});
    EXPECT_TRUE(leo.client.getIsInLobby());
}

TEST_F(CloudServerTest, TheServiceKeepsNoCopyOfTheRequestsItHasServed) {
    // A service that runs for days must not hold on to every request it was sent.
    seatAnaAndLeo();
    const std::string big(60000, 'x');
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(ana.client.opRaiseEvent(true, Payload(Hashtable{{4, engine::Value(big)}}), 4, RaiseEventOptions()));
    }
    // Hearing all 20 first proves that they were served; without that, an empty request list would
    // say nothing.
    EXPECT_EQ(meeting->hear(leo, 20).size(), 20u);
    EXPECT_TRUE(server.cloud().requests().empty());
}

TEST_F(CloudServerTest, ABrokenLinkLeavesThePlayerInactiveAndItComesBackUnderItsNumber) {
    seatAnaAndLeo();
    // Cuts the link with no leave request, so ana is told that player 2 is inactive, not simply
    // that he left as after opLeaveRoom.
    meeting->transportOf(leo)->breakConnection(leo.id());
    EXPECT_EQ(meeting->hear(leo, 1), Lines{"connectionError 1040"});
    EXPECT_EQ(meeting->hear(ana, 1), Lines{"left 2 inactive"});

    // What ana caches while leo is away reaches leo when it is back.
    RaiseEventOptions cached;
    cached.eventCaching = EventCaching::AddToRoomCache;
    ASSERT_TRUE(ana.client.opRaiseEvent(true, Payload(Hashtable{}), 3, cached));
    meeting->connect(leo);
    // Leo gets number 2 again, not 3, because roomOptions() sets the longest playerTtl and the
    // room kept his place. The cached event follows his own join.
    ASSERT_TRUE(leo.client.opJoinRoom("sala"));
    EXPECT_EQ(meeting->hear(leo, 3), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] leo", "event 3 from 1"}));
    EXPECT_EQ(meeting->hear(ana, 1), Lines{"joined 2 [1,2] leo"});
}

TEST_F(CloudServerTest, AConnectionThatSendsGarbageIsDroppedAndTheOthersGoOn) {
    meeting->connect(ana);
    meeting->connect(leo);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Frames written by hand: a length, then a kind byte and its fields. The first announces 30
    // bytes but brings 1 + 4 + 2 = 7. In the last, the four characters "GET " are read as a
    // length, 0x47455420, about 1.2 thousand million.
    const Case cases[] = {
        {"a frame cut short, then the end", u32(30) + "\x03" + u32(4) + "sa"},
        {"an oversized frame", u32(static_cast<std::uint32_t>(wire::MAX_BODY + 1))},
        {"an empty frame", u32(0)},
        {"a message where a request belongs", *wire::encode(protocol::Message(protocol::Disconnected{}))},
        {"an unknown kind", u32(1) + "\x2a"},
        {"a bool of 9", u32(2) + "\x06\x09"},
        {"a count beyond the frame", u32(5) + "\x0a" + u32(0x7fffffff)},
        {"an event caching of 5", u32(24) + "\x07\x01" + u32(4) + std::string("\x00", 1) + u32(0) + u32(0) + "\x05" +
                                      u32(0) + std::string("\x00", 1) + u32(0)},
        {"bytes after the end", u32(3) + "\x06\x01!"},
        {"not the protocol at all", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a new name, since the room before lives on for its emptyRoomTtl after
        // ana leaves it, and the expected numbers 1 and 2 hold only in a new room.
        const std::string room = "sala-" + std::to_string(++round);
        ASSERT_TRUE(ana.client.opCreateRoom(room, Meeting::roomOptions()));
        EXPECT_EQ(meeting->hear(ana, 2), (Lines{"create 0 nr 1", "joined 1 [1] ana"}));
        RawConnection raw = badClientIn(room);
        EXPECT_EQ(meeting->hear(ana, 1), Lines{"joined 2 [1,2] bad"});

        ASSERT_TRUE(raw.write(c.bytes));
        // These bytes are the start of a longer frame, for which the service would go on waiting,
        // so only the close ends it. The case is picked by the words of its name, which must keep
        // "cut short".
        if (std::string(c.what).find("cut short") != std::string::npos) raw.close();
        EXPECT_EQ(meeting->hear(ana, 1), Lines{"left 2 inactive"});
        if (raw.valid()) {
            EXPECT_TRUE(raw.closedByPeer());
        }
        // The two left are ana and leo; leo is in none of these rooms, but his link must survive
        // too.
        EXPECT_EQ(server.connectionCount(), 2u);
        ASSERT_TRUE(ana.client.opLeaveRoom());
        EXPECT_EQ(meeting->hear(ana, 1), Lines{"leave 0"});
    }
    // The service still serves whoever speaks properly.
    ASSERT_TRUE(ana.client.opCreateRoom("final", Meeting::roomOptions()));
    meeting->hear(ana, 2);
    ASSERT_TRUE(leo.client.opJoinRoom("final"));
    EXPECT_EQ(meeting->hear(leo, 2), (Lines{"joinRoom 0 nr 2", "joined 2 [1,2] leo"}));
}

TEST_F(CloudServerTest, TheCloudsClockFollowsRealTime) {
    meeting->connect(ana);
    RoomOptions shortLived = Meeting::roomOptions();
    shortLived.emptyRoomTtl = 100;
    ASSERT_TRUE(ana.client.opCreateRoom("pronto", shortLived));
    meeting->hear(ana, 2);
    ASSERT_TRUE(ana.client.opLeaveRoom());
    meeting->hear(ana, 1);
    std::int64_t left = server.cloud().now();
    ASSERT_NE(server.cloud().findRoom("pronto"), nullptr) << "an empty room lives on for its time";
    // Longer than the room's 100 ms, so its time is over at the next round.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Nothing is served during the sleep, as the server shares this thread; this round lets it
    // catch up and drop the room.
    server.runOnce(0);
    EXPECT_GE(server.cloud().now() - left, 150);
    // The wide upper bound allows for a slow machine but still catches a wrong unit: 150 ms
    // counted in microseconds would be 150000.
    EXPECT_LT(server.cloud().now() - left, 5000);
    EXPECT_EQ(server.cloud().findRoom("pronto"), nullptr);
}

class CloudServerLimitTest : public CloudServerTest {
protected:
    // oneConnection() is static because it is called before the base, and so the object, is
    // constructed.
    CloudServerLimitTest() : CloudServerTest(oneConnection()) {}
    static cloudserver::Options oneConnection() {
        cloudserver::Options options = quiet();
        options.maxConnections = 1;
        return options;
    }
};

TEST_F(CloudServerLimitTest, ConnectionsBeyondTheLimitAreClosed) {
    meeting->connect(ana);
    RawConnection extra = RawConnection::to(server.port());
    ASSERT_TRUE(extra.valid());
    // The system completes a TCP connection before the server accepts it, so extra is valid at
    // first; it is closed only once these rounds let the server run.
    meeting->settle();
    EXPECT_TRUE(extra.closedByPeer());
    EXPECT_EQ(server.connectionCount(), 1u);
}

}  // namespace
