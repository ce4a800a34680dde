/*
 * Turns requests and messages into length-prefixed binary frames and back. encode() has a Writer
 * append a kind byte and then the fields, and stamps the body's length into the space kept at the
 * front. On the way in, FrameReader gathers raw bytes and cuts out whole bodies, and
 * decodeRequest() or decodeMessage() runs a Reader over one body. Nothing in a body names its
 * fields, so each write and its matching read must keep the same order and types. Writer and
 * Reader both remember a fault, so callers need to test only at the end.
 */
#include "platform/realtime/Wire.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/realtime/Overloaded.h"

namespace realtime::wire {

namespace {

using engine::Value;

// The first byte of a request's body. These numbers are the wire format, so changing one breaks
// the exchange with a program built with the old value. They share none with MessageKind, so a
// message handed to decodeRequest() is refused as an unknown kind.
enum RequestKind : std::uint8_t {
    CONNECT = 1,
    DISCONNECT = 2,
    CREATE_ROOM = 3,
    JOIN_RANDOM_ROOM = 4,
    JOIN_ROOM = 5,
    LEAVE_ROOM = 6,
    RAISE_EVENT = 7,
    SET_ROOM_PROPERTIES = 8,
    SET_ROOM_FLAGS = 9,
    SET_PLAYER_NAME = 10,
};

// The first byte of a message's body, from 101 up, clear of the request numbers 1 to 10.
enum MessageKind : std::uint8_t {
    CONNECT_RESULT = 101,
    DISCONNECTED = 102,
    CONNECTION_ERROR = 103,
    ROOM_RESULT = 104,
    PLAYER_JOINED = 105,
    PLAYER_LEFT = 106,
    EVENT = 107,
    LEAVE_RESULT = 108,
    ROOM_PROPERTIES_CHANGED = 109,
    ROOM_FLAGS_CHANGED = 110,
    PLAYER_RENAMED = 111,
};

// The byte before each value, numbered by position from V_NULL 0 to V_MAP 7, so an entry put in
// the middle would renumber those after it. As V_NULL is 0, the zero a failed Reader returns lands
// in the null case, which reads nothing more.
enum ValueType : std::uint8_t { V_NULL, V_BOOL, V_INT, V_FLOAT, V_DOUBLE, V_TEXT, V_LIST, V_MAP };

// Builds one frame. Anything that cannot be read back (a body over the limit, values nested
// too deep) spoils it, and encode() then gives nothing.
class Writer {
public:
    // The length is known only when the body is complete, so its space is reserved here and
    // finish() fills it in.
    Writer() { out_.assign(HEADER_BYTES, '\0'); }

    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    // Most significant byte first, whatever the machine's own order: 258 goes out as 00 00 01 02.
    void u32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(v >> shift));
    }
    void u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v >> 32));
        u32(static_cast<std::uint32_t>(v));
    }
    // Negative numbers pass through as their two's complement bits: -1 is ff ff ff ff, and
    // Reader::i32() turns that back into -1.
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    // The test comes before the cast, which would cut a size beyond 32 bits down to a smaller
    // number. Each counted item takes at least one byte, so a count over MAX_BODY could not fit
    // anyway.
    void count(std::size_t n) {
        if (n > MAX_BODY) spoiled_ = true;
        u32(static_cast<std::uint32_t>(n));
    }
    // A length prefix and then the raw bytes. A text over the limit spoils the frame in count()
    // and is not copied at all; the second test catches a body that several shorter texts have
    // pushed past the limit together.
    void text(const std::string& v) {
        count(v.size());
        if (!spoiled_) out_.append(v);
        if (out_.size() > HEADER_BYTES + MAX_BODY) spoiled_ = true;
    }
    void texts(const std::vector<std::string>& v) {
        count(v.size());
        for (const auto& t : v) text(t);
    }
    void ints(const std::vector<int>& v) {
        count(v.size());
        for (int n : v) i32(n);
    }

    // Writes a type byte and then the content. depth is the number of lists and maps around v, and
    // a plain value is allowed at any depth the containers reach. In a list inside a list, the
    // outer one is written at depth 0, the inner one at 1 and its items at 2.
    void value(const Value& v, int depth = 0) {
        // Stops the walk through a large tree once the frame is lost.
        if (spoiled_) return;
        switch (v.getType()) {
            case Value::Type::NONE:
                u8(V_NULL);
                break;
            case Value::Type::BOOLEAN:
                u8(V_BOOL);
                boolean(v.asBool());
                break;
            case Value::Type::INTEGER:
                u8(V_INT);
                i32(v.asInt());
                break;
            case Value::Type::FLOAT:
                u8(V_FLOAT);
                // The bits are sent as they are, so the other side gets back the identical number
                // without rounding through text.
                u32(std::bit_cast<std::uint32_t>(v.asFloat()));
                break;
            case Value::Type::DOUBLE:
                u8(V_DOUBLE);
                u64(std::bit_cast<std::uint64_t>(v.asDouble()));
                break;
            case Value::Type::STRING:
                u8(V_TEXT);
                text(v.asString());
                break;
            case Value::Type::VECTOR:
                // The same test as in Reader::value(), so nesting that is written here is not
                // refused there.
                if (depth >= MAX_DEPTH) {
                    spoiled_ = true;
                    return;
                }
                u8(V_LIST);
                count(v.asValueVector().size());
                for (const auto& item : v.asValueVector()) value(item, depth + 1);
                break;
            case Value::Type::MAP:
                if (depth >= MAX_DEPTH) {
                    spoiled_ = true;
                    return;
                }
                u8(V_MAP);
                count(v.asValueMap().size());
                for (const auto& [key, item] : v.asValueMap()) {
                    text(key);
                    value(item, depth + 1);
                }
                break;
        }
    }

    // Each entry is a key type byte (0 for a number, 1 for a text), the key and the value. The
    // table with 7 mapped to true takes 11 bytes: 00 00 00 01 for the count, 00 and 00 00 00 07
    // for the key, 01 01 for the value. Values start at depth 0, so the table itself does not
    // count towards MAX_DEPTH.
    void table(const Hashtable& t) {
        count(t.size());
        for (const auto& [key, item] : t.entries()) {
            if (const int* number = std::get_if<int>(&key)) {
                u8(0);
                i32(*number);
            } else {
                u8(1);
                text(std::get<std::string>(key));
            }
            value(item);
        }
    }

    // The leading byte is 0 for a table and 1 for a bare value; Reader::payload() branches on it.
    void payload(const Payload& p) {
        boolean(!p.isTable());
        if (p.isTable()) {
            table(p.table());
        } else {
            value(p.value());
        }
    }

    void roomOptions(const RoomOptions& o) {
        boolean(o.isVisible);
        boolean(o.isOpen);
        i32(o.maxPlayers);
        table(o.customRoomProperties);
        texts(o.propsListedInLobby);
        i32(o.playerTtl);
        i32(o.emptyRoomTtl);
        text(o.lobbyName);
        i32(o.lobbyType);
        texts(o.plugins);
        boolean(o.publishUserId);
    }

    void eventOptions(const RaiseEventOptions& o) {
        i32(o.channelId);
        // The enumerator's own number is sent: 0, 4 or 6. Reader::eventOptions() accepts just
        // these, so a new enumerator must be added there too.
        u8(static_cast<std::uint8_t>(o.eventCaching));
        ints(o.targetPlayers);
        u8(static_cast<std::uint8_t>(o.receiverGroup));
        i32(o.interestGroup);
        i32(o.webFlags);
        i32(o.cacheSliceIndex);
    }

    void player(const protocol::PlayerInfo& p) {
        i32(p.number);
        text(p.name);
        boolean(p.inactive);
    }

    void room(const protocol::RoomSnapshot& r) {
        text(r.name);
        table(r.properties);
        texts(r.propsListedInLobby);
        boolean(r.isOpen);
        boolean(r.isVisible);
        i32(r.maxPlayers);
        count(r.players.size());
        for (const auto& p : r.players) player(p);
    }

    // Completes the frame, or gives nothing when something spoiled it. The size is tested once
    // more because the fixed-size writes do not check the limit themselves.
    std::optional<std::string> finish() {
        std::size_t body = out_.size() - HEADER_BYTES;
        if (spoiled_ || body > MAX_BODY) return std::nullopt;
        for (std::size_t i = 0; i < HEADER_BYTES; ++i) {
            // Most significant byte first, as FrameReader::next() reads it. The last header byte
            // takes the lowest eight bits: 44 for a body of 300 bytes, since 300 is 256 + 44.
            out_[i] = static_cast<char>((body >> (8 * (HEADER_BYTES - 1 - i))) & 0xff);
        }
        // The buffer is moved out, header and all, so a Writer serves for one frame only.
        return std::move(out_);
    }

private:
    std::string out_;
    // Once set it stays set, so one bad part is enough to lose the whole frame.
    bool spoiled_ = false;
};

// Reads one body. The first fault is kept with its place; from then on every read gives its
// kind's zero and reads nothing.
class Reader {
public:
    // Keeps a view, not a copy, so the body must outlive the Reader. The texts it gives out are
    // copies.
    explicit Reader(std::string_view data) : data_(data) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Only the first reason is kept, as later ones would merely follow from it. Jumping to the end
    // leaves nothing to read. The message uses pos_ as it stands, so callers that have already
    // read the bad item set pos_ back to its start first.
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
        pos_ = data_.size();
    }

    std::uint8_t u8(const char* what) {
        if (!have(1, what)) return 0;
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    // Takes only 0 and 1. For a 7 at byte 5, u8() has moved on to 6; pos_ goes back to 5 so that
    // the error reads "a bool of 7 at byte 5".
    bool boolean(const char* what) {
        std::size_t at = pos_;
        std::uint8_t v = u8(what);
        if (v > 1) {
            pos_ = at;
            fail(std::string(what) + ": a bool of " + std::to_string(v));
            return false;
        }
        return v == 1;
    }
    std::uint32_t u32(const char* what) {
        if (!have(4, what)) return 0;
        std::uint32_t v = 0;
        // The cast to an unsigned byte matters where char is signed: 0x80 would otherwise widen to
        // a negative number and set all the higher bits.
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(data_[pos_++]);
        return v;
    }
    std::uint64_t u64(const char* what) {
        // Two statements fix the order of the reads: the high half comes first, as Writer::u64()
        // wrote it.
        std::uint64_t high = u32(what);
        return (high << 32) | u32(what);
    }
    int i32(const char* what) { return static_cast<int>(u32(what)); }

    // A count of items that take at least `itemBytes` each: never more than what is left.
    std::uint32_t count(const char* what, std::size_t itemBytes = 1) {
        std::size_t at = pos_;
        std::uint32_t n = u32(what);
        if (failed()) return 0;
        // Refuses an impossible count before a caller loops over it. The product is taken in 64
        // bits so that a huge count cannot wrap to a small one. With 10 bytes left and 4 for each
        // item, a count of 3 needs 12 and fails, while 2 passes.
        if (static_cast<std::uint64_t>(n) * itemBytes > left()) {
            pos_ = at;
            fail(std::string(what) + ": a count of " + std::to_string(n) + " with " + std::to_string(left()) +
                 " bytes left");
            return 0;
        }
        return n;
    }

    std::string text(const char* what) {
        std::uint32_t n = count(what);
        if (failed()) return {};
        // count() has already made sure that n bytes are left, so the slice is never shorter than
        // announced.
        std::string v(data_.substr(pos_, n));
        pos_ += n;
        return v;
    }
    std::vector<std::string> texts(const char* what) {
        std::vector<std::string> v;
        // Even an empty text takes 4 bytes, its length prefix.
        std::uint32_t n = count(what, 4);
        for (std::uint32_t i = 0; i < n && !failed(); ++i) v.push_back(text(what));
        return v;
    }
    std::vector<int> ints(const char* what) {
        std::vector<int> v;
        std::uint32_t n = count(what, 4);
        // The loops here stop at the first fault; otherwise they would go on adding zeros up to
        // the count.
        for (std::uint32_t i = 0; i < n && !failed(); ++i) v.push_back(i32(what));
        return v;
    }

    // Reads one value and, for a list or map, calls itself for the items with depth one higher.
    // The plain types return straight from the switch; only the two containers go on below it.
    Value value(int depth = 0) {
        std::size_t at = pos_;
        std::uint8_t type = u8("value");
        switch (type) {
            case V_NULL:
                return Value();
            case V_BOOL:
                return Value(boolean("value"));
            case V_INT:
                return Value(i32("value"));
            case V_FLOAT:
                return Value(std::bit_cast<float>(u32("value")));
            case V_DOUBLE:
                return Value(std::bit_cast<double>(u64("value")));
            case V_TEXT:
                return Value(text("value"));
            case V_LIST:
            case V_MAP:
                break;
            default:
                // Points the error at the type byte itself, not at the byte after it.
                pos_ = at;
                fail("a value of unknown type " + std::to_string(type));
                return Value();
        }
        // Tested before the items are read, so the recursion is bounded by MAX_DEPTH whatever the
        // body contains.
        if (depth >= MAX_DEPTH) {
            pos_ = at;
            fail("values nested deeper than " + std::to_string(MAX_DEPTH));
            return Value();
        }
        if (type == V_LIST) {
            engine::ValueVector items;
            // An item can be as short as one byte, a null, so the default item size is the right
            // bound.
            std::uint32_t n = count("list");
            for (std::uint32_t i = 0; i < n && !failed(); ++i) items.push_back(value(depth + 1));
            return Value(std::move(items));
        }
        engine::ValueMap items;
        // The shortest entry is 5 bytes: 4 for the length of an empty key and 1 for a null value.
        std::uint32_t n = count("map", 5);
        for (std::uint32_t i = 0; i < n && !failed(); ++i) {
            std::size_t keyAt = pos_;
            std::string key = text("map key");
            Value item = value(depth + 1);
            // After a fault item is only a placeholder, so it is not stored.
            if (failed()) break;
            // emplace() reports false when the key is already there. The map is then refused
            // rather than letting one of the two values win, and the error points at the second
            // key.
            if (!items.emplace(std::move(key), std::move(item)).second) {
                pos_ = keyAt;
                fail("a map with a repeated key");
            }
        }
        return Value(std::move(items));
    }

    // Reads what Writer::table() wrote. The 2 passed to count() is a lower bound for an entry,
    // which has at least a key type byte and a value type byte; the reads inside the loop check
    // the rest.
    Hashtable table(const char* what) {
        Hashtable t;
        std::uint32_t n = count(what, 2);
        for (std::uint32_t i = 0; i < n && !failed(); ++i) {
            std::size_t keyAt = pos_;
            std::uint8_t keyType = u8(what);
            Hashtable::Key key;
            if (keyType == 0) {
                key = i32(what);
            } else if (keyType == 1) {
                key = text(what);
            } else {
                pos_ = keyAt;
                fail(std::string(what) + ": a key of unknown type " + std::to_string(keyType));
                break;
            }
            Value item = value();
            if (failed()) break;
            // Looked up before put(), so a repeated key is a fault instead of a silent choice
            // between two values.
            if (t.contains(key)) {
                pos_ = keyAt;
                fail(std::string(what) + ": a repeated key");
                break;
            }
            t.put(std::move(key), std::move(item));
        }
        return t;
    }

    // On a failed Reader the form reads as 0, and the table that follows comes back empty without
    // touching the first error.
    Payload payload() {
        std::size_t at = pos_;
        std::uint8_t form = u8("content");
        if (form == 0) return Payload(table("content"));
        if (form == 1) return Payload::ofValue(value());
        pos_ = at;
        fail("content of unknown form " + std::to_string(form));
        return Payload();
    }

    // Follows the order of Writer::roomOptions() exactly. No test is needed between the reads:
    // after a fault the rest give zeros or empty values, and finish() throws the whole result
    // away.
    RoomOptions roomOptions() {
        RoomOptions o;
        o.isVisible = boolean("room options");
        o.isOpen = boolean("room options");
        o.maxPlayers = i32("room options");
        o.customRoomProperties = table("room properties");
        o.propsListedInLobby = texts("lobby-listed properties");
        o.playerTtl = i32("room options");
        o.emptyRoomTtl = i32("room options");
        o.lobbyName = text("lobby name");
        o.lobbyType = i32("room options");
        o.plugins = texts("plugins");
        o.publishUserId = boolean("room options");
        return o;
    }

    RaiseEventOptions eventOptions() {
        RaiseEventOptions o;
        o.channelId = i32("event options");
        std::size_t at = pos_;
        std::uint8_t caching = u8("event caching");
        // Checked against the enumerators one by one because their numbers have gaps: a 5 is
        // refused although it lies between 4 and 6.
        if (caching != 0 && caching != 4 && caching != 6) {
            pos_ = at;
            fail("an event caching of " + std::to_string(caching));
        }
        o.eventCaching = static_cast<EventCaching>(caching);
        o.targetPlayers = ints("target players");
        at = pos_;
        std::uint8_t group = u8("receiver group");
        // The groups run from 0 to 2 without a gap, so an upper bound is enough.
        if (group > 2) {
            pos_ = at;
            fail("a receiver group of " + std::to_string(group));
        }
        o.receiverGroup = static_cast<ReceiverGroup>(group);
        o.interestGroup = i32("event options");
        o.webFlags = i32("event options");
        o.cacheSliceIndex = i32("event options");
        return o;
    }

    protocol::PlayerInfo player() {
        protocol::PlayerInfo p;
        p.number = i32("player");
        p.name = text("player name");
        p.inactive = boolean("player");
        return p;
    }

    protocol::RoomSnapshot room() {
        protocol::RoomSnapshot r;
        r.name = text("room name");
        r.properties = table("room properties");
        r.propsListedInLobby = texts("lobby-listed properties");
        r.isOpen = boolean("room");
        r.isVisible = boolean("room");
        r.maxPlayers = i32("room");
        // The shortest player is 9 bytes: 4 for the number, 4 for the length of an empty name and
        // 1 for the inactive flag.
        std::uint32_t n = count("players", 9);
        for (std::uint32_t i = 0; i < n && !failed(); ++i) r.players.push_back(player());
        return r;
    }

    // The whole body was read.
    void end() {
        // Leftover bytes mean that the two sides disagree about the layout, so they count as a
        // fault even though every field was read.
        if (!failed() && pos_ != data_.size()) fail(std::to_string(data_.size() - pos_) + " bytes after the end");
    }

private:
    // pos_ never passes the end, so the unsigned subtraction cannot wrap.
    std::size_t left() const { return data_.size() - pos_; }
    // The gate before the fixed-size reads: it fails quietly after an earlier fault and records a
    // new one when fewer than n bytes are left.
    bool have(std::size_t n, const char* what) {
        if (failed()) return false;
        if (left() < n) {
            fail(std::string(what) + " cut short");
            return false;
        }
        return true;
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Closes a decode. T is named by the caller as Request or Message, so a single struct is converted
// into the variant on the way in. The value is given back only when the Reader has no fault, so a
// half-filled struct does not get out.
template <class T>
Decoded<T> finish(Reader& reader, T value) {
    reader.end();
    if (reader.failed()) return {std::nullopt, reader.error()};
    return {std::move(value), ""};
}

}  // namespace

// The visitor has one lambda for each request type, so a type added to the variant without one
// does not compile. Each lambda writes the kind byte first, then the fields in the order
// decodeRequest() reads them.
std::optional<std::string> encode(const protocol::Request& request) {
    using namespace protocol;
    Writer w;
    std::visit(Overloaded{
                   [&](const Connect& r) {
                       w.u8(CONNECT);
                       w.text(r.appId);
                       w.text(r.appVersion);
                       w.text(r.userId);
                   },
                   [&](const Disconnect&) { w.u8(DISCONNECT); },
                   [&](const CreateRoom& r) {
                       w.u8(CREATE_ROOM);
                       w.text(r.roomName);
                       w.roomOptions(r.options);
                       w.text(r.playerName);
                   },
                   [&](const JoinRandomRoom& r) {
                       w.u8(JOIN_RANDOM_ROOM);
                       w.table(r.expectedProperties);
                       w.i32(r.maxPlayers);
                       w.i32(r.matchmakingMode);
                       w.text(r.lobbyName);
                       w.i32(r.lobbyType);
                       w.text(r.sqlFilter);
                       w.text(r.playerName);
                   },
                   [&](const JoinRoom& r) {
                       w.u8(JOIN_ROOM);
                       w.text(r.roomName);
                       w.boolean(r.rejoin);
                       w.i32(r.cacheSliceIndex);
                       w.text(r.playerName);
                   },
                   [&](const LeaveRoom& r) {
                       w.u8(LEAVE_ROOM);
                       w.boolean(r.willComeBack);
                   },
                   [&](const RaiseEvent& r) {
                       w.u8(RAISE_EVENT);
                       w.boolean(r.reliable);
                       w.i32(r.code);
                       // The content says for itself where it ends, through its counts and type
                       // bytes, so the options can follow directly.
                       w.payload(r.content);
                       w.eventOptions(r.options);
                   },
                   [&](const SetRoomProperties& r) {
                       w.u8(SET_ROOM_PROPERTIES);
                       w.table(r.properties);
                   },
                   [&](const SetRoomFlags& r) {
                       w.u8(SET_ROOM_FLAGS);
                       w.boolean(r.isOpen);
                       w.boolean(r.isVisible);
                   },
                   [&](const SetPlayerName& r) {
                       w.u8(SET_PLAYER_NAME);
                       w.text(r.name);
                   },
               },
               request);
    // Gives nothing when the frame was spoiled; SocketTransport::send() then logs the request and
    // drops it.
    return w.finish();
}

// The counterpart for what the service sends, built the same way and mirrored by decodeMessage().
std::optional<std::string> encode(const protocol::Message& message) {
    using namespace protocol;
    Writer w;
    std::visit(Overloaded{
                   [&](const ConnectResult& m) {
                       w.u8(CONNECT_RESULT);
                       w.i32(m.code);
                       w.text(m.message);
                       w.text(m.region);
                       w.text(m.cluster);
                   },
                   [&](const Disconnected&) { w.u8(DISCONNECTED); },
                   [&](const ConnectionError& m) {
                       w.u8(CONNECTION_ERROR);
                       w.i32(m.code);
                   },
                   [&](const RoomResult& m) {
                       w.u8(ROOM_RESULT);
                       // One byte is enough, as the enumerators are 0 to 2.
                       w.u8(static_cast<std::uint8_t>(m.operation));
                       w.i32(m.code);
                       w.text(m.message);
                       w.i32(m.localNumber);
                       // The snapshot is written whatever the code is, so the body has the same
                       // layout for success and failure.
                       w.room(m.room);
                   },
                   [&](const PlayerJoined& m) {
                       w.u8(PLAYER_JOINED);
                       w.i32(m.number);
                       w.ints(m.numbers);
                       w.player(m.player);
                   },
                   [&](const PlayerLeft& m) {
                       w.u8(PLAYER_LEFT);
                       w.i32(m.number);
                       w.boolean(m.inactive);
                   },
                   [&](const Event& m) {
                       w.u8(EVENT);
                       w.i32(m.sender);
                       w.i32(m.code);
                       w.payload(m.content);
                   },
                   [&](const LeaveResult& m) {
                       w.u8(LEAVE_RESULT);
                       w.i32(m.code);
                       w.text(m.message);
                   },
                   [&](const RoomPropertiesChanged& m) {
                       w.u8(ROOM_PROPERTIES_CHANGED);
                       w.table(m.changes);
                   },
                   [&](const RoomFlagsChanged& m) {
                       w.u8(ROOM_FLAGS_CHANGED);
                       w.boolean(m.isOpen);
                       w.boolean(m.isVisible);
                   },
                   [&](const PlayerRenamed& m) {
                       w.u8(PLAYER_RENAMED);
                       w.i32(m.number);
                       w.text(m.name);
                   },
               },
               message);
    return w.finish();
}

// Reads the kind and then that request's fields. The compiler does not tie these cases to
// encode(): a kind without a case here ends up in the default and is refused, so both must be
// extended together.
Decoded<protocol::Request> decodeRequest(std::string_view body) {
    using namespace protocol;
    Reader r(body);
    std::uint8_t kind = r.u8("kind");
    switch (kind) {
        case CONNECT: {
            Connect m;
            m.appId = r.text("app id");
            m.appVersion = r.text("app version");
            m.userId = r.text("user id");
            // m is only a candidate up to this point; finish() decides whether the reads succeeded
            // and the body was used up.
            return finish<Request>(r, m);
        }
        case DISCONNECT:
            return finish<Request>(r, Disconnect{});
        case CREATE_ROOM: {
            CreateRoom m;
            m.roomName = r.text("room name");
            m.options = r.roomOptions();
            m.playerName = r.text("player name");
            return finish<Request>(r, m);
        }
        case JOIN_RANDOM_ROOM: {
            JoinRandomRoom m;
            m.expectedProperties = r.table("expected properties");
            m.maxPlayers = r.i32("max players");
            m.matchmakingMode = r.i32("matchmaking mode");
            m.lobbyName = r.text("lobby name");
            m.lobbyType = r.i32("lobby type");
            m.sqlFilter = r.text("sql filter");
            m.playerName = r.text("player name");
            return finish<Request>(r, m);
        }
        case JOIN_ROOM: {
            JoinRoom m;
            m.roomName = r.text("room name");
            m.rejoin = r.boolean("rejoin");
            m.cacheSliceIndex = r.i32("cache slice");
            m.playerName = r.text("player name");
            return finish<Request>(r, m);
        }
        case LEAVE_ROOM: {
            LeaveRoom m;
            m.willComeBack = r.boolean("will come back");
            return finish<Request>(r, m);
        }
        case RAISE_EVENT: {
            RaiseEvent m;
            m.reliable = r.boolean("reliable");
            m.code = r.i32("event code");
            m.content = r.payload();
            m.options = r.eventOptions();
            return finish<Request>(r, m);
        }
        case SET_ROOM_PROPERTIES:
            // The table is read while the argument is being built, so it is done before finish()
            // checks for leftover bytes.
            return finish<Request>(r, SetRoomProperties{r.table("properties")});
        case SET_ROOM_FLAGS: {
            SetRoomFlags m;
            m.isOpen = r.boolean("open");
            m.isVisible = r.boolean("visible");
            return finish<Request>(r, m);
        }
        case SET_PLAYER_NAME:
            return finish<Request>(r, SetPlayerName{r.text("player name")});
        default:
            // An empty body gets here too, because u8() gives 0 for the missing kind. Its error is
            // already "kind cut short at byte 0" and is left as it is.
            if (!r.failed()) r.fail("a request of unknown kind " + std::to_string(kind));
            return {std::nullopt, r.error()};
    }
}

// Works as decodeRequest() does, for the kinds from 101 up. SocketTransport::drain() closes the
// link when no value comes back.
Decoded<protocol::Message> decodeMessage(std::string_view body) {
    using namespace protocol;
    Reader r(body);
    std::uint8_t kind = r.u8("kind");
    switch (kind) {
        case CONNECT_RESULT: {
            ConnectResult m;
            m.code = r.i32("code");
            m.message = r.text("message");
            m.region = r.text("region");
            m.cluster = r.text("cluster");
            return finish<Message>(r, m);
        }
        case DISCONNECTED:
            return finish<Message>(r, Disconnected{});
        case CONNECTION_ERROR:
            return finish<Message>(r, ConnectionError{r.i32("code")});
        case ROOM_RESULT: {
            RoomResult m;
            std::uint8_t operation = r.u8("room operation");
            // The cast below may then hold no named enumerator, but finish() gives back no value
            // after a fault.
            if (operation > 2) r.fail("a room operation of " + std::to_string(operation));
            m.operation = static_cast<RoomOperation>(operation);
            m.code = r.i32("code");
            m.message = r.text("message");
            m.localNumber = r.i32("local number");
            // Read even when the code reports a failure, because the encoder writes the snapshot
            // every time.
            m.room = r.room();
            return finish<Message>(r, m);
        }
        case PLAYER_JOINED: {
            PlayerJoined m;
            m.number = r.i32("number");
            m.numbers = r.ints("numbers");
            m.player = r.player();
            return finish<Message>(r, m);
        }
        case PLAYER_LEFT: {
            PlayerLeft m;
            m.number = r.i32("number");
            m.inactive = r.boolean("inactive");
            return finish<Message>(r, m);
        }
        case EVENT: {
            Event m;
            m.sender = r.i32("sender");
            m.code = r.i32("event code");
            m.content = r.payload();
            return finish<Message>(r, m);
        }
        case LEAVE_RESULT: {
            LeaveResult m;
            m.code = r.i32("code");
            m.message = r.text("message");
            return finish<Message>(r, m);
        }
        case ROOM_PROPERTIES_CHANGED:
            return finish<Message>(r, RoomPropertiesChanged{r.table("changes")});
        case ROOM_FLAGS_CHANGED: {
            RoomFlagsChanged m;
            m.isOpen = r.boolean("open");
            m.isVisible = r.boolean("visible");
            return finish<Message>(r, m);
        }
        case PLAYER_RENAMED: {
            PlayerRenamed m;
            m.number = r.i32("number");
            m.name = r.text("player name");
            return finish<Message>(r, m);
        }
        default:
            if (!r.failed()) r.fail("a message of unknown kind " + std::to_string(kind));
            return {std::nullopt, r.error()};
    }
}

// Accepts pieces of any size, cut anywhere: a header or body may be spread over several calls.
// After a bad length further bytes are ignored, since there is no telling where the next frame
// begins.
void FrameReader::feed(const char* bytes, std::size_t count) {
    if (broken() || count == 0) return;
    // What was taken out is dropped before the buffer grows.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        // Waiting until about half of the buffer is used up avoids moving the rest for each small
        // frame. With 100 bytes held and start_ at 60, the 60 go and 40 are moved to the front.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes, count);
}

// Takes out one body without its header, or gives nothing while the frame is incomplete. One
// feed() can bring several frames, so callers repeat this until it gives nothing.
std::optional<std::string> FrameReader::next() {
    if (broken() || buffered() < HEADER_BYTES) return std::nullopt;
    std::size_t length = 0;
    for (std::size_t i = 0; i < HEADER_BYTES; ++i) {
        // Undoes the header of Writer::finish(): a 1 followed by a final 44 gives 1 * 256 + 44 =
        // 300.
        length = (length << 8) | static_cast<std::uint8_t>(buffer_[start_ + i]);
    }
    // Judged from the header alone, so an oversized frame is refused at once instead of being
    // collected first. A length of 0 is bad too, as every body has at least its kind byte.
    if (length == 0 || length > MAX_BODY) {
        error_ = "a frame of " + std::to_string(length) + " bytes (the limit is " + std::to_string(MAX_BODY) + ")";
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
    }
    // start_ has not moved, so the next call reads the same header again once more bytes have come
    // in.
    if (buffered() < HEADER_BYTES + length) return std::nullopt;
    std::string body = buffer_.substr(start_ + HEADER_BYTES, length);
    start_ += HEADER_BYTES + length;
    // With everything taken out the buffer can start afresh, without moving any bytes.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return body;
}

}  // namespace realtime::wire
