/*
 * Puts an OpenGL-specific layer around another 2D driver: graphics and frames are made by the
 * wrapped driver and then tied to this one. Create has to succeed before the other methods that
 * use the wrapped driver are called. One shared instance is built on demand, and a separate lookup
 * returns it without building it.
 */
#include "shell/draw/gl_extended2d_driver.hpp"

#include "platform/gfx/gl_driver2d.hpp"
#include "platform/gfx/graphics.hpp"
#include "shell/draw/ogl_image_frame.hpp"

#include <GL/gl.h>

#include <memory>

namespace {

std::unique_ptr<TGLExtended2DDriver>& instance() {
    static std::unique_ptr<TGLExtended2DDriver> single;
    return single;
}

} // namespace

TGLExtended2DDriver* TGLExtended2DDriver::Create(platform::Driver2D* glDriver) {
    if (!glDriver) glDriver = platform::glDriver2D();
    // Leaving here keeps the fields as they were, since the defaults are set only once a driver is
    // known.
    if (!glDriver) return nullptr;
    _m2ddriver = glDriver;
    InitFields();
    return this;
}

// The wrapped driver's graphics object carries its own window; a copy bound to this driver
// makes the drawing layer send every call here.
std::shared_ptr<platform::Graphics> TGLExtended2DDriver::AttachGraphics(void* widget, int flags) {
    auto inner = _m2ddriver->AttachGraphics(widget, flags);
    if (!inner) return nullptr;
    auto graphics = std::make_shared<platform::Graphics>(*inner);
    graphics->driver = this;
    return graphics;
}

std::shared_ptr<platform::Graphics> TGLExtended2DDriver::CreateGraphics(int width, int height, int depth, int hz,
                                                                        int flags) {
    auto inner = _m2ddriver->CreateGraphics(width, height, depth, hz, flags);
    if (!inner) return nullptr;
    auto graphics = std::make_shared<platform::Graphics>(*inner);
    graphics->driver = this;
    return graphics;
}

std::shared_ptr<platform::ImageFrame> TGLExtended2DDriver::CreateFrameFromPixmap(const platform::Pixmap& pixmap,
                                                                                 int flags) {
    // The wrapped driver is passed as the source; passing this driver would call straight back
    // into this method without end.
    return TOGLImageFrame::CreateFromPixmap(pixmap, flags, _m2ddriver);
}

void TGLExtended2DDriver::DrawPolyImage(std::span<const float> vertices, platform::ImageFrame* frame, float hx,
                                        float hy, float x, float y) {
    // The cast gives null for a null frame as well as for a frame of another type.
    if (auto* oglFrame = dynamic_cast<TOGLImageFrame*>(frame)) oglFrame->DrawPoly(vertices, hx, hy, x, y);
}

void TGLExtended2DDriver::SetBlend(int mode) {
    // This goes first because the wrapped driver sets blend state of its own, which would
    // otherwise replace the factors chosen below.
    TExtended2DDriver::SetBlend(mode);
    switch (mode) {
    case 6:
        // The sum is source * target + target * source, so a source of 0.5 leaves the target as it
        // is.
        applyGLBlend(GL_DST_COLOR, GL_SRC_COLOR);
        break;
    case 7:
        applyGLBlend(GL_ONE, GL_ZERO);
        break;
    case 8:
        applyGLBlend(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
        break;
    case 9:
        applyGLBlend(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA);
        break;
    default:
        break;
    }
}

void TGLExtended2DDriver::applyGLBlend(unsigned source, unsigned destination) {
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
    // An alpha test left on by an earlier mode could drop pixels before they are blended.
    glDisable(GL_ALPHA_TEST);
}

TGLExtended2DDriver* getGLDriverExtension() {
    auto& single = instance();
    if (!single) {
        auto driver = std::make_unique<TGLExtended2DDriver>();
        // The instance is kept only when Create succeeds; after a failure the slot stays empty and
        // the next call tries again.
        if (driver->Create()) single = std::move(driver);
    }
    return single.get();
}

TGLExtended2DDriver* existingGLDriverExtension() { return instance().get(); }
