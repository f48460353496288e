/*
 * Wraps a C library file handle as a stream, made only through open, whose mode then decides
 * whether reads and writes do anything. Both pass through switchTo, which remembers the last
 * direction and separates a read from a write. Once closed, the handle is null and further calls
 * do no file work.
 */
#include "platform/stream/file_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<FileStream> FileStream::open(const std::string& path, OpenMode mode) {
    // fopen happily opens a folder for reading on Linux; a stream over a folder is refused.
    struct stat info {};
    bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return nullptr;

    std::FILE* file = nullptr;
    switch (mode) {
    case OpenMode::Read:
        file = std::fopen(path.c_str(), "rb");
        break;
    case OpenMode::Write:
        file = std::fopen(path.c_str(), "wb");
        break;
    case OpenMode::ReadWrite:
        // "w+b" would empty an existing file and "r+b" fails on a missing one, so the earlier stat
        // picks between them.
        file = std::fopen(path.c_str(), exists ? "r+b" : "w+b");
        break;
    }
    if (!file) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<FileStream>(new FileStream(file, mode));
}

FileStream::~FileStream() {
    close();
}

void FileStream::switchTo(LastOp op) {
    // A seek by zero bytes keeps the position and still meets the C library's rule. The first
    // operation, or one right after a seek, needs none.
    if (m_last != LastOp::None && m_last != op) std::fseek(m_file, 0, SEEK_CUR);
    m_last = op;
}

std::size_t FileStream::readBytes(void* buffer, std::size_t count) {
    if (!m_file || m_mode == OpenMode::Write || count == 0) return 0;
    switchTo(LastOp::Read);
    std::size_t got = std::fread(buffer, 1, count, m_file);
    // The end of the file is not an error here; a failing device is.
    if (got < count && std::ferror(m_file)) markFailed();
    return got;
}

std::size_t FileStream::writeBytes(const void* data, std::size_t count) {
    if (!m_file || m_mode == OpenMode::Read || count == 0) return 0;
    switchTo(LastOp::Write);
    return std::fwrite(data, 1, count, m_file);
}

bool FileStream::seek(std::int64_t position) {
    // The end itself is a valid position: in a file of 10 bytes, 10 works and 11 fails. size()
    // pushes out buffered writes first, so bytes just written count.
    if (!m_file || position < 0 || position > size() ||
        ::fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0) {
        markFailed();
        return false;
    }
    // The seek just done already separates the directions, so either may follow.
    m_last = LastOp::None;
    return true;
}

std::int64_t FileStream::position() const {
    if (!m_file) return 0;
    return static_cast<std::int64_t>(::ftello(m_file));
}

std::int64_t FileStream::size() const {
    if (!m_file) return 0;
    // Bytes still in the write buffer count: push them out before asking the system.
    if (m_last == LastOp::Write) std::fflush(m_file);
    struct stat info {};
    if (::fstat(::fileno(m_file), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_size);
}

bool FileStream::flush() {
    return m_file && std::fflush(m_file) == 0;
}

bool FileStream::sync() {
    // The flush has to come first: fsync knows nothing of bytes still in the C library's buffer.
    return flush() && ::fsync(::fileno(m_file)) == 0;
}

bool FileStream::close() {
    if (!m_file) return true;
    bool ok = std::fclose(m_file) == 0;
    // Cleared even when fclose fails, because the handle is gone either way and the destructor
    // calls close again.
    m_file = nullptr;
    return ok;
}

} // namespace platform
