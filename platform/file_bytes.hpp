#pragma once
// Whole-file reads for loaders: a path on disk or an "incbin::" URL.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Reads every byte of `url`: "incbin::" + name reads an embedded file, anything else a file
/// on disk. Returns nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> loadBytes(const std::string& url);

/// The bytes of a file kept for reading again later, by loaders that decode on demand: an
/// embedded file is viewed where it lies (it lives for the whole run, so nothing is copied);
/// a file on disk is read once and owned. Copies share the same bytes.
class SharedBytes {
  public:
    /// No bytes.
    SharedBytes() = default;
    /// A view of bytes that live for the whole run (an embedded file).
    static SharedBytes view(std::span<const std::uint8_t> bytes);
    /// Takes the bytes over.
    static SharedBytes own(std::vector<std::uint8_t> bytes);

    std::span<const std::uint8_t> span() const { return m_span; }
    bool empty() const { return m_span.empty(); }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_owned;
    std::span<const std::uint8_t> m_span;
};

/// The bytes of `url` as `loadBytes` finds them, without copying an embedded file. Nothing when
/// it cannot be opened or read.
std::optional<SharedBytes> shareBytes(const std::string& url);

} // namespace platform
