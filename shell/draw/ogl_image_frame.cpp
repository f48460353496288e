/*
 * Wraps a frame of the OpenGL driver so that it follows the extension's screen transform. Plain
 * draws pass through the current extended driver, while polygons are transformed here vertex by
 * vertex and sent to OpenGL directly. The wrapped frame supplies the texture and its coordinate
 * scales in both cases.
 */
#include "shell/draw/ogl_image_frame.hpp"

#include "platform/gfx/gl_driver2d.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/draw/gl_extended2d_driver.hpp"

#include <GL/gl.h>

void TOGLImageFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
                          float sh) {
    if (!glif) return;
    if (TExtended2DDriver* driver = currentExtendedDriver()) {
        // The inner draw runs inside the callback because the changed rotation and scale hold only
        // until ScreenTransformed returns.
        driver->ScreenTransformed(tx, ty, [&](float x, float y) { glif->Draw(x0, y0, x1, y1, x, y, sx, sy, sw, sh); });
    } else {
        glif->Draw(x0, y0, x1, y1, tx, ty, sx, sy, sw, sh);
    }
}

// Unlike Draw, this applies no screen transform to (x, y), so the caller passes an origin that has
// already been through it.
void TOGLImageFrame::DrawPoly(std::span<const float> vertices, float hx, float hy, float x, float y) {
    // Each vertex takes four floats, so 12 is a triangle, and 14 is refused because it ends in a
    // partial vertex.
    if (!glif || vertices.size() < 12 || vertices.size() % 4 != 0) return;
    // The drawing matrix recorded by the extension in use (in the game that is the single
    // OpenGL extension instance).
    const TExtended2DDriver* matrixSource = currentExtendedDriver();
    if (!matrixSource) matrixSource = existingGLDriverExtension();
    // The identity matrix stays in use when there is no extension to read from.
    float ix = 1, iy = 0, jx = 0, jy = 1;
    if (matrixSource) {
        ix = matrixSource->m2d_ix;
        iy = matrixSource->m2d_iy;
        jx = matrixSource->m2d_jx;
        jy = matrixSource->m2d_jy;
    }
    const float us = glif->TextureScaleU(), vs = glif->TextureScaleV();
    std::vector<float> xyst;
    xyst.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); i += 4) {
        // The handle comes off before the matrix, so rotation turns about it. With matrix (0, -1,
        // 1, 0), no handle and origin (100, 50), vertex (10, 0) lands at (100, 60).
        const float px = vertices[i] - hx, py = vertices[i + 1] - hy;
        xyst.push_back(px * ix + py * iy + x);
        xyst.push_back(px * jx + py * jy + y);
        xyst.push_back(vertices[i + 2] * us);
        xyst.push_back(vertices[i + 3] * vs);
    }
    // An empty draw of the wrapped frame makes its texture current.
    glif->Draw(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    emitPolygon(xyst);
}

void TOGLImageFrame::emitPolygon(const std::vector<float>& xyst) {
    glBegin(GL_POLYGON);
    for (std::size_t i = 0; i + 3 < xyst.size(); i += 4) {
        // OpenGL attaches the current texture coordinate to a vertex when glVertex2f is called, so
        // it must be set first.
        glTexCoord2f(xyst[i + 2], xyst[i + 3]);
        glVertex2f(xyst[i], xyst[i + 1]);
    }
    glEnd();
}

void TOGLImageFrame::SetWrap(platform::TextureWrap s, platform::TextureWrap t) {
    if (glif) glif->SetWrap(s, t);
}

// A scale of 1 stands in while no frame is wrapped.
float TOGLImageFrame::TextureScaleU() const { return glif ? glif->TextureScaleU() : 1.0f; }
float TOGLImageFrame::TextureScaleV() const { return glif ? glif->TextureScaleV() : 1.0f; }

std::shared_ptr<TOGLImageFrame> TOGLImageFrame::CreateFromPixmap(const platform::Pixmap& pixmap, int flags,
                                                               platform::Driver2D* source) {
    if (!source) source = platform::glDriver2D();
    auto inner = source->CreateFrameFromPixmap(pixmap, flags);
    if (!inner) return nullptr;
    auto frame = std::make_shared<TOGLImageFrame>();
    frame->glif = std::move(inner);
    return frame;
}
