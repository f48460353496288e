#pragma once
// An image frame of the OpenGL 2D driver: one texture.

#include "platform/gfx/image_frame.hpp"

#include <cstdint>
#include <memory>

namespace platform {

class GLDriver2D;
class Pixmap;

/// One frame as an OpenGL texture of power-of-two size holding the frame at its top-left
/// corner (its last column and row repeated into the spare texels, so filtering stays clean).
class GLImageFrame : public ImageFrame {
public:
    /// Uploads `pixmap` with the image flags (FILTEREDIMAGE: linear filtering; MIPMAPPEDIMAGE:
    /// mipmaps). Needs the driver's context to be current; null when the upload fails.
    static std::shared_ptr<GLImageFrame> create(GLDriver2D& driver, const Pixmap& pixmap, int flags);
    ~GLImageFrame() override;

    void Draw(float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy, float sw,
              float sh) override;
    void SetWrap(TextureWrap s, TextureWrap t) override;
    float TextureScaleU() const override { return m_uScale; }
    float TextureScaleV() const override { return m_vScale; }
    /// The OpenGL texture name.
    unsigned texture() const { return m_texture; }
    /// Binds the texture and enables texturing.
    void bind() const;

private:
    GLImageFrame(GLDriver2D& driver) : m_driver(driver) {}
    bool contextValid() const;
    GLDriver2D& m_driver;
    unsigned m_contextId = 0;
    unsigned m_texture = 0;
    float m_uScale = 1;
    float m_vScale = 1;
    std::uint64_t m_serial = 0; // this frame's number among all frames made in the run
    bool m_opaque = false;      // every texel has alpha 255
    bool m_smoothed = false;    // linear filtering without mipmaps
    int m_wrap = 0;             // bit 0: repeats horizontally, bit 1: vertically
};

} // namespace platform
