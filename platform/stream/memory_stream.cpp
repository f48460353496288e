/*
 * Serves stream reads and writes from one of two sources, and the view pointer decides which: when
 * set, the bytes belong to someone else and writes are refused, otherwise the owned vector is used
 * and grows on demand. Both share one position, kept within 0..size().
 */
#include "platform/stream/memory_stream.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : m_buffer(std::move(bytes)) {}

MemoryStream MemoryStream::view(const void* data, std::size_t size) {
    MemoryStream stream;
    stream.m_view = static_cast<const std::uint8_t*>(data);
    stream.m_viewSize = size;
    return stream;
}

std::span<const std::uint8_t> MemoryStream::bytes() const {
    if (m_view) return {m_view, m_viewSize};
    return {m_buffer.data(), m_buffer.size()};
}

std::size_t MemoryStream::readBytes(void* buffer, std::size_t count) {
    auto all = bytes();
    // The early return also keeps the subtraction below from wrapping around.
    if (m_position >= all.size()) return 0;
    std::size_t n = std::min(count, all.size() - m_position);
    std::memcpy(buffer, all.data() + m_position, n);
    m_position += n;
    return n;
}

std::size_t MemoryStream::writeBytes(const void* data, std::size_t count) {
    if (m_view) return 0;
    if (count == 0) return 0;
    // Writing 5 bytes at position 2 of a 4-byte buffer resizes it to 7, overwriting the last two.
    if (m_position + count > m_buffer.size()) m_buffer.resize(m_position + count);
    std::memcpy(m_buffer.data() + m_position, data, count);
    m_position += count;
    return count;
}

bool MemoryStream::seek(std::int64_t position) {
    if (position < 0 || position > size()) {
        markFailed();
        return false;
    }
    m_position = static_cast<std::size_t>(position);
    return true;
}

std::vector<std::uint8_t> MemoryStream::takeBytes() {
    std::vector<std::uint8_t> out;
    if (m_view) {
        out.assign(m_view, m_view + m_viewSize);
        m_view = nullptr;
        m_viewSize = 0;
    } else {
        out = std::move(m_buffer);
        // A moved-from vector has unspecified content, so it is emptied explicitly.
        m_buffer.clear();
    }
    m_position = 0;
    return out;
}

} // namespace platform
