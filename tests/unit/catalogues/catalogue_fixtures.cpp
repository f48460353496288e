/*
 * Builds BMP and WAV files in memory, registers byte vectors as embedded files, and surrounds a
 * catalogue test with a temporary working directory and emptied global state. The picture and
 * sound builders return plain byte vectors, which a test hands to registerEmbedded or puts on disk
 * through writeBytes. SetUp must run before relative level paths are used, since it creates the
 * folder and enters it; TearDown leaves the folder before deleting it. Embedded files are not
 * undone: their bytes stay in a process-wide store.
 */
#include "catalogue_fixtures.hpp"

#include "entities/assets/audio_editor.hpp"
#include "entities/assets/audio_listeners.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/entity_context.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"
#include "shell/core/loading_progress.hpp"

#include <cstdlib>
#include <deque>
#include <fstream>

namespace catalogue_test {
namespace {

// Low byte first, because BMP and WAV both store numbers little-endian: 0x1234 is appended as 34
// 12. Bits above the low 16 are dropped.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::vector<std::uint8_t> bmp(int width, int height, int bits, const std::vector<std::uint8_t>& palette,
                              std::uint32_t rgb) {
    const int bytesPerPixel = bits / 8;
    // BMP rows are padded to a multiple of four bytes. Ten pixels at 24 bits take 30 bytes, and
    // (30 + 3) & ~3 gives 32.
    const unsigned rowSize = static_cast<unsigned>((width * bytesPerPixel + 3) & ~3);
    const unsigned dataSize = rowSize * static_cast<unsigned>(height);
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: 54 for
    // 24 bits, 54 + 256 * 4 = 1078 for 8 bits.
    const unsigned offset = 54 + static_cast<unsigned>(palette.size());
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + dataSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<unsigned>(width));
    put32(out, static_cast<unsigned>(height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    put32(out, dataSize);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, bits == 8 ? 256 : 0);
    put32(out, 0);
    out.insert(out.end(), palette.begin(), palette.end());
    std::vector<std::uint8_t> row(rowSize, 0);
    for (int x = 0; x < width; ++x) {
        if (bits == 24) {
            // Pixels are stored blue, green, red, so 0x336699 becomes 99 66 33.
            row[x * 3] = static_cast<std::uint8_t>(rgb & 0xFF);
            row[x * 3 + 1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
        } else {
            row[x] = static_cast<std::uint8_t>(x & 0xFF);
        }
    }
    // A positive height means bottom-up rows, but one row is repeated throughout, so the order
    // makes no difference.
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

// A deque, because emplace_back leaves existing elements where they are; the data pointers given
// to the embedded file registry stay valid as more files are added.
std::deque<std::vector<std::uint8_t>>& embeddedStore() {
    static std::deque<std::vector<std::uint8_t>> store;
    return store;
}

} // namespace

std::vector<std::uint8_t> bmpBytes(int width, int height, std::uint32_t rgb) {
    return bmp(width, height, 24, {}, rgb);
}

std::vector<std::uint8_t> paletteBmpBytes(int width, int height) {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(static_cast<std::uint8_t>(i));
        palette.push_back(static_cast<std::uint8_t>(255 - i));
        palette.push_back(static_cast<std::uint8_t>(i / 2));
        palette.push_back(0);
    }
    return bmp(width, height, 8, palette, 0);
}

std::vector<std::uint8_t> wavBytes(int frames) {
    std::vector<std::uint8_t> out;
    const unsigned dataSize = static_cast<unsigned>(frames) * 2;
    for (char c : std::string("RIFF"))
        out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples, so 2205 frames give 36 + 4410 = 4446.
    put32(out, 36 + dataSize);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 22050 * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data"))
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, dataSize);
    // The mask keeps samples within 0 to 16383, positive as signed 16-bit values. The ramp
    // restarts at frame 443, where 443 * 37 = 16391 wraps to 7.
    for (int i = 0; i < frames; ++i)
        put16(out, static_cast<unsigned>((i * 37) & 0x3FFF));
    return out;
}

bool registerEmbedded(const std::string& name, std::vector<std::uint8_t> bytes) {
    // Checked before storing, so a repeated registration adds no bytes to the store.
    if (platform::findEmbeddedFile(name)) return false;
    auto& kept = embeddedStore().emplace_back(std::move(bytes));
    return platform::registerEmbeddedFile(name, kept.data(), kept.size());
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CatalogueTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvoran-catalogues-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so `root` may be taken from `pattern` only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "maps" / "Level");
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(root);
    catalogueLevelName() = "Level";
    platform::setAudioDriver("null");
    T_Audio::deleteAllT_Audio();
    T_Audio::SetMasterVolume(1.0f);
    T_Audio::SetMusicPlay(1);
    setSoundListenerSource({});
    TSkinEditor::GetInstance()->Reset(1);
    TAudioEditor::GetInstance()->Reset(1);
    setLoadingBarHook({});
    setLoadingProgressHook({});
}

void CatalogueTest::TearDown() {
    T_Audio::deleteAllT_Audio();
    setSoundListenerSource({});
    TSkinEditor::GetInstance()->Reset(1);
    TAudioEditor::GetInstance()->Reset(1);
    // Tests install hooks that capture their local variables by reference; those variables are
    // gone once the test body has returned.
    setLoadingBarHook({});
    setLoadingProgressHook({});
    catalogueLevelName().clear();
    std::error_code ec;
    // The working directory is restored before the folder under it is removed. The error_code
    // overloads keep a failed clean-up from throwing.
    std::filesystem::current_path(previousDirectory, ec);
    std::filesystem::remove_all(root, ec);
}

void CatalogueTest::writeLevelFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    writeBytes(root / "maps" / "Level" / name, bytes);
}

} // namespace catalogue_test
