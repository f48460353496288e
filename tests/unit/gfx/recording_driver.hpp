#pragma once
// A 2D driver for headless tests: it draws nothing and records every call with its arguments.

#include "platform/gfx/driver2d.hpp"
#include "platform/gfx/graphics.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/pixmap.hpp"

#include <memory>
#include <string>
#include <vector>

namespace gfxtest {

/// One recorded call: its name and its numeric arguments in order.
struct Call {
    std::string name;
    std::vector<float> args;
};

class RecordingDriver;

/// A frame made by `RecordingDriver`: records "FrameDraw" and "FrameWrap" on its driver.
class RecordingFrame : public platform::ImageFrame {
public:
    RecordingFrame(RecordingDriver& driver, int id, float uScale, float vScale)
        : m_driver(driver), id(id), uScale(uScale), vScale(vScale) {}
    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
              float sh) override;
    void SetWrap(platform::TextureWrap s, platform::TextureWrap t) override;
    float TextureScaleU() const override { return uScale; }
    float TextureScaleV() const override { return vScale; }

private:
    RecordingDriver& m_driver;

public:
    const int id;
    const float uScale;
    const float vScale;
};

/// Records each call as a `Call`; `CreateGraphics` gives graphics without a window of the size
/// asked for (or refuses when `refuseGraphics` is set).
class RecordingDriver : public platform::Driver2D {
public:
    std::vector<Call> calls;
    std::vector<platform::DisplayMode> modes{{640, 480, 24, 60}};
    bool refuseGraphics = false;
    int framesMade = 0;
    std::vector<platform::Pixmap> framePixmaps; ///< the pixmap of each frame made, by id

    std::vector<platform::DisplayMode> GraphicsModes() override;
    std::shared_ptr<platform::Graphics> AttachGraphics(void* widget, int flags) override;
    std::shared_ptr<platform::Graphics> CreateGraphics(int width, int height, int depth, int hz, int flags) override;
    void SetGraphics(const std::shared_ptr<platform::Graphics>& graphics) override;
    void Flip(int sync) override;
    std::shared_ptr<platform::ImageFrame> CreateFrameFromPixmap(const platform::Pixmap& pixmap, int flags) override;
    void SetBlend(int mode) override;
    void SetAlpha(float alpha) override;
    void SetColor(int red, int green, int blue) override;
    void SetClsColor(int red, int green, int blue) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetTransform(float ix, float iy, float jx, float jy) override;
    void SetLineWidth(float width) override;
    void Cls() override;
    void Plot(float x, float y) override;
    void DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) override;
    void DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) override;
    void DrawPixmap(const platform::Pixmap& pixmap, float x, float y) override;
    platform::Pixmap GrabPixmap(int x, int y, int width, int height) override;
    void SetResolution(float width, float height) override;

    void record(std::string name, std::vector<float> args) { calls.push_back({std::move(name), std::move(args)}); }
    /// The calls of one name, in order.
    std::vector<Call> named(const std::string& name) const;
    /// The last call of one name (an empty call when there is none).
    Call last(const std::string& name) const;
    /// Only the names, in order.
    std::vector<std::string> names() const;
};

} // namespace gfxtest
