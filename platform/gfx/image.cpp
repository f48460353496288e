#include "platform/gfx/image.hpp"

#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/png_reader.hpp"

#include <cstring>
#include <optional>
#include <system_error>

namespace platform {
namespace {

int resolveFlags(int flags) { return flags == -1 ? autoImageFlags() : flags; }

std::shared_ptr<Image> finish(std::vector<Pixmap> frames, int flags) {
    if (flags & MASKEDIMAGE) {
        int r = 0, g = 0, b = 0;
        getMaskColor(r, g, b);
        for (auto& frame : frames) frame.maskColor(r, g, b);
    }
    auto image = std::make_shared<Image>(std::move(frames), flags);
    if (autoMidHandle()) image->midHandle();
    return image;
}

std::shared_ptr<Image> wholeImage(Pixmap pixmap, int flags) {
    if (pixmap.empty()) return nullptr;
    std::vector<Pixmap> frames;
    frames.push_back(std::move(pixmap));
    return finish(std::move(frames), resolveFlags(flags));
}

// Where the cells of a sheet lie: `columns` cells per row, `rows` full rows.
struct CellGrid {
    int columns = 0, rows = 0;
};

std::optional<CellGrid> cellGrid(int sheetWidth, int sheetHeight, int cellWidth, int cellHeight, int first,
                                 int count) {
    if (sheetWidth <= 0 || sheetHeight <= 0 || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0)
        return std::nullopt;
    const CellGrid grid{sheetWidth / cellWidth, sheetHeight / cellHeight};
    const long long cells = static_cast<long long>(grid.columns) * grid.rows;
    if (grid.columns == 0 || static_cast<long long>(first) + count > cells) return std::nullopt;
    return grid;
}

// Takes the memory of the wanted frames of an opened plain PNG: a frame that is the whole
// picture gets room to be decoded in place (`cutRows` then writes it there).
void allocateFrames(const PngReader& reader, int cellWidth, int cellHeight, int first, std::vector<Pixmap>& frames,
                    const std::vector<bool>& wanted) {
    const int count = static_cast<int>(frames.size());
    if (count == 1 && first == 0 && wanted[0] && cellWidth == reader.width() && cellHeight == reader.height()) {
        frames[0] = Pixmap::unfilled(cellWidth, cellHeight, reader.workBytes());
        return;
    }
    for (int i = 0; i < count; ++i)
        if (wanted[i]) frames[i] = Pixmap::unfilled(cellWidth, cellHeight);
}

// Cuts the wanted cells of an opened plain PNG, their memory taken by `allocateFrames`, while
// it is decoded: each row goes straight into the frames it crosses, with no copy of the whole
// sheet. `wanted(frame)` chooses the frames made; the others stay empty. False when the
// compressed data is faulty.
bool cutRows(const PngReader& reader, const CellGrid& grid, int cellWidth, int cellHeight, int first,
             std::vector<Pixmap>& frames, const std::vector<bool>& wanted) {
    const int count = static_cast<int>(frames.size());
    if (count == 1 && first == 0 && wanted[0] && cellWidth == reader.width() &&
        cellHeight == reader.height()) {
        // One frame that is the whole picture is decoded where its pixels stay.
        return reader.readPixels(frames[0].pixels());
    }
    // The cells lie wholly inside the sheet, so every byte of every wanted frame is written.
    const std::size_t cellBytes = static_cast<std::size_t>(cellWidth) * 4;
    return reader.readRows([&](int y, const std::uint8_t* row) {
        const int band = y / cellHeight;
        if (band >= grid.rows) return;
        const int line = y % cellHeight;
        for (int column = 0; column < grid.columns; ++column) {
            const int frame = band * grid.columns + column - first;
            if (frame < 0 || frame >= count || !wanted[frame]) continue;
            std::memcpy(frames[frame].pixels() + line * cellBytes, row + column * cellBytes, cellBytes);
        }
    });
}

// A plain PNG sheet becomes an image that keeps the file's bytes and decodes its frames when
// first drawn: loading reads the file's header and chunk structure only (its picture data,
// with the chunk checksums, is read when decoded). Nothing when the file is not a plain PNG, so
// that the image library gets to read it; null when the cells do not fit.
std::optional<std::shared_ptr<Image>> deferredPng(SharedBytes bytes, int cellWidth, int cellHeight, int first,
                                                  int count, int flags) {
    PngReader reader;
    if (!reader.open(bytes.span(), false)) return std::nullopt;
    if (!cellGrid(reader.width(), reader.height(), cellWidth, cellHeight, first, count))
        return std::shared_ptr<Image>();
    flags = resolveFlags(flags);
    Image::Source source;
    source.bytes = std::move(bytes);
    source.cellWidth = cellWidth;
    source.cellHeight = cellHeight;
    source.first = first;
    if (flags & MASKEDIMAGE) {
        source.masked = true;
        getMaskColor(source.maskRed, source.maskGreen, source.maskBlue);
    }
    auto image = std::make_shared<Image>(std::move(source), count, flags);
    if (autoMidHandle()) image->midHandle();
    return image;
}

// The same for bytes the caller keeps: the frames are decoded at once.
std::optional<std::shared_ptr<Image>> cutPlainPng(std::span<const std::uint8_t> bytes, int cellWidth,
                                                  int cellHeight, int first, int count, int flags) {
    PngReader reader;
    if (!reader.open(bytes)) return std::nullopt;
    const auto grid = cellGrid(reader.width(), reader.height(), cellWidth, cellHeight, first, count);
    if (!grid) return std::shared_ptr<Image>();
    std::vector<Pixmap> frames(count);
    const std::vector<bool> every(count, true);
    allocateFrames(reader, cellWidth, cellHeight, first, frames, every);
    if (!cutRows(reader, *grid, cellWidth, cellHeight, first, frames, every)) return std::nullopt;
    return finish(std::move(frames), resolveFlags(flags));
}

} // namespace

Image::Image(std::vector<Pixmap> frames, int flags)
    : m_flags(flags), m_pixmaps(std::move(frames)), m_slots(m_pixmaps.size()) {
    if (!m_pixmaps.empty()) {
        m_width = m_pixmaps.front().width();
        m_height = m_pixmaps.front().height();
    }
}

Image::Image(Source source, int count, int flags)
    : m_width(source.cellWidth), m_height(source.cellHeight), m_flags(flags), m_source(std::move(source)),
      m_pixmaps(static_cast<std::size_t>(count)), m_slots(static_cast<std::size_t>(count)) {}

void Image::setHandle(float x, float y) {
    m_handleX = x;
    m_handleY = y;
}

void Image::midHandle() { setHandle(m_width * 0.5f, m_height * 0.5f); }

bool Image::hasTexture(int index) const {
    const Slot& slot = m_slots[index];
    return slot.frame && slot.driver == graphicsDriver() && slot.generation == graphicsGeneration();
}

struct Image::PendingDecode {
    PngReader reader;
    CellGrid grid;
    Source source; // a copy: the worker reads it while the image may be looked at elsewhere
    std::vector<Pixmap> frames;
    std::vector<bool> wanted;
    int index = -1; // the frame asked for, given its pixels even beside a texture
    bool decoded = false;
};

std::unique_ptr<Image::PendingDecode> Image::startDecode(int index) const {
    if (!m_source) return nullptr;
    auto pending = std::make_unique<PendingDecode>();
    pending->source = *m_source;
    const Source& source = pending->source;
    if (!pending->reader.open(source.bytes.span(), false)) return nullptr;
    const auto grid = cellGrid(pending->reader.width(), pending->reader.height(), source.cellWidth,
                               source.cellHeight, source.first, frameCount());
    if (!grid) return nullptr;
    pending->grid = *grid;
    pending->index = index;
    // Frames whose texture is current are not needed again; the others in use will be drawn soon.
    pending->wanted.assign(m_pixmaps.size(), false);
    bool any = false;
    for (int i = 0; i < frameCount(); ++i) {
        const bool inUse = m_inUse.empty() || (static_cast<std::size_t>(i) < m_inUse.size() && m_inUse[i]);
        pending->wanted[i] = i == index || (inUse && m_pixmaps[i].empty() && !hasTexture(i));
        any = any || pending->wanted[i];
    }
    if (!any) return nullptr;
    pending->frames.resize(m_pixmaps.size());
    allocateFrames(pending->reader, source.cellWidth, source.cellHeight, source.first, pending->frames,
                   pending->wanted);
    return pending;
}

bool Image::fillDecode(PendingDecode& pending) {
    const Source& source = pending.source;
    pending.decoded = cutRows(pending.reader, pending.grid, source.cellWidth, source.cellHeight, source.first,
                              pending.frames, pending.wanted);
    if (pending.decoded && source.masked)
        for (std::size_t i = 0; i < pending.frames.size(); ++i)
            if (pending.wanted[i]) pending.frames[i].maskColor(source.maskRed, source.maskGreen, source.maskBlue);
    return pending.decoded;
}

void Image::finishDecode(PendingDecode& pending) const {
    // A built-in file's bytes are read again only when frames are decoded again.
    releaseBuiltinFilePages(pending.source.bytes.span());
    if (!pending.decoded) return;
    // A frame drawn since the decode started has its texture: its pixels are not kept beside it.
    for (int i = 0; i < frameCount() && i < static_cast<int>(pending.frames.size()); ++i)
        if (pending.wanted[i] && m_pixmaps[i].empty() && (i == pending.index || !hasTexture(i)))
            m_pixmaps[i] = std::move(pending.frames[i]);
}

void Image::decode(int index) const {
    if (auto pending = startDecode(index)) {
        fillDecode(*pending);
        finishDecode(*pending);
    }
}

const Pixmap& Image::pixmap(int index) const {
    static const Pixmap none;
    if (index < 0 || index >= frameCount()) return none;
    if (m_pixmaps[index].empty()) decode(index);
    return m_pixmaps[index];
}

bool Image::holdsPixels(int index) const {
    return index >= 0 && index < frameCount() && !m_pixmaps[index].empty();
}

std::shared_ptr<ImageFrame> Image::frame(int index) {
    if (index < 0 || index >= frameCount()) return nullptr;
    Driver2D* driver = graphicsDriver();
    if (!driver) return nullptr;
    Slot& slot = m_slots[index];
    const unsigned generation = graphicsGeneration();
    // Textures belong to one graphics context: a new driver or new graphics needs new frames.
    if (!slot.frame || slot.driver != driver || slot.generation != generation) {
        const Pixmap& pixels = pixmap(index);
        slot.frame = pixels.empty() ? nullptr : driver->CreateFrameFromPixmap(pixels, m_flags);
        slot.driver = driver;
        slot.generation = generation;
        if (slot.frame && m_wrap) slot.frame->SetWrap(m_wrap->first, m_wrap->second);
        // Pixels that can be decoded again are not kept beside the texture that holds them.
        if (m_source && slot.frame) m_pixmaps[index] = Pixmap();
    }
    return slot.frame;
}

void Image::setWrap(TextureWrap s, TextureWrap t) {
    m_wrap = std::make_pair(s, t);
    for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot)
        if (slot->frame) slot->frame->SetWrap(s, t);
}

void Image::setFramesInUse(std::vector<bool> inUse) { m_inUse = std::move(inUse); }

void Image::releaseTextures() {
    for (Slot& slot : m_slots) slot = Slot{};
}

std::shared_ptr<Image> createImage(const Pixmap& pixmap, int flags) {
    if (pixmap.empty()) return nullptr;
    return finish({pixmap}, resolveFlags(flags));
}

std::shared_ptr<Image> createAnimImage(const Pixmap& pixmap, int cellWidth, int cellHeight, int first, int count,
                                       int flags) {
    const auto grid = cellGrid(pixmap.width(), pixmap.height(), cellWidth, cellHeight, first, count);
    if (!grid) return nullptr;
    std::vector<Pixmap> frames;
    frames.reserve(count);
    for (int cell = first; cell < first + count; ++cell) {
        const int column = cell % grid->columns, row = cell / grid->columns;
        frames.push_back(pixmap.copyRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
    }
    return finish(std::move(frames), resolveFlags(flags));
}

std::shared_ptr<Image> loadImage(const std::string& url, int flags) {
    auto bytes = shareBytes(url);
    if (!bytes) return nullptr;
    PngReader reader;
    if (reader.open(bytes->span(), false)) {
        const int width = reader.width(), height = reader.height();
        if (auto image = deferredPng(std::move(*bytes), width, height, 0, 1, flags)) return *image;
        return nullptr;
    }
    auto pixmap = Pixmap::decode(bytes->span());
    return pixmap ? wholeImage(std::move(*pixmap), flags) : nullptr;
}

std::shared_ptr<Image> loadImage(std::span<const std::uint8_t> bytes, int flags) {
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? wholeImage(std::move(*pixmap), flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                                     int flags) {
    auto bytes = shareBytes(url);
    if (!bytes) return nullptr;
    if (auto image = deferredPng(*bytes, cellWidth, cellHeight, first, count, flags)) return *image;
    auto pixmap = Pixmap::decode(bytes->span());
    return pixmap ? createAnimImage(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(std::span<const std::uint8_t> bytes, int cellWidth, int cellHeight,
                                     int first, int count, int flags) {
    if (auto image = cutPlainPng(bytes, cellWidth, cellHeight, first, count, flags)) return *image;
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? createAnimImage(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

BackgroundDecode::BackgroundDecode(const std::vector<std::shared_ptr<Image>>& images) {
    for (const auto& image : images)
        if (image)
            if (auto pending = image->startDecode(-1)) m_jobs.push_back(Job{image, std::move(pending)});
    if (m_jobs.empty()) return;
    try {
        m_worker = std::thread([this] {
            for (Job& job : m_jobs) Image::fillDecode(*job.pending);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the frames are decoded when first drawn, as without this.
        m_jobs.clear();
    }
}

BackgroundDecode::~BackgroundDecode() { finish(); }

void BackgroundDecode::finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_worker.joinable()) m_worker.join();
    for (Job& job : m_jobs) job.image->finishDecode(*job.pending);
    m_jobs.clear();
}

} // namespace platform
