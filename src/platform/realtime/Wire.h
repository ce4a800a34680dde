#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/Protocol.h"

// The encoding of the protocol's requests and messages on a byte stream, spoken between the
// socket transport of a client and the torvi-cloud program.
//
// A stream is a sequence of frames. A frame is a 4-byte length N (unsigned, big-endian) followed
// by N bytes of body, 1 <= N <= MAX_BODY. A body is one byte of kind, then the fields of that
// kind in the order listed below, and nothing after them. Client to service, bodies are
// requests; service to client, messages; a kind of the other direction is garbage.
//
// Fields:
//   bool    1 byte, 0 or 1
//   u32     4 bytes, big-endian unsigned (u64: 8 bytes)
//   i32     4 bytes, big-endian two's complement
//   text    u32 byte count, then the UTF-8 bytes
//   list<T> u32 count, then that many T
//   value   1 byte of type, then: 0 null (nothing) | 1 bool | 2 i32 | 3 float (the u32 of its
//           IEEE-754 bits) | 4 double (the u64 of its bits, big-endian) | 5 text |
//           6 list<value> | 7 map: u32 count, then count pairs (text key, value), keys unique;
//           lists and maps nest at most MAX_DEPTH deep
//   table   (a Hashtable) u32 count, then count pairs (key, value), keys unique; a key is
//           1 byte of type, then 0: i32 | 1: text
//   payload 1 byte, then 0: table | 1: value (content that is not a table)
//   room options   bool visible, bool open, i32 max players, table custom properties,
//                  list<text> lobby-listed properties, i32 player ttl, i32 empty-room ttl,
//                  text lobby name, i32 lobby type, list<text> plugins, bool publish user id
//   event options  i32 channel, 1 byte caching (0, 4 or 6), list<i32> target players,
//                  1 byte receiver group (0, 1 or 2), i32 interest group, i32 web flags,
//                  i32 cache slice
//   player  i32 number, text name, bool inactive
//   room    text name, table properties, list<text> lobby-listed properties, bool open,
//           bool visible, i32 max players, list<player> players
//
// Requests (client to service), by kind:
//    1 Connect            text app id, text app version, text user id
//    2 Disconnect
//    3 CreateRoom         text room name, room options, text player name
//    4 JoinRandomRoom     table expected properties, i32 max players, i32 matchmaking mode,
//                         text lobby name, i32 lobby type, text sql filter, text player name
//    5 JoinRoom           text room name, bool rejoin, i32 cache slice, text player name
//    6 LeaveRoom          bool will come back
//    7 RaiseEvent         bool reliable, i32 code, payload content, event options
//    8 SetRoomProperties  table properties
//    9 SetRoomFlags       bool open, bool visible
//   10 SetPlayerName      text name
//
// Messages (service to client), by kind:
//  101 ConnectResult          i32 code, text message, text region, text cluster
//  102 Disconnected
//  103 ConnectionError        i32 code
//  104 RoomResult             1 byte operation (0 create, 1 join, 2 join random), i32 code,
//                             text message, i32 local number, room
//  105 PlayerJoined           i32 number, list<i32> numbers, player
//  106 PlayerLeft             i32 number, bool inactive
//  107 Event                  i32 sender, i32 code, payload content
//  108 LeaveResult            i32 code, text message
//  109 RoomPropertiesChanged  table changes
//  110 RoomFlagsChanged       bool open, bool visible
//  111 PlayerRenamed          i32 number, text name
//
// A reader checks every length, count, type byte and enumeration against what is left and what
// is allowed, so no input can make it read out of bounds or make room for more items than the
// frame can hold; whatever does not decode whole is garbage, and both ends drop a connection
// that sends it.
namespace realtime::wire {

// The largest body of one frame, either way.
constexpr std::size_t MAX_BODY = 64 * 1024;
// How deep lists and maps may nest inside one value.
constexpr int MAX_DEPTH = 16;
constexpr std::size_t HEADER_BYTES = 4;

// The frame of a request or a message (header and body), or nothing when its body would be
// larger than MAX_BODY.
std::optional<std::string> encode(const protocol::Request& request);
std::optional<std::string> encode(const protocol::Message& message);

// A body decoded whole, or the reason it is garbage.
template <class T>
struct Decoded {
    std::optional<T> value;
    std::string error;
};
Decoded<protocol::Request> decodeRequest(std::string_view body);
Decoded<protocol::Message> decodeMessage(std::string_view body);

// Cuts the frames out of the bytes of a stream as they arrive, in any pieces. A header whose
// length is 0 or over MAX_BODY breaks the stream: nothing more comes out of it.
class FrameReader {
public:
    void feed(const char* bytes, std::size_t count);
    // The body of the next whole frame, if one has arrived.
    std::optional<std::string> next();
    bool broken() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Bytes received that are not yet part of a whole frame.
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    std::string buffer_;
    std::size_t start_ = 0;
    std::string error_;
};

}  // namespace realtime::wire
