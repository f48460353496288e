/*
 * Turns driver calls into entries of one list, `calls`, kept in the order they were made.
 * Arguments are stored as floats, so flags and sizes lose their integer type, and integers beyond
 * 2^24 may be rounded. Frames hold a reference to the driver that made them and write to the same
 * list, so their draws interleave with the driver's own calls, and the driver must outlive them.
 * Tests read the list back through the lookup methods at the end.
 */
#include "recording_driver.hpp"

namespace gfxtest {

void RecordingFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
                          float sh) {
    // The frame id comes first, so draws of several frames can be told apart; the ten coordinates
    // follow as args[1] to args[10].
    m_driver.record("FrameDraw", {static_cast<float>(id), x0, y0, x1, y1, tx, ty, sx, sy, sw, sh});
}

void RecordingFrame::SetWrap(platform::TextureWrap s, platform::TextureWrap t) {
    // Repeat becomes 1 and any other mode 0: frame 2 repeating in s only gives {2, 1, 0}.
    m_driver.record("FrameWrap", {static_cast<float>(id), static_cast<float>(s == platform::TextureWrap::Repeat),
                                  static_cast<float>(t == platform::TextureWrap::Repeat)});
}

std::vector<platform::DisplayMode> RecordingDriver::GraphicsModes() {
    record("GraphicsModes", {});
    return modes;
}

std::shared_ptr<platform::Graphics> RecordingDriver::AttachGraphics(void*, int flags) {
    record("AttachGraphics", {static_cast<float>(flags)});
    // The attempt is already recorded here, so a refused call still shows in the list.
    if (refuseGraphics) return nullptr;
    auto g = std::make_shared<platform::Graphics>();
    g->driver = this;
    // This call receives no size, so a fixed one is given.
    g->width = 320;
    g->height = 200;
    g->flags = flags;
    return g;
}

std::shared_ptr<platform::Graphics> RecordingDriver::CreateGraphics(int width, int height, int depth, int hz,
                                                                    int flags) {
    record("CreateGraphics", {float(width), float(height), float(depth), float(hz), float(flags)});
    if (refuseGraphics) return nullptr;
    auto g = std::make_shared<platform::Graphics>();
    g->driver = this;
    g->width = width;
    g->height = height;
    g->depth = depth;
    g->hz = hz;
    g->flags = flags;
    return g;
}

void RecordingDriver::SetGraphics(const std::shared_ptr<platform::Graphics>& graphics) {
    // Null graphics are recorded as 0 by 0.
    record("SetGraphics", {graphics ? float(graphics->width) : 0.0f, graphics ? float(graphics->height) : 0.0f});
}

void RecordingDriver::Flip(int sync) { record("Flip", {float(sync)}); }

std::shared_ptr<platform::ImageFrame> RecordingDriver::CreateFrameFromPixmap(const platform::Pixmap& pixmap,
                                                                             int flags) {
    record("CreateFrame", {float(pixmap.width()), float(pixmap.height()), float(flags)});
    // Copied before the id is taken below; both grow by one per frame, so the index here matches
    // the id.
    framePixmaps.push_back(pixmap);
    // Texture scales of a power-of-two texture holding the frame, as a real driver would have.
    int tw = 1, th = 1;
    while (tw < pixmap.width()) tw <<= 1;
    while (th < pixmap.height()) th <<= 1;
    // A 100 by 64 pixmap gives a 128 by 64 texture, hence scales 1/128 and 1/64.
    return std::make_shared<RecordingFrame>(*this, framesMade++, 1.0f / tw, 1.0f / th);
}

void RecordingDriver::SetBlend(int mode) { record("SetBlend", {float(mode)}); }
void RecordingDriver::SetAlpha(float alpha) { record("SetAlpha", {alpha}); }
void RecordingDriver::SetColor(int r, int g, int b) { record("SetColor", {float(r), float(g), float(b)}); }
void RecordingDriver::SetClsColor(int r, int g, int b) { record("SetClsColor", {float(r), float(g), float(b)}); }
void RecordingDriver::SetViewport(int x, int y, int w, int h) {
    record("SetViewport", {float(x), float(y), float(w), float(h)});
}
void RecordingDriver::SetTransform(float ix, float iy, float jx, float jy) {
    record("SetTransform", {ix, iy, jx, jy});
}
void RecordingDriver::SetLineWidth(float width) { record("SetLineWidth", {width}); }
void RecordingDriver::Cls() { record("Cls", {}); }
void RecordingDriver::Plot(float x, float y) { record("Plot", {x, y}); }
void RecordingDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    record("DrawLine", {x0, y0, x1, y1, tx, ty});
}
void RecordingDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    record("DrawRect", {x0, y0, x1, y1, tx, ty});
}
void RecordingDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    record("DrawOval", {x0, y0, x1, y1, tx, ty});
}
void RecordingDriver::DrawPoly(std::span<const float> xy, float hx, float hy, float tx, float ty) {
    // Four fixed values come first, so the points start at args[4]: a triangle gives ten
    // arguments.
    std::vector<float> args{hx, hy, tx, ty};
    args.insert(args.end(), xy.begin(), xy.end());
    record("DrawPoly", std::move(args));
}
void RecordingDriver::DrawPixmap(const platform::Pixmap& pixmap, float x, float y) {
    // Only the size and position are kept, not the pixels.
    record("DrawPixmap", {float(pixmap.width()), float(pixmap.height()), x, y});
}
platform::Pixmap RecordingDriver::GrabPixmap(int x, int y, int w, int h) {
    record("GrabPixmap", {float(x), float(y), float(w), float(h)});
    return platform::Pixmap(w, h);
}
void RecordingDriver::SetResolution(float w, float h) { record("SetResolution", {w, h}); }

std::vector<Call> RecordingDriver::named(const std::string& name) const {
    // The result holds copies, so it stays valid while further calls are recorded.
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

Call RecordingDriver::last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return *it;
    // Check the name to detect this case: a recorded "Cls" has empty arguments too.
    return {};
}

std::vector<std::string> RecordingDriver::names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
}

} // namespace gfxtest
