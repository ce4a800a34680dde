/*
 * Walks the length fields of PNG and JPEG bytes without decoding a pixel, to decide whether the
 * decoder may have them. Both walks compare a claimed length with the bytes that remain before
 * moving past it. The PNG walk judges bounds alone; the JPEG walk also remembers which Huffman
 * tables, and whether a frame header, came before the current segment, because a scan depends on
 * them. Nothing is kept between calls.
 */
#include "platform/engine/io/PictureCheck.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// JPEG markers.
constexpr int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDht = 0xC4;
// A frame header of another kind falls through to the rejection of unknown markers.
constexpr int kSofBaseline = 0xC0, kSofExtended = 0xC1, kSofProgressive = 0xC2;

// Restart markers stand inside the entropy-coded data and carry no length, so they must not end a
// scan.
bool isRestart(int marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// Segments the decoder reads or skips by their length, besides the frame, scan and tables.
bool isPlainSegment(int marker) {
    return marker == 0xDB /* quantisation tables */ || marker == 0xDD /* restart interval */ ||
           marker == 0xDC /* number of lines */ || (marker >= 0xE0 && marker <= 0xEF) /* application */ ||
           marker == 0xFE /* comment */;
}

}  // namespace

// The walk starts after the 8-byte signature, which the caller has already matched. Running out of
// bytes without meeting IEND also passes.
bool PictureCheck::pngChunksFit(const unsigned char* data, std::size_t length) {
    for (std::size_t i = 8; i + 8 <= length;) {
        std::size_t size = static_cast<std::size_t>(data[i]) << 24 | data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3];
        // Subtracting from the length, rather than adding to i, keeps a huge size from
        // overflowing; the loop condition keeps the difference from going below zero.
        if (size > length - i - 8) return false;
        if (std::equal(data + i + 4, data + i + 8, "IEND")) return true;
        // A chunk has 12 bytes around its data: length, type and checksum. One with 13 data bytes
        // at offset 8 puts the next at 33.
        i += 12 + size;
    }
    return true;
}

bool PictureCheck::jpegSegmentsSound(const unsigned char* data, std::size_t length) {
    if (length < 2 || data[0] != 0xFF || data[1] != kSoi) return false;
    bool defined[2][4] = {};  // [DC, AC][table]
    bool frame = false, progressive = false;
    std::size_t i = 2;
    while (true) {
        if (i >= length || data[i] != 0xFF) return false;
        while (i < length && data[i] == 0xFF) ++i;  // fill bytes
        if (i >= length) return false;
        const int marker = data[i++];
        if (marker == kEoi) return frame;
        if (i + 2 > length) return false;
        // A segment's length counts its own two bytes, so 2 means an empty body and anything less
        // is malformed.
        const std::size_t size = static_cast<std::size_t>(data[i] << 8 | data[i + 1]);
        if (size < 2 || size > length - i) return false;
        const unsigned char* body = data + i + 2;
        const std::size_t bodySize = size - 2;
        i += size;

        if (marker == kDht) {
            for (std::size_t t = 0; t < bodySize;) {
                // A table takes one byte for kind and number, 16 counts of codes by bit length,
                // then one byte per code. With 162 codes that is 179 bytes, and another table may
                // follow in the same segment.
                if (bodySize - t < 17) return false;
                const int kind = body[t] >> 4, table = body[t] & 15;
                if (kind > 1 || table > 3) return false;
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16; ++k) codes += body[t + k];
                if (codes > 256 || bodySize - t - 17 < codes) return false;
                defined[kind][table] = true;
                t += 17 + codes;
            }
        } else if (marker == kSofBaseline || marker == kSofExtended || marker == kSofProgressive) {
            if (frame) return false;
            frame = true;
            progressive = marker == kSofProgressive;
        } else if (marker == kSos) {
            // The body holds the component count, two bytes per component and three closing bytes.
            // Three components give 10 bytes, with the spectral start at index 7 and the
            // approximation at index 9.
            if (!frame || bodySize < 1 || bodySize != 4 + 2 * static_cast<std::size_t>(body[0])) return false;
            const int components = body[0];
            const int spectralStart = body[1 + 2 * components];
            const int approximationHigh = body[3 + 2 * components] >> 4;
            for (int c = 0; c < components; ++c) {
                const int dc = body[2 + 2 * c] >> 4, ac = body[2 + 2 * c] & 15;
                if (dc > 3 || ac > 3) return false;
                // A sequential scan needs both kinds of table. A progressive one needs a DC table
                // just for the first DC pass, since refining DC values reads plain bits, and an AC
                // table when it starts above coefficient 0.
                const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
                const bool usesAc = !progressive || spectralStart != 0;
                if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) return false;
            }
            // The entropy-coded data runs to the next marker: a 0xFF followed by neither a
            // stuffed zero nor a restart marker.
            while (i + 1 < length &&
                   !(data[i] == 0xFF && data[i + 1] != 0 && !isRestart(data[i + 1]) && data[i + 1] != 0xFF)) {
                ++i;
            }
            // Otherwise i rests on the 0xFF of the next marker, which is what the top of the outer
            // loop expects.
            if (i + 1 >= length) return false;
        } else if (!isPlainSegment(marker)) {
            return false;
        }
    }
}

}  // namespace engine
