#include "platform/gfx/image.hpp"

#include "platform/file_bytes.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/png_reader.hpp"

#include <cstring>
#include <optional>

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

// A plain PNG sheet is cut while it is decoded: each row goes straight into the frames it
// crosses, with no copy of the whole sheet. Nothing when the file is not a plain PNG (or is
// faulty), so that the image library gets to read it.
std::optional<std::shared_ptr<Image>> cutPlainPng(std::span<const std::uint8_t> bytes, int cellWidth,
                                                  int cellHeight, int first, int count, int flags) {
    PngReader reader;
    if (!reader.open(bytes)) return std::nullopt;
    const auto grid = cellGrid(reader.width(), reader.height(), cellWidth, cellHeight, first, count);
    if (!grid) return std::shared_ptr<Image>();
    std::vector<Pixmap> frames;
    frames.reserve(count);
    // The cells lie wholly inside the sheet, so every byte of every frame is written below.
    for (int i = 0; i < count; ++i) frames.push_back(Pixmap::unfilled(cellWidth, cellHeight));
    const std::size_t cellBytes = static_cast<std::size_t>(cellWidth) * 4;
    const bool read = reader.readRows([&](int y, const std::uint8_t* row) {
        const int band = y / cellHeight;
        if (band >= grid->rows) return;
        const int line = y % cellHeight;
        for (int column = 0; column < grid->columns; ++column) {
            const int frame = band * grid->columns + column - first;
            if (frame < 0 || frame >= count) continue;
            std::memcpy(frames[frame].pixels() + line * cellBytes, row + column * cellBytes, cellBytes);
        }
    });
    if (!read) return std::nullopt;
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

void Image::setHandle(float x, float y) {
    m_handleX = x;
    m_handleY = y;
}

void Image::midHandle() { setHandle(m_width * 0.5f, m_height * 0.5f); }

const Pixmap& Image::pixmap(int index) const {
    static const Pixmap none;
    if (index < 0 || index >= frameCount()) return none;
    return m_pixmaps[index];
}

std::shared_ptr<ImageFrame> Image::frame(int index) {
    if (index < 0 || index >= frameCount()) return nullptr;
    Driver2D* driver = graphicsDriver();
    if (!driver) return nullptr;
    Slot& slot = m_slots[index];
    const unsigned generation = graphicsGeneration();
    // Textures belong to one graphics context: a new driver or new graphics needs new frames.
    if (!slot.frame || slot.driver != driver || slot.generation != generation) {
        slot.frame = driver->CreateFrameFromPixmap(m_pixmaps[index], m_flags);
        slot.driver = driver;
        slot.generation = generation;
    }
    return slot.frame;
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
    auto pixmap = Pixmap::load(url);
    return pixmap ? wholeImage(std::move(*pixmap), flags) : nullptr;
}

std::shared_ptr<Image> loadImage(std::span<const std::uint8_t> bytes, int flags) {
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? wholeImage(std::move(*pixmap), flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                                     int flags) {
    auto bytes = loadBytes(url);
    return bytes ? loadAnimImage(*bytes, cellWidth, cellHeight, first, count, flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(std::span<const std::uint8_t> bytes, int cellWidth, int cellHeight,
                                     int first, int count, int flags) {
    if (auto image = cutPlainPng(bytes, cellWidth, cellHeight, first, count, flags)) return *image;
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? createAnimImage(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

} // namespace platform
