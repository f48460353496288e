#include "platform/gfx/gl_image_frame.hpp"

#include "platform/gfx/gl_driver2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace platform {
namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

GLint wrapValue(TextureWrap wrap) { return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

bool allOpaque(const Pixmap& pixmap) {
    const std::uint8_t* p = pixmap.pixels();
    const std::size_t count = static_cast<std::size_t>(pixmap.width()) * pixmap.height();
    std::uint8_t all = 0xFF;
    for (std::size_t i = 0; i < count; ++i) all &= p[i * 4 + 3];
    return all == 0xFF;
}

bool nearWhole(float v) { return std::fabs(v - std::round(v)) < 1.0f / 1024.0f; }

// Quads covering at least this area (resolution units squared) get the cheaper drawing state
// below; for smaller ones switching state would cost more than it saves.
constexpr float kLargeQuadArea = 256.0f * 256.0f;

} // namespace

std::shared_ptr<GLImageFrame> GLImageFrame::create(GLDriver2D& driver, const Pixmap& pixmap, int flags) {
    if (pixmap.empty()) return nullptr;
    const int w = pixmap.width(), h = pixmap.height();
    const int tw = powerOfTwoAtLeast(w), th = powerOfTwoAtLeast(h);
    std::shared_ptr<GLImageFrame> frame(new GLImageFrame(driver));
    static std::uint64_t madeSoFar = 0;
    frame->m_serial = ++madeSoFar;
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
    if (tw == w && th == h) {
        // A frame of power-of-two size is uploaded as it is.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels());
    } else {
        // The frame at the top-left, its last column and row repeated into the spare texels, each
        // part sent straight from the pixmap or from a small buffer: a padded copy of the whole
        // texture would cost as much fresh memory again as the texture itself. Mipmaps, when
        // wanted, are made once every part is in.
        if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels());
        // Bands of rows of at most this many bytes.
        constexpr std::size_t kBandBytes = 64 * 1024;
        std::vector<std::uint8_t> band;
        if (tw > w) {
            // The spare columns beside the frame: each row's last pixel repeated.
            const std::size_t rowBytes = static_cast<std::size_t>(tw - w) * 4;
            const int rows = std::max(1, static_cast<int>(kBandBytes / rowBytes));
            for (int y0 = 0; y0 < h; y0 += rows) {
                const int n = std::min(rows, h - y0);
                band.resize(rowBytes * n);
                for (int y = 0; y < n; ++y) {
                    const std::uint8_t* last = pixmap.pixels() + (y0 + y) * pixmap.pitch() + (w - 1) * 4;
                    for (int x = 0; x < tw - w; ++x)
                        std::copy_n(last, 4, band.data() + y * rowBytes + x * 4);
                }
                glTexSubImage2D(GL_TEXTURE_2D, 0, w, y0, tw - w, n, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            }
        }
        if (th > h) {
            // The spare rows below: the last row, with its spare columns, repeated.
            const std::size_t rowBytes = static_cast<std::size_t>(tw) * 4;
            const int rows = std::min(th - h, std::max(1, static_cast<int>(kBandBytes / rowBytes)));
            band.resize(rowBytes * rows);
            const std::uint8_t* last = pixmap.pixels() + (h - 1) * pixmap.pitch();
            for (int y = 0; y < rows; ++y) {
                std::uint8_t* row = band.data() + y * rowBytes;
                std::copy_n(last, w * 4, row);
                for (int x = w; x < tw; ++x)
                    std::copy_n(last + (w - 1) * 4, 4, row + x * 4);
            }
            for (int y0 = h; y0 < th; y0 += rows) {
                const int n = std::min(rows, th - y0);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, tw, n, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            }
        }
        if (mipmapped) {
            // Sending the first row again, unchanged, makes the mipmaps of the whole texture.
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels());
        }
    }
    if (glGetError() != GL_NO_ERROR) return nullptr;
    frame->m_uScale = 1.0f / tw;
    frame->m_vScale = 1.0f / th;
    frame->m_opaque = allOpaque(pixmap);
    frame->m_smoothed = filtered && !mipmapped;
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
    const std::array<float, 8> corners = {x0 * m[0] + y0 * m[1] + tx, x0 * m[2] + y0 * m[3] + ty,
                                          x1 * m[0] + y0 * m[1] + tx, x1 * m[2] + y0 * m[3] + ty,
                                          x1 * m[0] + y1 * m[1] + tx, x1 * m[2] + y1 * m[3] + ty,
                                          x0 * m[0] + y1 * m[1] + tx, x0 * m[2] + y1 * m[3] + ty};
    bind();
    FrameReuse& reuse = m_driver.frameReuse();
    if (x0 == x1 || y0 == y1) {
        // An empty quad paints nothing; the drawing extension draws this way to bind the
        // texture before a polygon of its own, whose extent is not known here.
        reuse.drewUnknown();
        return;
    }

    // Large quads are where the rasteriser spends its time; two cases draw the same pixels
    // with less work. Opaque texels at full opacity replace what is below whether blended or
    // not. A quad mapping texels one to one onto whole pixels samples each texel at its centre,
    // where linear filtering gives the texel itself, as nearest filtering does.
    bool solid = false, nearest = false;
    const bool upright = m[1] == 0 && m[2] == 0 && m[0] > 0 && m[3] > 0;
    if (std::fabs((x1 - x0) * (y1 - y0) * (m[0] * m[3] - m[1] * m[2])) >= kLargeQuadArea) {
        solid = m_opaque && m_driver.opaqueDrawsReplace();
        nearest = m_smoothed && upright && nearWhole(sx) && nearWhole(sy) &&
                  m_driver.coversWholePixels(corners[0], corners[1], corners[4], corners[5], sw, sh);
    }

    // A solid quad over the whole window is a frame's backdrop: where the previous frame is
    // still in the back buffer with the same backdrop, only what it drew on top is repainted.
    std::optional<PixelRect> part;
    if (solid && upright && m_driver.coversWindow(corners[0], corners[1], corners[4], corners[5])) {
        BackdropKey key;
        key.picture = m_serial;
        key.corners = corners;
        key.texels = {u0, v0, u1, v1};
        key.colour = m_driver.colourBytes();
        key.resolution = m_driver.resolution();
        key.window = m_driver.windowSize();
        key.wrap = m_wrap;
        key.nearest = nearest;
        part = reuse.backdrop(key);
        if (part && part->empty()) return;
    } else {
        const auto& c = corners;
        reuse.drew(m_driver.pixelBounds({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}));
    }

    if (part) m_driver.clipTo(*part);
    if (solid) m_driver.suspendBlend();
    if (nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(corners[0], corners[1]);
    glTexCoord2f(u1, v0);
    glVertex2f(corners[2], corners[3]);
    glTexCoord2f(u1, v1);
    glVertex2f(corners[4], corners[5]);
    glTexCoord2f(u0, v1);
    glVertex2f(corners[6], corners[7]);
    glEnd();
    if (nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    if (solid) m_driver.restoreBlend();
    if (part) m_driver.restoreClip();
}

void GLImageFrame::SetWrap(TextureWrap s, TextureWrap t) {
    if (!contextValid()) return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapValue(s));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapValue(t));
    m_wrap = (s == TextureWrap::Repeat ? 1 : 0) | (t == TextureWrap::Repeat ? 2 : 0);
}

} // namespace platform
