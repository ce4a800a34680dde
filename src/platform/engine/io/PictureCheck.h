#pragma once

#include <cstddef>

namespace engine {

// Checks of picture bytes before they reach the decoder (Debian's stb_image 2.27), for the
// faults of that decoder that such bytes can reach: it grows a buffer to whatever a PNG chunk
// claims, writes past a JPEG Huffman table of more than 256 codes, and decodes a JPEG scan
// with a Huffman table that no segment defined from uninitialised memory.
class PictureCheck {
public:
    PictureCheck() = delete;

    // Every chunk of the PNG, up to its end chunk, lies within the bytes.
    static bool pngChunksFit(const unsigned char* data, std::size_t length);

    // The JPEG is a sequence of well-formed segments from its start marker to its end marker,
    // with no bytes between them but fill bytes; each Huffman table holds at most 256 codes;
    // there is one frame header, before the first scan; and every scan uses only Huffman
    // tables that an earlier segment defined. A JPEG that a careful encoder wrote passes.
    static bool jpegSegmentsSound(const unsigned char* data, std::size_t length);
};

}  // namespace engine
