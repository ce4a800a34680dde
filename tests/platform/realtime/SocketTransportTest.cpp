// The client's end of the link to torvi-cloud, against a service played by the test over a raw
// socket: what it writes, what it makes of good answers, and that garbage, a closed link or no
// service at all end the session with a connection error instead of anything worse.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/realtime/Client.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/SocketTransport.h"
#include "platform/realtime/Wire.h"
#include "support/LogCapture.h"
#include "support/RawSocket.h"
#include "support/RecordingListener.h"

namespace {

using namespace realtime;
using torvi_test::Peer;
using torvi_test::RawConnection;
using torvi_test::RawListener;
using Lines = std::vector<std::string>;

std::string frame(const protocol::Message& message) {
    // The encoder returns nothing for a message over the size limit; the messages in these tests
    // are far below it, so the result is read unchecked.
    return *wire::encode(message);
}

std::string u32(std::uint32_t v) {
    // Highest byte first, as in the header of a frame: 20 becomes 00 00 00 14.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Services the peer until it has heard `count` callbacks, for at most 5 s.
Lines pumpFor(Peer& peer, std::size_t count) {
    Lines heard;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // On timeout the lines heard so far are returned, so the caller's comparison fails and shows
    // them instead of hanging.
    while (heard.size() < count && std::chrono::steady_clock::now() < deadline) {
        // Keeps everything one pump brings, even beyond count, so an unexpected extra callback
        // shows up in the comparison.
        for (auto& line : peer.pump()) heard.push_back(line);
        if (heard.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return heard;
}

class SocketTransportTest : public ::testing::Test {
protected:
    // The peer connects; the test's service accepts and reads the Connect.
    RawConnection connectPeer() {
        // EXPECT is used here because the ASSERT macros return without a value, which does not
        // compile in a function returning a connection.
        EXPECT_TRUE(peer.client.connect());
        RawConnection accepted = service.accept();
        EXPECT_TRUE(accepted.valid());
        peer.pump();  // the connect completes and the request goes out
        auto body = accepted.readFrame();
        EXPECT_TRUE(body);
        if (body) {
            auto request = wire::decodeRequest(*body);
            EXPECT_TRUE(request.value) << request.error;
            if (request.value) {
                EXPECT_EQ(*request.value, protocol::Request(protocol::Connect{"app", "1.0", ""}));
            }
        }
        return accepted;
    }

    // Completes the handshake: the service answers the Connect with code 0, and the client is in
    // the lobby once the callback has been heard.
    RawConnection connected() {
        RawConnection accepted = connectPeer();
        accepted.write(frame(protocol::ConnectResult{0, "", "eu", "default"}));
        EXPECT_EQ(pumpFor(peer, 1), Lines{"connect 0"});
        return accepted;
    }

    // The order of these three matters: the transport needs the endpoint of a listener that
    // already exists, and the peer needs the transport.
    RawListener service;
    std::shared_ptr<SocketTransport> transport = std::make_shared<SocketTransport>(service.endpoint());
    Peer peer{transport, "ana"};
};

TEST_F(SocketTransportTest, RequestsGoOutEncodedAndAnswersComeBackInsideService) {
    RawConnection link = connected();
    EXPECT_TRUE(peer.client.getIsInLobby());

    ASSERT_TRUE(peer.client.opJoinRoom("sala"));
    peer.pump();
    auto body = link.readFrame();
    ASSERT_TRUE(body);
    // The name "ana" is not an argument of opJoinRoom; the client adds its own player name to the
    // request.
    EXPECT_EQ(*wire::decodeRequest(*body).value, protocol::Request(protocol::JoinRoom{"sala", false, 0, "ana"}));

    protocol::RoomSnapshot room;
    room.name = "sala";
    room.maxPlayers = 2;
    room.players = {protocol::PlayerInfo{1, "leo", false}, protocol::PlayerInfo{2, "ana", false}};
    // Two messages in one write, the second cut in two: each comes out whole, in order.
    std::string bytes = frame(protocol::RoomResult{protocol::RoomOperation::Join, 0, "", 2, room}) +
                        frame(protocol::PlayerJoined{2, {1, 2}, protocol::PlayerInfo{2, "ana", false}});
    // Holds back the last 3 bytes, so the first message is complete and the second is not. Only
    // the join result may come out.
    link.write(bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(pumpFor(peer, 1), Lines{"joinRoom 0 nr 2"});
    link.write(bytes.substr(bytes.size() - 3));
    EXPECT_EQ(pumpFor(peer, 1), Lines{"joined 2 [1,2] ana"});
    // The snapshot in the result already listed ana as player 2, so the joined event must not add
    // her a second time.
    EXPECT_EQ(peer.client.getCurrentlyJoinedRoom().getPlayerCount(), 2);
}

TEST_F(SocketTransportTest, GarbageFromTheServiceEndsTheSessionAndCloses) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each text is a length header and a body. The first announces 20 bytes and brings 5; in the
    // HTTP answer the letters "HTTP" are read as the length 0x48545450, far above the limit.
    const Case cases[] = {
        {"a frame cut short, then the end", u32(20) + "\x67" + u32(1)},
        {"an oversized frame", u32(static_cast<std::uint32_t>(wire::MAX_BODY + 1)) + "xxxx"},
        {"an empty frame", u32(0)},
        {"a request where a message belongs", *wire::encode(protocol::Request(protocol::Disconnect{}))},
        {"an unknown kind", u32(1) + "\xfe"},
        {"a bool of 7", u32(6) + "\x6a" + u32(1) + "\x07"},
        {"bytes after the end", u32(2) + "\x66" + "!"},
        {"not the protocol at all", "HTTP/1.1 400 Bad Request\r\n\r\n"},
    };
    // The same peer and transport go through every case, so each round also shows that a new
    // session can start after the last one failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        torvi_test::LogCapture log;
        RawConnection link = connected();
        // A good message before the garbage is still delivered, then the session ends.
        link.write(frame(protocol::RoomFlagsChanged{true, true}) + frame(protocol::PlayerLeft{3, false}) + c.bytes);
        // Without the close the client would keep waiting for the 15 missing bytes, which is
        // correct for a frame that is merely slow.
        if (std::string(c.what).find("cut short") != std::string::npos) link.close();
        // The flags message makes no line of its own, so two lines are all that is expected.
        EXPECT_EQ(pumpFor(peer, 2), (Lines{"left 3", "connectionError 1040"}));
        EXPECT_EQ(peer.client.getState(), ClientState::Disconnected);
        EXPECT_FALSE(transport->hasConnection(peer.id()));
        // In the case cut short the test has closed this end itself, so there is nothing left to
        // observe on it.
        if (link.valid()) {
            EXPECT_TRUE(link.closedByPeer()) << "the client closed its end";
        }
        EXPECT_TRUE(log.contains("the link is dropped") || log.contains("closed")) << log.joined();
    }
}

TEST_F(SocketTransportTest, ALinkThatBreaksEndsOnlyALiveSession) {
    RawConnection first = connected();
    first.close();
    // Nobody asked for a disconnect, so the lost link is reported as an error.
    EXPECT_EQ(pumpFor(peer, 1), Lines{"connectionError 1040"});

    // The next connect makes a new connection; a service that ends the session and then closes
    // the link reports nothing more.
    RawConnection second = connected();
    peer.client.disconnect();
    peer.pump();
    auto body = second.readFrame();
    ASSERT_TRUE(body);
    // Disconnecting is a request like others: it goes out over the link, and the session ends when
    // the service's Disconnected comes back.
    EXPECT_EQ(*wire::decodeRequest(*body).value, protocol::Request(protocol::Disconnect{}));
    second.write(frame(protocol::Disconnected{}));
    EXPECT_EQ(pumpFor(peer, 1), Lines{"disconnect"});
    second.close();
    // Gives the close time to reach the client, so that the empty pump below means it was ignored
    // rather than not yet seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(peer.pump().empty());
    EXPECT_FALSE(transport->hasConnection(peer.id()));

    RawConnection third = connected();
    // Breaks the link from the client's side. The peer hears the same error as when the service
    // closes, and the service sees its connection end.
    transport->breakConnection(peer.id());
    EXPECT_EQ(pumpFor(peer, 1), Lines{"connectionError 1040"});
    EXPECT_TRUE(third.closedByPeer());
}

TEST_F(SocketTransportTest, WithoutAServiceAConnectFailsWithAConnectionError) {
    // Three different failures: a port nobody listens on, a host that cannot be resolved, and a
    // text that is no endpoint. All must look the same to the caller.
    for (const std::string& endpoint : {"127.0.0.1:" + std::to_string(torvi_test::unusedPort()),
                                        std::string("nohost.invalid:7070"), std::string("no port at all")}) {
        SCOPED_TRACE(endpoint);
        torvi_test::LogCapture log;
        Peer lonely(std::make_shared<SocketTransport>(endpoint), "ana");
        // Even a hopeless connect starts with success; the failure arrives later as a callback,
        // with 1041 where a broken session gives 1040.
        EXPECT_TRUE(lonely.client.connect());
        EXPECT_EQ(pumpFor(lonely, 1), Lines{"connectionError 1041"});
        EXPECT_EQ(lonely.client.getState(), ClientState::Disconnected);
        EXPECT_FALSE(log.lines().empty()) << "the reason is logged";
    }
}

TEST_F(SocketTransportTest, RequestsWithoutALinkAndOversizedRequestsAreNotSent) {
    // No link yet: anything but a connect is lost.
    transport->send(peer.id(), protocol::SetPlayerName{"ana"});
    // The request did not open a connection as a side effect, and it is not kept for later: the
    // first frame read in connected() is the Connect.
    EXPECT_FALSE(transport->hasConnection(peer.id()));
    EXPECT_TRUE(transport->receive(peer.id()).empty());

    RawConnection link = connected();
    torvi_test::LogCapture log;
    // The text alone is as long as a whole body may be, so with the kind and the count in front of
    // it the request is 5 bytes over.
    transport->send(peer.id(), protocol::SetPlayerName{std::string(wire::MAX_BODY, 'x')});
    transport->send(peer.id(), protocol::SetPlayerName{"leo"});
    auto body = link.readFrame();
    ASSERT_TRUE(body);
    // The next frame is the small request, so no part of the refused one was written, which would
    // have shifted every later frame.
    EXPECT_EQ(*wire::decodeRequest(*body).value, protocol::Request(protocol::SetPlayerName{"leo"}));
    EXPECT_TRUE(log.contains("is not sent")) << log.joined();
    // A request that cannot be sent costs only itself, not the link.
    EXPECT_TRUE(transport->hasConnection(peer.id()));
}

TEST(SocketTransportEndpoint, ReadsHostAndPort) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        const char* port;
    };
    // Ports run from 1 to 65535 and come back without leading zeros, "007" as "7". An IPv6 host
    // needs brackets, which are removed; without them "::1:7070" could be split in more than one
    // place and is refused.
    const Case cases[] = {
        {"127.0.0.1:7070", true, "127.0.0.1", "7070"},
        {"localhost:1", true, "localhost", "1"},
        {"[::1]:65535", true, "::1", "65535"},
        {"host:007", true, "host", "7"},
        {"host:0", false, "", ""},
        {"host:65536", false, "", ""},
        {"host:", false, "", ""},
        {":7070", false, "", ""},
        {"host", false, "", ""},
        {"host:70x", false, "", ""},
        {"::1:7070", false, "", ""},
        {"[]:7070", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string host, port;
        EXPECT_EQ(SocketTransport::parseEndpoint(c.text, host, port), c.valid) << c.text;
        // For a refused text only the result counts; what host and port then hold is left open.
        if (c.valid) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
