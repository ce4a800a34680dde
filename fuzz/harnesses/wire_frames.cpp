// The real-time service's wire encoding over any byte stream, as a socket hands it over: cut
// into frames from pieces of any size, and each body read both as a request (what torvi-cloud
// reads) and as a message (what a client reads). The frames that come out do not depend on
// how the bytes arrived, and whatever decodes encodes back to a frame that decodes to the same
// frame again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/Wire.h"
#include "support/Harness.h"

namespace {

using namespace realtime;

std::vector<std::string> frames(wire::FrameReader& reader) {
    std::vector<std::string> bodies;
    while (auto body = reader.next()) bodies.push_back(*body);
    return bodies;
}

template <class T, class Decode>
void expectRoundTrip(const wire::Decoded<T>& decoded, Decode decode) {
    FUZZ_EXPECT(decoded.value.has_value() != !decoded.error.empty());
    if (!decoded.value) return;
    const auto frame = wire::encode(*decoded.value);
    FUZZ_EXPECT(frame && frame->size() > wire::HEADER_BYTES);
    const auto again = decode(std::string_view(*frame).substr(wire::HEADER_BYTES));
    FUZZ_EXPECT(again.value);
    // Compared as bytes: a real that is not a number never equals itself, but it keeps its bits.
    FUZZ_EXPECT(wire::encode(*again.value) == frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const char* stream = reinterpret_cast<const char*>(data);
    wire::FrameReader whole;
    whole.feed(stream, size);
    const std::vector<std::string> bodies = frames(whole);

    // The same bytes in pieces, their size taken from the input's length.
    const std::size_t piece = 1 + size % 61;
    wire::FrameReader pieces;
    std::vector<std::string> again;
    for (std::size_t at = 0; at < size; at += piece) {
        pieces.feed(stream + at, std::min(piece, size - at));
        for (auto& body : frames(pieces)) again.push_back(std::move(body));
    }
    FUZZ_EXPECT(again == bodies);
    FUZZ_EXPECT(pieces.broken() == whole.broken() && pieces.buffered() == whole.buffered());

    for (const std::string& body : bodies) {
        FUZZ_EXPECT(!body.empty() && body.size() <= wire::MAX_BODY);
        expectRoundTrip(wire::decodeRequest(body), wire::decodeRequest);
        expectRoundTrip(wire::decodeMessage(body), wire::decodeMessage);
    }
    return 0;
}
