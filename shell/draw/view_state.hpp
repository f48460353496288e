#pragma once
// The drawing-side state that screen conversions and culling read: where the camera put the
// level's origin on screen, the zoom scale, the main layer's scroll and size, and the viewport of
// the camera being drawn. The camera and drawing code keep `current()` in step with what they set.

class ViewState {
  public:
    /// Drawing origin: the screen position (pixels) of the level's (0, 0).
    float originX = 0.0f;
    float originY = 0.0f;
    /// Zoom scale of each axis (1 at zoom 1).
    float zoomScaleX = 1.0f;
    float zoomScaleY = 1.0f;
    /// Main layer scroll position, zoomed level pixels.
    int scrollX = 0;
    int scrollY = 0;
    /// Main layer size, level pixels.
    float maxLevelW = 0.0f;
    float maxLevelH = 0.0f;
    /// The drawing layer's viewport, screen pixels.
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;

    /// The one state the game draws with.
    static ViewState& current();
};
