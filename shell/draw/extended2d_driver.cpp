/*
 * Wraps another 2D driver and adds a virtual resolution with borders, plus rotation, zoom and
 * focus of the whole screen. Drawing calls have their position transformed and shifted by focus
 * and border, then go on to the wrapped driver. State calls are passed on too, and most are also
 * remembered, so that the border bars painted at each flip can restore what they disturb.
 * `SetResolution` computes the layout that the viewport, mouse and border code rely on. The free
 * functions at the end act on the extended driver that is current.
 */
#include "shell/draw/extended2d_driver.hpp"

#include "platform/gfx/image.hpp"
#include "platform/gfx/image_frame.hpp"
#include "platform/gfx/pixmap.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Not an owner: `SetGraphics` sets it and the destructor clears it, so it is null while no
// extended driver is current.
TExtended2DDriver* currentExtended = nullptr;

constexpr float degreesToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

} // namespace

TExtended2DDriver* currentExtendedDriver() { return currentExtended; }

TExtended2DDriver::~TExtended2DDriver() {
    // Clears the pointer only if it is still this driver's, so destroying an old driver does not
    // unregister a newer one.
    if (currentExtended == this) currentExtended = nullptr;
}

void TExtended2DDriver::InitFields() {
    border_red = border_green = border_blue = 0;
    border_mode = 0;
    border_x = border_y = 0;
    full_width = virt_width = static_cast<float>(platform::graphicsWidth());
    full_height = virt_height = static_cast<float>(platform::graphicsHeight());
    tform_scr_rot = 0;
    tform_scr_zoom = 1.0f;
    // Must follow the rotation and zoom assignments, as the matrix is computed from them.
    UpdateTransform();
    focus_x = focus_y = 0;
    m2d_blend = 1;
    m2d_alpha = 1.0f;
    m2d_linewidth = 1.0f;
    m2d_clsred = m2d_clsgreen = m2d_clsblue = 0;
    m2d_red = m2d_green = m2d_blue = 255;
}

std::vector<platform::DisplayMode> TExtended2DDriver::GraphicsModes() { return _m2ddriver->GraphicsModes(); }

void TExtended2DDriver::SetGraphics(const std::shared_ptr<platform::Graphics>& graphics) {
    _m2ddriver->SetGraphics(graphics);
    // Asks the platform which driver is current after the switch; the cast gives null when that is
    // not an extended driver, and the free functions below then do nothing.
    currentExtended = dynamic_cast<TExtended2DDriver*>(platform::graphicsDriver());
}

void TExtended2DDriver::Flip(int sync) {
    // Comes last before the swap, so the bars cover anything the scene drew outside the virtual
    // area.
    ClearBorder();
    _m2ddriver->Flip(sync);
}

void TExtended2DDriver::SetBlend(int mode) {
    // The copy is what `ClearBorder` restores from; a blend mode set on the wrapped driver
    // directly would be lost at the next flip.
    m2d_blend = mode;
    _m2ddriver->SetBlend(mode);
}

void TExtended2DDriver::SetAlpha(float alpha) {
    m2d_alpha = alpha;
    _m2ddriver->SetAlpha(alpha);
}

void TExtended2DDriver::SetColor(int red, int green, int blue) {
    m2d_red = red;
    m2d_green = green;
    m2d_blue = blue;
    _m2ddriver->SetColor(red, green, blue);
}

void TExtended2DDriver::SetClsColor(int red, int green, int blue) {
    m2d_clsred = red;
    m2d_clsgreen = green;
    m2d_clsblue = blue;
    _m2ddriver->SetClsColor(red, green, blue);
}

void TExtended2DDriver::SetTransform(float ix, float iy, float jx, float jy) {
    m2d_ix = ix;
    m2d_iy = iy;
    m2d_jx = jx;
    m2d_jy = jy;
    _m2ddriver->SetTransform(ix, iy, jx, jy);
}

void TExtended2DDriver::SetLineWidth(float width) {
    m2d_linewidth = width;
    _m2ddriver->SetLineWidth(width);
}

void TExtended2DDriver::Cls() { _m2ddriver->Cls(); }

void TExtended2DDriver::DrawPixmap(const platform::Pixmap& pixmap, float x, float y) {
    _m2ddriver->DrawPixmap(pixmap, x, y);
}

platform::Pixmap TExtended2DDriver::GrabPixmap(int x, int y, int width, int height) {
    return _m2ddriver->GrabPixmap(x, y, width, height);
}

void TExtended2DDriver::SetResolution(float width, float height) {
    virt_width = width;
    virt_height = height;
    const float gw = static_cast<float>(platform::graphicsWidth());
    const float gh = static_cast<float>(platform::graphicsHeight());
    // Mode 0 has no borders: the virtual size is stretched over the whole window, and the two axes
    // may scale differently.
    if (border_mode == 0) {
        border_x = border_y = 0;
        full_width = width;
        full_height = height;
        ratio = 1.0f;
        _m2ddriver->SetResolution(width, height);
        adj_vp_x = adj_vp_y = 0;
        adj_vp_width = static_cast<int>(gw);
        adj_vp_height = static_cast<int>(gh);
        _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
        return;
    }
    // The smaller ratio lets both axes fit. For 800 by 600 in a 2000 by 1200 window it is min(2.5,
    // 2) = 2, so the full area is 1000 by 600 units, with borders 100 units wide at left and right
    // and none above or below.
    ratio = std::min(gw / width, gh / height);
    // Bit 4 allows only whole-number scaling: 2.5 becomes 2. A window smaller than the virtual
    // size stays at 1, so the picture is not shrunk and the borders become negative.
    if (border_mode & 4) ratio = std::max(std::floor(ratio), 1.0f);
    // Without a window (or with a zero virtual size) there is nothing to fit: keep one pixel
    // per unit instead of dividing by zero below.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) ratio = 1.0f;
    full_height = gh / ratio;
    full_width = gw / ratio;
    border_x = (full_width - width) * 0.5f;
    border_y = (full_height - height) * 0.5f;
    // Whole-unit borders, together with the whole ratio, keep the picture on exact pixels.
    if (border_mode & 4) {
        border_x = std::floor(border_x);
        border_y = std::floor(border_y);
    }
    _m2ddriver->SetResolution(full_width, full_height);
    adj_vp_x = adj_vp_y = 0;
    // Rounding the units up before scaling makes up for the fraction that the conversion to int
    // cuts off.
    adj_vp_width = static_cast<int>(std::ceil(full_width) * ratio);
    adj_vp_height = static_cast<int>(std::ceil(full_height) * ratio);
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TExtended2DDriver::SetViewport(int x, int y, int width, int height) {
    // Shrinks the requested rectangle to the part inside the borders. With the 2000 by 1200 window
    // above, sx is 1.25 and sy is 1, so (0, 0, 2000, 1200) becomes (200, 0, 1600, 1200).
    float sx = full_width / virt_width, sy = full_height / virt_height;
    // A zero virtual size gives infinity or not-a-number; the negated comparison catches the
    // latter as well.
    if (!(sx > 0.0f) || !std::isfinite(sx)) sx = 1.0f;
    if (!(sy > 0.0f) || !std::isfinite(sy)) sy = 1.0f;
    adj_vp_x = static_cast<int>(border_x * ratio + x / sx);
    adj_vp_y = static_cast<int>(border_y * ratio + y / sy);
    adj_vp_width = static_cast<int>(width / sx);
    adj_vp_height = static_cast<int>(height / sy);
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TExtended2DDriver::SetBorderMode(int mode) {
    border_mode = mode;
    // The layout depends on the mode, so it is recomputed at once for the same virtual size. This
    // also resets the viewport to the whole window.
    SetResolution(virt_width, virt_height);
}

void TExtended2DDriver::SetBorderColor(int red, int green, int blue) {
    border_red = red;
    border_green = green;
    border_blue = blue;
}

void TExtended2DDriver::ClearBorder() {
    // Bit 1 asks for painted bars. A mode without it can still fit the picture, but leaves the
    // border area as drawn.
    if (!(border_mode & 1)) return;
    const float rotation = platform::getRotation();
    float originX = 0, originY = 0, handleX = 0, handleY = 0, scaleX = 1, scaleY = 1;
    platform::getOrigin(originX, originY);
    platform::getHandle(handleX, handleY);
    platform::getScale(scaleX, scaleY);

    // The scene's viewport may exclude the borders, so it is widened to the full area first.
    _m2ddriver->SetViewport(0, 0, static_cast<int>(std::ceil(full_width) * ratio),
                            static_cast<int>(std::ceil(full_height) * ratio));
    // These calls go to the wrapped driver directly, so the remembered `m2d_` values survive and
    // can be restored below.
    _m2ddriver->SetColor(border_red, border_green, border_blue);
    _m2ddriver->SetAlpha(1.0f);
    platform::setOrigin(0, 0);
    platform::setHandle(0, 0);
    platform::setTransform(0, 1, 1);
    _m2ddriver->SetBlend(2);

    const float bottom = border_y + virt_height, right = border_x + virt_width;
    // Top, bottom, left and right bars, drawn past the screen's rotation, zoom and focus so that
    // they stay at the window's edges. They reach one unit beyond the full area to leave no gap
    // from rounding.
    _m2ddriver->DrawRect(-1, -1, full_width + 1, border_y, 0, 0);
    _m2ddriver->DrawRect(-1, bottom, full_width + 1, full_height + 1, 0, 0);
    _m2ddriver->DrawRect(-1, border_y - 1, border_x, bottom + 1, 0, 0);
    _m2ddriver->DrawRect(right, border_y - 1, full_width + 1, bottom + 1, 0, 0);

    SetColor(m2d_red, m2d_green, m2d_blue);
    _m2ddriver->SetAlpha(m2d_alpha);
    platform::setOrigin(originX, originY);
    platform::setHandle(handleX, handleY);
    platform::setTransform(rotation, scaleX, scaleY);
    SetBlend(m2d_blend);
    // Restores the viewport as last adjusted; going through `SetViewport` would adjust it a second
    // time.
    _m2ddriver->SetViewport(adj_vp_x, adj_vp_y, adj_vp_width, adj_vp_height);
}

void TExtended2DDriver::SetScreenRotation(float degrees) {
    tform_scr_rot = degrees;
    UpdateTransform();
}

void TExtended2DDriver::SetZoom(float factor) {
    tform_scr_zoom = factor;
    UpdateTransform();
}

void TExtended2DDriver::SetFocus(float x, float y) {
    focus_x = x;
    focus_y = y;
}

void TExtended2DDriver::SetMidFocus() { SetFocus(virt_width * 0.5f, virt_height * 0.5f); }

void TExtended2DDriver::UpdateTransform() {
    // The negated angle makes positive degrees turn the picture counter-clockwise on screen, where
    // y grows downward. At 90 degrees and zoom 2, the point (1, 0) lands at about (0, -2).
    const float t = degreesToRadians(-tform_scr_rot);
    const float z = tform_scr_zoom;
    tform_scr_ix = z * std::cos(t);
    tform_scr_iy = -z * std::sin(t);
    tform_scr_jx = z * std::sin(t);
    tform_scr_jy = z * std::cos(t);
}

void TExtended2DDriver::TransformPoint(float& x, float& y) {
    // Both results need both old coordinates, so they are copied before x is overwritten.
    const float px = x, py = y;
    x = px * tform_scr_ix + py * tform_scr_iy;
    y = px * tform_scr_jx + py * tform_scr_jy;
}

void TExtended2DDriver::DrawingPointFromVirtual(float vx, float vy, float& x, float& y) {
    // Undoes the drawing path in reverse: scale to full units, remove border and focus, then
    // rotate back, divide by the zoom and remove the origin. With a full width of 1000, a virtual
    // width of 800, a border of 100 and no focus, 400 becomes 500 - 100 = 400, while 0 becomes
    // -100, inside the left bar.
    const float mx = vx * (full_width / virt_width) - border_x - focus_x;
    const float my = vy * (full_height / virt_height) - border_y - focus_y;
    // The angle is not negated here, unlike in `UpdateTransform`, because this is the inverse
    // rotation.
    const float r = degreesToRadians(tform_scr_rot);
    const float z = tform_scr_zoom;
    float originX = 0, originY = 0;
    platform::getOrigin(originX, originY);
    x = (mx * std::cos(r) - my * std::sin(r)) / z - originX;
    y = (mx * std::sin(r) + my * std::cos(r)) / z - originY;
}

void TExtended2DDriver::ExtendedMouse(float& x, float& y) {
    DrawingPointFromVirtual(platform::virtualMouseX(), platform::virtualMouseY(), x, y);
}

void TExtended2DDriver::Plot(float x, float y) {
    TransformPoint(x, y);
    _m2ddriver->Plot(x + focus_x + border_x, y + focus_y + border_y);
}

void TExtended2DDriver::DrawLine(float x0, float y0, float x1, float y1, float tx, float ty) {
    TransformPoint(x0, y0);
    TransformPoint(x1, y1);
    // End points and offset can be transformed separately because the matrix is linear. Focus and
    // border are added to the offset alone, as adding them to the end points too would count them
    // twice.
    TransformPoint(tx, ty);
    _m2ddriver->DrawLine(x0, y0, x1, y1, tx + focus_x + border_x, ty + focus_y + border_y);
}

void TExtended2DDriver::DrawRect(float x0, float y0, float x1, float y1, float tx, float ty) {
    // The corners are passed on unchanged; only the position is replaced by the one handed to the
    // callback.
    ScreenTransformed(tx, ty, [&](float x, float y) { _m2ddriver->DrawRect(x0, y0, x1, y1, x, y); });
}

void TExtended2DDriver::DrawOval(float x0, float y0, float x1, float y1, float tx, float ty) {
    ScreenTransformed(tx, ty, [&](float x, float y) { _m2ddriver->DrawOval(x0, y0, x1, y1, x, y); });
}

void TExtended2DDriver::DrawPoly(std::span<const float> xy, float handleX, float handleY, float tx, float ty) {
    ScreenTransformed(tx, ty, [&](float x, float y) { _m2ddriver->DrawPoly(xy, handleX, handleY, x, y); });
}

void applyBorderMode(int mode) {
    if (auto* driver = currentExtendedDriver()) driver->SetBorderMode(mode);
}

void applyBorderColor(int red, int green, int blue) {
    if (auto* driver = currentExtendedDriver()) driver->SetBorderColor(red, green, blue);
}

void rotateScreen(float degrees) {
    if (auto* driver = currentExtendedDriver()) driver->SetScreenRotation(degrees);
}

void zoomScreen(float factor) {
    if (auto* driver = currentExtendedDriver()) driver->SetZoom(factor);
}

void focusScreenAt(float x, float y) {
    if (auto* driver = currentExtendedDriver()) driver->SetFocus(x, y);
}

void focusScreenMiddle() {
    if (auto* driver = currentExtendedDriver()) driver->SetMidFocus();
}

void readTransformedMouse(float& x, float& y) {
    // Without an extended driver x and y keep the caller's values, so callers should initialise
    // them.
    if (auto* driver = currentExtendedDriver()) driver->ExtendedMouse(x, y);
}

void drawImagePolygon(std::span<const float> vertices, platform::Image* image, int frameIndex) {
    if (!image) return;
    auto frame = image->frame(frameIndex);
    TExtended2DDriver* driver = currentExtendedDriver();
    if (!frame || !driver) return;
    float handleX = 0, handleY = 0, originX = 0, originY = 0;
    platform::getHandle(handleX, handleY);
    platform::getOrigin(originX, originY);
    // There is no position argument: the polygon is placed by its own vertices, the origin and the
    // current handle.
    driver->ScreenTransformed(originX, originY, [&](float x, float y) {
        driver->DrawPolyImage(vertices, frame.get(), handleX, handleY, x, y);
    });
}

void drawImageCutout(platform::Image* image, float x, float y, std::span<const float> vertices, int frameIndex) {
    if (!image) return;
    auto frame = image->frame(frameIndex);
    TExtended2DDriver* driver = currentExtendedDriver();
    if (!frame || !driver) return;
    std::vector<float> quads;
    quads.reserve(vertices.size() * 2);
    // Writes each pair twice, as `DrawPolyImage` is given four floats per vertex here: (10, 20)
    // becomes 10, 20, 10, 20. `drawImagePolygon` does no such expansion and passes its list on as
    // it is. An odd last value is dropped.
    for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
        quads.insert(quads.end(), {vertices[i], vertices[i + 1], vertices[i], vertices[i + 1]});
    }
    float originX = 0, originY = 0;
    platform::getOrigin(originX, originY);
    driver->ScreenTransformed(originX + x, originY + y, [&](float ox, float oy) {
        // Uses the image's own handle, not the current drawing handle that `drawImagePolygon`
        // takes.
        driver->DrawPolyImage(quads, frame.get(), image->handleX(), image->handleY(), ox, oy);
    });
}
