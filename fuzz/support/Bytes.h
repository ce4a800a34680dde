#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

// Reads typed values off the front of a fuzzer's input, for harnesses whose input is a
// structure rather than one text. Past the end every read gives zero or "", so any input,
// however short, decodes to something.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
    bool flag() { return byte() & 1; }
    std::int8_t signedByte() { return static_cast<std::int8_t>(byte()); }
    // A number below the limit (which must be positive).
    int below(int limit) { return byte() % limit; }
    // Four bytes, little-endian.
    std::int32_t integer() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    double real() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A length byte (below the limit), then that many bytes.
    std::string text(int maxLength = 64) {
        std::size_t length = static_cast<std::size_t>(below(maxLength + 1));
        if (length > size_ - std::min(position_, size_)) length = size_ - std::min(position_, size_);
        std::string result(reinterpret_cast<const char*>(data_ + position_), length);
        position_ += length;
        return result;
    }
    // Everything not read yet.
    std::string rest() {
        std::string result =
            empty() ? std::string() : std::string(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
        position_ = size_;
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace fuzz
