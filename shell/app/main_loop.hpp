#pragma once
// The frame loop: one call of mainLoop is one frame.

/// One frame: a window-close request starts the quit fade; the back buffer is cleared; the
/// clock's due steps run (tweens, input, level editor, level); the level or the editor draws,
/// then the debug panel; the drawing state is reset to alpha blending, alpha 1 and white; the
/// mouse goes to the GUI, the GUI renders, the loading overlay draws above it; F10 reloads the
/// level; F11 saves the numbered screenshot "kelvoranNNN.png" of this frame; the frame is
/// presented with vsyncFlag. Needs ticker.
void mainLoop();
