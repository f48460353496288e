#include "platform/gfx/image.hpp"

#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/image_frame.hpp"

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
    if (pixmap.empty() || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return nullptr;
    const int columns = pixmap.width() / cellWidth;
    const int rows = pixmap.height() / cellHeight;
    if (columns == 0 || static_cast<long long>(first) + count > static_cast<long long>(columns) * rows)
        return nullptr;
    std::vector<Pixmap> frames;
    frames.reserve(count);
    for (int cell = first; cell < first + count; ++cell) {
        frames.push_back(pixmap.copyRect((cell % columns) * cellWidth, (cell / columns) * cellHeight, cellWidth,
                                         cellHeight));
    }
    return finish(std::move(frames), resolveFlags(flags));
}

std::shared_ptr<Image> loadImage(const std::string& url, int flags) {
    auto pixmap = Pixmap::load(url);
    return pixmap ? createImage(*pixmap, flags) : nullptr;
}

std::shared_ptr<Image> loadImage(std::span<const std::uint8_t> bytes, int flags) {
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? createImage(*pixmap, flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                                     int flags) {
    auto pixmap = Pixmap::load(url);
    return pixmap ? createAnimImage(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

std::shared_ptr<Image> loadAnimImage(std::span<const std::uint8_t> bytes, int cellWidth, int cellHeight,
                                     int first, int count, int flags) {
    auto pixmap = Pixmap::decode(bytes);
    return pixmap ? createAnimImage(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

} // namespace platform
