/*
 * Builds typed and text access on the virtual readBytes and writeBytes of the derived streams.
 * Integers pass through one pair of templates that apply the byte order; signed values and floats
 * are converted bit for bit to and from the unsigned type of the same width. A short typed
 * transfer sets the sticky failure flag, so callers can check once after a run of calls.
 */
#include "platform/stream/stream.hpp"

#include <bit>
#include <cstring>

namespace platform {

bool Stream::readExact(void* buffer, std::size_t count) {
    if (readBytes(buffer, count) == count) return true;
    markFailed();
    return false;
}

// Multi-byte values are assembled byte by byte so that the result does not depend on the
// machine's own byte order.
template <typename U> U Stream::readUnsigned() {
    unsigned char bytes[sizeof(U)];
    // After a short read the partly filled bytes are discarded and 0 is returned.
    if (!readExact(bytes, sizeof(U))) return 0;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // The most significant byte is taken first: little-endian bytes 34 12 are read from index
        // 1, then 0, giving 0x12 and then 0x1234.
        std::size_t index = m_order == ByteOrder::LittleEndian ? sizeof(U) - 1 - i : i;
        value = static_cast<U>((value << 8) | bytes[index]);
    }
    return value;
}

template <typename U> void Stream::writeUnsigned(U value) {
    unsigned char bytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // Here the least significant byte comes first: 0x1234 stores 34 at index 0 in
        // little-endian order and at index 1 in big-endian order.
        std::size_t index = m_order == ByteOrder::LittleEndian ? i : sizeof(U) - 1 - i;
        bytes[index] = static_cast<unsigned char>(value >> (8 * i));
    }
    if (writeBytes(bytes, sizeof(U)) != sizeof(U)) markFailed();
}

std::uint8_t Stream::readU8() {
    return readUnsigned<std::uint8_t>();
}
std::int8_t Stream::readI8() {
    return static_cast<std::int8_t>(readUnsigned<std::uint8_t>());
}
std::uint16_t Stream::readU16() {
    return readUnsigned<std::uint16_t>();
}
std::int16_t Stream::readI16() {
    return static_cast<std::int16_t>(readUnsigned<std::uint16_t>());
}
std::uint32_t Stream::readU32() {
    return readUnsigned<std::uint32_t>();
}
std::int32_t Stream::readI32() {
    return static_cast<std::int32_t>(readUnsigned<std::uint32_t>());
}
float Stream::readF32() {
    return std::bit_cast<float>(readUnsigned<std::uint32_t>());
}
double Stream::readF64() {
    return std::bit_cast<double>(readUnsigned<std::uint64_t>());
}

void Stream::writeU8(std::uint8_t value) {
    writeUnsigned(value);
}
void Stream::writeI8(std::int8_t value) {
    writeUnsigned(static_cast<std::uint8_t>(value));
}
void Stream::writeU16(std::uint16_t value) {
    writeUnsigned(value);
}
void Stream::writeI16(std::int16_t value) {
    writeUnsigned(static_cast<std::uint16_t>(value));
}
void Stream::writeU32(std::uint32_t value) {
    writeUnsigned(value);
}
void Stream::writeI32(std::int32_t value) {
    writeUnsigned(static_cast<std::uint32_t>(value));
}
void Stream::writeF32(float value) {
    writeUnsigned(std::bit_cast<std::uint32_t>(value));
}
void Stream::writeF64(double value) {
    writeUnsigned(std::bit_cast<std::uint64_t>(value));
}

std::string Stream::readLine() {
    std::string line;
    char c;
    while (readBytes(&c, 1) == 1) {
        if (c == '\n') break;
        line.push_back(c);
    }
    // One "\r" is dropped, also from a last line that has no "\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string Stream::readString(std::size_t count) {
    std::string text(count, '\0');
    std::size_t got = readBytes(text.data(), count);
    if (got < count) {
        markFailed();
        text.resize(got);
    }
    return text;
}

std::vector<std::uint8_t> Stream::readAll() {
    std::vector<std::uint8_t> bytes;
    // The size serves just to reserve memory; a wrong or zero value does not change the result.
    std::int64_t left = size() - position();
    if (left > 0) bytes.reserve(static_cast<std::size_t>(left));
    // Read in chunks until the data ends: the size of some files is not known in advance.
    unsigned char chunk[16384];
    for (;;) {
        std::size_t got = readBytes(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // Data of exactly 16384 bytes needs a second read, which returns 0 and ends the loop.
        if (got < sizeof chunk) break;
    }
    return bytes;
}

void Stream::writeString(std::string_view text) {
    if (writeBytes(text.data(), text.size()) != text.size()) markFailed();
}

void Stream::writeLine(std::string_view text) {
    writeString(text);
    writeString("\n");
}

} // namespace platform
