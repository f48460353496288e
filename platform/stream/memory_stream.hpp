#pragma once
// A stream over bytes in memory: either an owned, growable buffer (read and write) or a
// read-only view of bytes that live elsewhere (embedded files).

#include "platform/stream/stream.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// Stream over a byte buffer in memory.
class MemoryStream : public Stream {
  public:
    /// An empty, writable buffer.
    MemoryStream() = default;
    /// A writable buffer holding `bytes`, positioned at its start.
    explicit MemoryStream(std::vector<std::uint8_t> bytes);
    /// A read-only view of `size` bytes at `data`, which must outlive the stream.
    static MemoryStream view(const void* data, std::size_t size);

    std::size_t readBytes(void* buffer, std::size_t count) override;
    /// Writes at the position, growing the buffer; a read-only view writes nothing.
    std::size_t writeBytes(const void* data, std::size_t count) override;
    bool seek(std::int64_t position) override;
    std::int64_t position() const override { return static_cast<std::int64_t>(m_position); }
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes().size()); }

    /// True for a read-only view.
    bool readOnly() const { return m_view != nullptr; }
    /// Every byte of the stream (view or owned buffer).
    std::span<const std::uint8_t> bytes() const;
    /// Moves the owned buffer out (a view is copied); the stream is left empty.
    std::vector<std::uint8_t> takeBytes();

  private:
    std::vector<std::uint8_t> m_buffer;
    const std::uint8_t* m_view = nullptr;
    std::size_t m_viewSize = 0;
    std::size_t m_position = 0;
};

} // namespace platform
