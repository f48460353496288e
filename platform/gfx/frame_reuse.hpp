#pragma once
// Repainting only what changed between frames that start with the same opaque backdrop.
//
// A frame presented with `FLIP_KEEPFRAME` stays in the back buffer. When the next frame begins,
// before anything else touches the buffer, with exactly the same opaque drawing over the whole
// window (its "backdrop"), the pixels outside what the kept frame drew over its backdrop are
// already what the backdrop would paint: the backdrop only has to be repainted where the kept
// frame drew on top of it. A frame that draws mostly the same picture again (a loading screen
// with a growing bar) then costs a fraction of a full one.

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

/// A rectangle in window pixels, top-left origin, right and bottom exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

/// Everything that decides the pixels of a backdrop draw: two draws with equal keys paint the
/// same pixels.
struct BackdropKey {
    /// The image frame drawn, by its number in the run (numbers are never reused, unlike
    /// texture names, and a frame's texels never change).
    std::uint64_t picture = 0;
    std::array<float, 8> corners{};     ///< the quad's corners in resolution units, after the matrix
    std::array<float, 4> texels{};      ///< texture coordinates u0, v0, u1, v1
    std::array<int, 4> colour{};        ///< red, green, blue, alpha bytes
    std::array<float, 2> resolution{};  ///< the resolution spread over the window
    std::array<int, 2> window{};        ///< the window's drawable size in pixels
    int wrap = 0;                       ///< the texture's wrap modes
    bool nearest = false;               ///< drawn with nearest filtering
    bool operator==(const BackdropKey&) const = default;
};

/// The bookkeeping of one window's frames for repainting only what changed. The OpenGL driver
/// reports every primitive it draws, each backdrop and each presentation; it asks `backdrop`
/// how much of a backdrop to paint.
class FrameReuse {
public:
    FrameReuse() = default;
    ~FrameReuse();
    FrameReuse(const FrameReuse&) = delete;
    FrameReuse& operator=(const FrameReuse&) = delete;

    /// A primitive was drawn over `bounds` (window pixels; may reach outside the window).
    void drew(const PixelRect& bounds);
    /// Something was drawn whose extent is not known (a clear, OpenGL drawn by others).
    void drewUnknown();
    /// A backdrop is about to be drawn: an opaque draw covering the whole window with the given
    /// key. Returns the part of the window to paint (possibly empty) when the back buffer still
    /// holds the previous frame and that frame had the same backdrop; nothing when the whole
    /// backdrop must be painted. Either way this draw becomes the frame's backdrop.
    std::optional<PixelRect> backdrop(const BackdropKey& key);
    /// The frame was presented; `kept` when the back buffer still holds it afterwards. From now
    /// on until the next primitive, drawing by other code is watched for (an occlusion query).
    void presented(bool kept);
    /// Forgets everything (the window or its context changed).
    void reset();

private:
    void stopWatching();
    bool watchedUntouched();

    // The frame being drawn.
    bool m_hasBackdrop = false;
    BackdropKey m_backdrop;
    PixelRect m_overBackdrop;     // union of what was drawn after the backdrop
    bool m_unknownOver = false;   // something of unknown extent was drawn after the backdrop
    // The frame kept in the back buffer.
    bool m_kept = false;
    BackdropKey m_keptBackdrop;
    PixelRect m_keptOver;
    // The occlusion query counting what others draw after a kept frame.
    unsigned m_query = 0;
    bool m_watching = false;
};

} // namespace platform
