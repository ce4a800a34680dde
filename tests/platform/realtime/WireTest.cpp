// The encoding between the socket transport and torvi-cloud: every request and message comes
// back whole, and every body that is cut, mistyped, miscounted or too large is refused without
// reading out of bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/realtime/Wire.h"

namespace {

using namespace realtime;
using engine::Value;

// Mixes number and text keys, a negative and an empty one among them, with plain and nested
// values. The last text is built with its length because a zero byte inside it would otherwise end
// it after "a".
Hashtable richTable() {
    engine::ValueMap map{{"a", Value(1)}, {"b", Value(engine::ValueVector{Value("x"), Value(), Value(false)})}};
    return Hashtable{{1, Value(7)},
                     {2, Value("ana ñ €")},
                     {5, Value(true)},
                     {std::string("names"), Value("ana;leo")},
                     {std::string("tipo"), Value(2)},
                     {-3, Value(2.5f)},
                     {4, Value(-1e300)},
                     {std::string(""), Value(map)},
                     {8, Value(std::string("a\0b", 3))}};
}

// Neighbouring fields of one type get different values where possible, such as isVisible and
// isOpen, so that two swapped in the encoding would not compare equal.
RoomOptions richOptions() {
    RoomOptions o;
    o.isVisible = false;
    o.isOpen = true;
    o.maxPlayers = 2;
    o.customRoomProperties = Hashtable{{std::string("nombre"), Value("ana-12")}, {std::string("tipo"), Value(3)}};
    o.propsListedInLobby = {"nombre", "tipo"};
    o.playerTtl = 2147483647;
    o.emptyRoomTtl = 5000;
    o.lobbyName = "lobby";
    o.lobbyType = 1;
    o.plugins = {"p1", ""};
    o.publishUserId = true;
    return o;
}

std::vector<protocol::Request> everyRequest() {
    using namespace protocol;
    // The numbers 3, 4, 5 and 6 differ for the same reason: any two exchanged fields would show.
    // The target -1 checks that the sign is kept.
    RaiseEventOptions removal;
    removal.eventCaching = EventCaching::RemoveFromRoomCache;
    removal.targetPlayers = {2, -1};
    removal.receiverGroup = ReceiverGroup::MasterClient;
    removal.channelId = 3;
    removal.interestGroup = 4;
    removal.webFlags = 5;
    removal.cacheSliceIndex = 6;
    RaiseEventOptions cached;
    cached.eventCaching = EventCaching::AddToRoomCache;
    // Some kinds appear more than once to cover their variants: full and default options, both
    // values of a flag, and event content as a table, a single value and null.
    return {
        Connect{"1f2e3d4c-0000-4000-8000-000000000000", "1.0", "user"},
        Disconnect{},
        CreateRoom{"ana-12", richOptions(), "ana"},
        CreateRoom{"", RoomOptions{}, ""},
        JoinRandomRoom{Hashtable{{std::string("tipo"), Value(1)}}, 2, 1, "", 0, "C0 = 1", "leo"},
        JoinRoom{"sala", true, 1, "leo"},
        LeaveRoom{true},
        LeaveRoom{false},
        RaiseEvent{true, 4, Payload(richTable()), cached},
        RaiseEvent{false, 9, Payload::ofValue(Value(12)), removal},
        RaiseEvent{true, 1, Payload::ofValue(Value()), RaiseEventOptions{}},
        SetRoomProperties{Hashtable{{std::string("names"), Value("ana;leo")}}},
        SetRoomFlags{false, true},
        SetPlayerName{"leo"},
    };
}

std::vector<protocol::Message> everyMessage() {
    using namespace protocol;
    // Has one active and one inactive player, and is closed but visible, so each flag is seen with
    // both values or against its neighbour.
    RoomSnapshot room;
    room.name = "sala";
    room.properties = richTable();
    room.propsListedInLobby = {"nombre", "tipo"};
    room.isOpen = false;
    room.isVisible = true;
    room.maxPlayers = 2;
    room.players = {PlayerInfo{1, "ana", false}, PlayerInfo{2, "leo", true}};
    // Failures stand next to successes, since a failed result carries a text, a negative actor
    // number and an empty snapshot that must come back too.
    return {
        ConnectResult{0, "", "eu", "default"},
        ConnectResult{32755, "invalid authentication", "", ""},
        Disconnected{},
        ConnectionError{1040},
        RoomResult{RoomOperation::JoinRandom, 0, "", 2, room},
        RoomResult{RoomOperation::Create, 32766, "game id already exists", -1, RoomSnapshot{}},
        RoomResult{RoomOperation::Join, -1, "unknown actor leo", -1, RoomSnapshot{}},
        PlayerJoined{2, {1, 2}, PlayerInfo{2, "leo", false}},
        PlayerLeft{2, true},
        Event{2, 4, Payload(richTable())},
        Event{1, 7, Payload::ofValue(Value("not a table"))},
        LeaveResult{0, ""},
        RoomPropertiesChanged{Hashtable{{std::string("names"), Value("ana")}}},
        RoomFlagsChanged{false, false},
        PlayerRenamed{1, "ana2"},
    };
}

// The body of a frame, after checking its header.
std::string bodyOf(const std::string& frame) {
    EXPECT_GE(frame.size(), wire::HEADER_BYTES);
    std::size_t length = 0;
    // The cast to an unsigned byte matters: where char is signed, a byte from 0x80 up would be
    // extended with ones and spoil the sum. For example 00 00 01 02 gives 258.
    for (std::size_t i = 0; i < wire::HEADER_BYTES; ++i) length = (length << 8) | static_cast<std::uint8_t>(frame[i]);
    // The length counts the body only, not the header itself.
    EXPECT_EQ(length, frame.size() - wire::HEADER_BYTES);
    return frame.substr(wire::HEADER_BYTES);
}

// Writes a number as the wire has it, highest byte first, for bodies and headers put together by
// hand.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

TEST(Wire, EveryRequestAndMessageComesBackWhole) {
    for (const auto& request : everyRequest()) {
        auto frame = wire::encode(request);
        ASSERT_TRUE(frame);
        auto decoded = wire::decodeRequest(bodyOf(*frame));
        // The index tells which alternative failed, as the loop has no names to print.
        ASSERT_TRUE(decoded.value) << decoded.error << " (request " << request.index() << ")";
        EXPECT_EQ(*decoded.value, request) << "request " << request.index();
    }
    for (const auto& message : everyMessage()) {
        auto frame = wire::encode(message);
        ASSERT_TRUE(frame);
        auto decoded = wire::decodeMessage(bodyOf(*frame));
        ASSERT_TRUE(decoded.value) << decoded.error << " (message " << message.index() << ")";
        EXPECT_EQ(*decoded.value, message) << "message " << message.index();
    }
}

// The two directions share no kind byte, so a body sent the wrong way is refused at its first byte
// and not misread as something else.
TEST(Wire, ARequestIsNoMessageAndAMessageIsNoRequest) {
    for (const auto& request : everyRequest()) {
        auto decoded = wire::decodeMessage(bodyOf(*wire::encode(request)));
        EXPECT_FALSE(decoded.value);
        EXPECT_NE(decoded.error.find("unknown kind"), std::string::npos) << decoded.error;
    }
    for (const auto& message : everyMessage()) {
        EXPECT_FALSE(wire::decodeRequest(bodyOf(*wire::encode(message))).value);
    }
}

TEST(Wire, EveryCutBodyAndEveryBodyWithBytesAfterItIsRefused) {
    // A generic parameter, since the two decoders return different types.
    auto check = [](const std::string& body, auto decode) {
        // Starts with the empty body and ends one byte short of the whole, so every field is cut
        // at each of its bytes.
        for (std::size_t cut = 0; cut < body.size(); ++cut) {
            auto decoded = decode(std::string_view(body).substr(0, cut));
            EXPECT_FALSE(decoded.value) << "cut at " << cut << " of " << body.size();
            EXPECT_FALSE(decoded.error.empty());
        }
        // A single zero is enough: a decoder that stopped after the last field without looking
        // further would accept it.
        auto longer = decode(body + '\0');
        EXPECT_FALSE(longer.value);
        EXPECT_NE(longer.error.find("bytes after the end"), std::string::npos) << longer.error;
    };
    for (const auto& request : everyRequest()) check(bodyOf(*wire::encode(request)), wire::decodeRequest);
    for (const auto& message : everyMessage()) check(bodyOf(*wire::encode(message)), wire::decodeMessage);
}

TEST(Wire, MistypedAndMiscountedFieldsAreRefused) {
    const std::string leave = "\x06";                                         // LeaveRoom
    const std::string flags = "\x09";                                         // SetRoomFlags
    const std::string props = "\x08";                                         // SetRoomProperties
    const std::string raise = "\x07\x01" + u32(4);                            // RaiseEvent, reliable, code 4
    // The length is given because a literal starting with a zero byte would otherwise make an
    // empty string. Here 0 is the type of a number key, followed by the key 1.
    const std::string tableOfOne = u32(1) + std::string("\x00", 1) + u32(1);  // one entry, key 1
    struct Case {
        const char* what;
        std::string body;
        const char* reason;
    };
    // Every body is sound up to the one field named. Counts are checked against the bytes that are
    // left, so a text announcing 1000 with 3 behind it is refused for its count.
    const Case cases[] = {
        {"no kind", "", "cut short"},
        {"kind 0", std::string("\x00", 1), "unknown kind 0"},
        {"kind 11", "\x0b", "unknown kind 11"},
        {"a bool of 2", leave + "\x02", "a bool of 2"},
        {"a bool of 255", flags + "\x01\xff", "a bool of 255"},
        {"a text longer than the body", "\x0a" + u32(1000) + "abc", "a count of 1000"},
        {"a text of 4 G", "\x0a" + u32(0xffffffff), "a count of 4294967295"},
        {"a table counting more than it holds", props + u32(100000), "a count of 100000"},
        {"a key of type 2", props + u32(1) + "\x02" + u32(0) + std::string("\x00", 1), "a key of unknown type 2"},
        {"a value of type 8", props + tableOfOne + "\x08", "unknown type 8"},
        {"a repeated key",
         props + u32(2) + std::string("\x00", 1) + u32(1) + std::string("\x00", 1) + std::string("\x00", 1) + u32(1) +
             std::string("\x00", 1),
         "a repeated key"},
        {"a map with a repeated key",
         props + tableOfOne + "\x07" + u32(2) + u32(1) + "k" + std::string("\x00", 1) + u32(1) + "k" +
             std::string("\x00", 1),
         "a map with a repeated key"},
        {"content of form 2", raise + "\x02", "content of unknown form 2"},
        {"an event caching of 5",
         raise + std::string("\x00", 1) + u32(0) + u32(0) + "\x05" + u32(0) + std::string("\x00", 1) + u32(0) + u32(0) +
             u32(0),
         "an event caching of 5"},
        {"a receiver group of 3",
         raise + std::string("\x00", 1) + u32(0) + u32(0) + std::string("\x00", 1) + u32(0) + "\x03" + u32(0) + u32(0) +
             u32(0),
         "a receiver group of 3"},
        {"target players counting more than they hold",
         raise + std::string("\x00", 1) + u32(0) + u32(0) + std::string("\x00", 1) + u32(3) + u32(1), "a count of 3"},
    };
    for (const auto& c : cases) {
        auto decoded = wire::decodeRequest(c.body);
        EXPECT_FALSE(decoded.value) << c.what;
        // Looks for the reason and not just a refusal; a body put together wrongly could fail
        // earlier for another cause and prove nothing.
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.what << ": " << decoded.error;
    }
    // A choice that only messages have: the byte after the kind names the room operation, and 3 is
    // past the known ones.
    auto operation = wire::decodeMessage("\x68\x03" + u32(0) + u32(0) + u32(0));
    EXPECT_FALSE(operation.value);
    EXPECT_NE(operation.error.find("a room operation of 3"), std::string::npos) << operation.error;
}

Value nested(int depth) {
    Value v(1);
    // Each round wraps the value in a list of one: depth 0 is the plain 1, depth 2 is [[1]].
    for (int i = 0; i < depth; ++i) v = Value(engine::ValueVector{v});
    return v;
}

TEST(Wire, ValuesNestOnlySoDeepAndBodiesStayUnderTheLimit) {
    auto raising = [](Value v) {
        return protocol::Request(protocol::RaiseEvent{true, 1, Payload::ofValue(std::move(v)), RaiseEventOptions{}});
    };
    // The exact limit must pass both ways. One level more gives no frame at all, so a sender
    // learns of it before anything is written.
    auto deepest = wire::encode(raising(nested(wire::MAX_DEPTH)));
    ASSERT_TRUE(deepest);
    EXPECT_TRUE(wire::decodeRequest(bodyOf(*deepest)).value);
    EXPECT_FALSE(wire::encode(raising(nested(wire::MAX_DEPTH + 1)))) << "the encoder keeps to the reader's limit";

    // Written by hand, since the encoder would not: one level too deep.
    std::string body = "\x07\x01" + u32(1) + "\x01";
    // The loop runs MAX_DEPTH + 1 times, each adding a list of one element: its type, 6, and its
    // count, 1.
    for (int i = 0; i <= wire::MAX_DEPTH; ++i) body += "\x06" + u32(1);
    // The innermost value is a null, a type byte with nothing after it, so the body is complete
    // and only its depth can be refused.
    body += std::string("\x00", 1);
    auto decoded = wire::decodeRequest(body);
    EXPECT_FALSE(decoded.value);
    EXPECT_NE(decoded.error.find("nested deeper"), std::string::npos) << decoded.error;

    const std::string fits(wire::MAX_BODY - 5, 'x');  // the kind and the text's count take 5 bytes
    auto largest = wire::encode(protocol::Request(protocol::SetPlayerName{fits}));
    ASSERT_TRUE(largest);
    // A body of exactly MAX_BODY is allowed, and the header comes on top of it. One more letter,
    // in the next line, is too much.
    EXPECT_EQ(largest->size(), wire::HEADER_BYTES + wire::MAX_BODY);
    EXPECT_FALSE(wire::encode(protocol::Request(protocol::SetPlayerName{fits + "x"})));
    // The limit holds for messages as well as for requests.
    EXPECT_FALSE(wire::encode(protocol::Message(protocol::LeaveResult{0, std::string(wire::MAX_BODY * 2, 'y')})));
}

TEST(Wire, FramesComeOutWholeFromAnyPiecesInOrder) {
    std::string stream;
    for (const auto& message : everyMessage()) stream += *wire::encode(message);
    // Pieces of 1 and 3 bytes split the 4-byte headers themselves; pieces of 1000 can end in the
    // middle of one frame after completing others.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        wire::FrameReader reader;
        std::vector<protocol::Message> out;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // The last piece may be shorter; without the minimum the reader would be fed bytes
            // from beyond the stream.
            reader.feed(stream.data() + at, std::min(piece, stream.size() - at));
            while (auto body = reader.next()) out.push_back(*wire::decodeMessage(*body).value);
        }
        EXPECT_FALSE(reader.broken());
        // Nothing may be left over, which would mean a header or body was counted wrongly.
        EXPECT_EQ(reader.buffered(), 0u);
        EXPECT_EQ(out, everyMessage()) << "pieces of " << piece;
    }
}

TEST(Wire, AnEmptyOrOversizedFrameBreaksTheStream) {
    // Below and just above the allowed range, and then the letters "HTTP" read as a number, which
    // is what an answer from a web server looks like.
    for (std::uint32_t length : {std::uint32_t{0}, static_cast<std::uint32_t>(wire::MAX_BODY + 1), 0x48545450u}) {
        wire::FrameReader reader;
        std::string bytes = *wire::encode(protocol::Message(protocol::Disconnected{})) + u32(length) + "more";
        reader.feed(bytes.data(), bytes.size());
        // The damage lies behind this frame, so what arrived whole before it is not lost.
        EXPECT_TRUE(reader.next()) << "the frame before it still comes out";
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.broken()) << length;
        std::string after = *wire::encode(protocol::Message(protocol::Disconnected{}));
        // Once a length is wrong there is no telling where the next frame starts, so even a
        // perfect frame fed afterwards stays inside.
        reader.feed(after.data(), after.size());
        EXPECT_FALSE(reader.next()) << "nothing comes out of a broken stream";
    }
    // A frame of exactly the limit is waited for, not refused.
    wire::FrameReader reader;
    // Only the header is fed. The reader has to accept the length and ask for more, which is
    // neither a frame nor a broken stream.
    std::string header = u32(static_cast<std::uint32_t>(wire::MAX_BODY));
    reader.feed(header.data(), header.size());
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.broken());
}

// Random changes to good frames: each decodes or is refused, and nothing reads out of bounds
// (the sanitizer build checks the second half).
TEST(Wire, ChangedBytesNeverMakeTheReaderStray) {
    std::vector<std::string> bodies;
    for (const auto& request : everyRequest()) bodies.push_back(bodyOf(*wire::encode(request)));
    for (const auto& message : everyMessage()) bodies.push_back(bodyOf(*wire::encode(message)));
    // The fixed seed gives the same changes in every run, so a failure can be repeated.
    std::mt19937 random(26);
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string body = bodies[random() % bodies.size()];
        // One to four changes, each made to the result of the one before.
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            std::size_t at = random() % body.size();
            switch (random() % 3) {
                case 0:
                    // Can happen to write the byte that was there, so a round may leave the body
                    // as it was.
                    body[at] = static_cast<char>(random());
                    break;
                case 1:
                    // Takes out up to 3 bytes; near the end erase removes only what is there.
                    body.erase(at, 1 + random() % 3);
                    break;
                default:
                    body.insert(at, 1, static_cast<char>(random()));
            }
            // An erase can empty a short body, and the next change would then take a remainder by
            // zero.
            if (body.empty()) body = "\x01";
        }
        // Both decoders read every body, whichever direction it came from, so each also meets
        // damage to bodies it was never meant for.
        bool asRequest = !wire::decodeRequest(body).value;
        bool asMessage = !wire::decodeMessage(body).value;
        // Counts a round only if neither decoder accepts the body, adding 1 for true.
        refused += asRequest && asMessage;
    }
    // More than half of the 20000 rounds must be refused; otherwise the changes would be too mild
    // to test the checks.
    EXPECT_GT(refused, 10000) << "most changes spoil a frame";
}

}  // namespace
