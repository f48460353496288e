#pragma once
// A byte stream with position, size and typed reads and writes in either byte order. File,
// memory and embedded streams derive from it; `openStream` picks one by URL.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Byte order of the multi-byte reads and writes of a stream.
enum class ByteOrder { LittleEndian, BigEndian };

/// How a stream is opened: Read (existing data, read only), Write (created or emptied, write
/// only) or ReadWrite (existing data kept, created when missing, both directions).
enum class OpenMode { Read, Write, ReadWrite };

/// A positioned byte stream. Typed reads that meet the end of the data (or an error) return 0
/// and set a failure flag that stays set until `clearFailure`; typed writes that cannot write
/// every byte set it too. Readers check `failed()` once after a run of reads.
class Stream {
  public:
    virtual ~Stream() = default;

    /// Reads up to `count` bytes into `buffer`; returns how many were read (fewer at the end).
    virtual std::size_t readBytes(void* buffer, std::size_t count) = 0;
    /// Writes `count` bytes; returns how many were written (fewer on error or a read-only stream).
    virtual std::size_t writeBytes(const void* data, std::size_t count) = 0;
    /// Moves to the absolute byte `position`; a position outside 0..size() fails, returns false
    /// and marks the stream failed.
    virtual bool seek(std::int64_t position) = 0;
    /// Current byte position from the start.
    virtual std::int64_t position() const = 0;
    /// Total size in bytes (including bytes written so far).
    virtual std::int64_t size() const = 0;
    /// Pushes buffered writes to the underlying storage; false on error.
    virtual bool flush() { return true; }

    /// True when the position is at or beyond the end of the data.
    bool eof() const { return position() >= size(); }
    /// Moves `count` bytes forward (or back when negative); same rules as `seek`.
    bool skip(std::int64_t count) { return seek(position() + count); }

    /// Byte order of the multi-byte reads and writes below; little-endian by default.
    ByteOrder byteOrder() const { return m_order; }
    /// Sets the byte order of the multi-byte reads and writes.
    void setByteOrder(ByteOrder order) { m_order = order; }

    /// True once a read or write came up short or a seek failed.
    bool failed() const { return m_failed; }
    /// Clears the failure flag.
    void clearFailure() { m_failed = false; }

    /// Reads exactly `count` bytes into `buffer`; false (and failed) when fewer were available.
    bool readExact(void* buffer, std::size_t count);

    /// Unsigned and signed 8, 16 and 32-bit integers and 32 and 64-bit IEEE floats in the
    /// stream's byte order; 0 when the data ends first (the stream is then failed).
    std::uint8_t readU8();
    std::int8_t readI8();
    std::uint16_t readU16();
    std::int16_t readI16();
    std::uint32_t readU32();
    std::int32_t readI32();
    float readF32();
    double readF64();

    /// Writes the value in the stream's byte order; a short write marks the stream failed.
    void writeU8(std::uint8_t value);
    void writeI8(std::int8_t value);
    void writeU16(std::uint16_t value);
    void writeI16(std::int16_t value);
    void writeU32(std::uint32_t value);
    void writeI32(std::int32_t value);
    void writeF32(float value);
    void writeF64(double value);

    /// Reads up to the next "\n" (dropped, and a "\r" ending the line with it); at the end of
    /// the data returns what is left (empty at the end). Does not mark the stream failed.
    std::string readLine();
    /// Reads `count` bytes as text; fewer at the end of the data (the stream is then failed).
    std::string readString(std::size_t count);
    /// Reads every byte from the position to the end.
    std::vector<std::uint8_t> readAll();

    /// Writes the bytes of `text` without any terminator.
    void writeString(std::string_view text);
    /// Writes `text` followed by "\n".
    void writeLine(std::string_view text);

  protected:
    /// Sets the failure flag (derived streams call it on errors).
    void markFailed() { m_failed = true; }

  private:
    template <typename U> U readUnsigned();
    template <typename U> void writeUnsigned(U value);

    ByteOrder m_order = ByteOrder::LittleEndian;
    bool m_failed = false;
};

} // namespace platform
