#include "platform/gfx/gl_image_frame.hpp"

#include "platform/gfx/gl_driver2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

GLint wrapValue(TextureWrap wrap) { return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

} // namespace

std::shared_ptr<GLImageFrame> GLImageFrame::create(GLDriver2D& driver, const Pixmap& pixmap, int flags) {
    if (pixmap.empty()) return nullptr;
    const int w = pixmap.width(), h = pixmap.height();
    const int tw = powerOfTwoAtLeast(w), th = powerOfTwoAtLeast(h);
    // The frame at the top-left; the last column and row repeated into the spare texels.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y) {
        const std::uint8_t* src = pixmap.pixels() + std::min(y, h - 1) * pixmap.pitch();
        std::uint8_t* dst = texels.data() + static_cast<std::size_t>(y) * tw * 4;
        std::copy_n(src, w * 4, dst);
        for (int x = w; x < tw; ++x) std::copy_n(src + (w - 1) * 4, 4, dst + x * 4);
    }
    std::shared_ptr<GLImageFrame> frame(new GLImageFrame(driver));
    frame->m_contextId = driver.contextId();
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &frame->m_texture);
    if (frame->m_texture == 0) return nullptr;
    glBindTexture(GL_TEXTURE_2D, frame->m_texture);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = filtered ? GL_LINEAR : GL_NEAREST;
    if (mipmapped) minFilter = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    frame->m_uScale = 1.0f / tw;
    frame->m_vScale = 1.0f / th;
    return frame;
}

bool GLImageFrame::contextValid() const { return m_driver.hasContext() && m_driver.contextId() == m_contextId; }

GLImageFrame::~GLImageFrame() {
    // A texture of a closed window went with its context; its name may belong to another now.
    if (m_texture && contextValid()) glDeleteTextures(1, &m_texture);
}

void GLImageFrame::bind() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
}

void GLImageFrame::Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
                        float sh) {
    if (!contextValid()) return;
    const float* m = m_driver.matrix();
    const float u0 = sx * m_uScale, v0 = sy * m_vScale;
    const float u1 = (sx + sw) * m_uScale, v1 = (sy + sh) * m_vScale;
    bind();
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(x0 * m[0] + y0 * m[1] + tx, x0 * m[2] + y0 * m[3] + ty);
    glTexCoord2f(u1, v0);
    glVertex2f(x1 * m[0] + y0 * m[1] + tx, x1 * m[2] + y0 * m[3] + ty);
    glTexCoord2f(u1, v1);
    glVertex2f(x1 * m[0] + y1 * m[1] + tx, x1 * m[2] + y1 * m[3] + ty);
    glTexCoord2f(u0, v1);
    glVertex2f(x0 * m[0] + y1 * m[1] + tx, x0 * m[2] + y1 * m[3] + ty);
    glEnd();
}

void GLImageFrame::SetWrap(TextureWrap s, TextureWrap t) {
    if (!contextValid()) return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapValue(s));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapValue(t));
}

} // namespace platform
