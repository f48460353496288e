#pragma once
// A stream over a file on disk, buffered by the C library.

#include "platform/stream/stream.hpp"

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

/// Stream over a file on disk. Read opens an existing file; Write creates or empties it;
/// ReadWrite keeps an existing file's bytes and creates a missing one.
class FileStream : public Stream {
  public:
    /// Opens `path` in `mode`; nothing when it cannot be opened (missing, a folder, no rights).
    static std::unique_ptr<FileStream> open(const std::string& path, OpenMode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t readBytes(void* buffer, std::size_t count) override;
    std::size_t writeBytes(const void* data, std::size_t count) override;
    bool seek(std::int64_t position) override;
    std::int64_t position() const override;
    std::int64_t size() const override;
    bool flush() override;

    /// Flushes and asks the system to put the file's bytes on the disk; false on error.
    bool sync();
    /// Flushes and closes the file; false when a buffered write failed. Later calls do nothing.
    bool close();
    /// The mode the file was opened in.
    OpenMode mode() const { return m_mode; }

  private:
    FileStream(std::FILE* file, OpenMode mode) : m_file(file), m_mode(mode) {}
    // The C library needs a seek or flush between a read and a write on the same file.
    enum class LastOp { None, Read, Write };
    void switchTo(LastOp op);

    std::FILE* m_file;
    OpenMode m_mode;
    LastOp m_last = LastOp::None;
};

} // namespace platform
