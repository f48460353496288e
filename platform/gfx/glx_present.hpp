#pragma once
// Presenting a frame by copying it to the front buffer, so that the back buffer keeps it.

namespace platform {

/// Copies the region (0, 0, width, height) of the current OpenGL drawable's back buffer to its
/// front buffer without waiting for the vertical blank; the back buffer is left as it is
/// (GLX_MESA_copy_sub_buffer). False when the current context is not a GLX one or the server
/// lacks the extension: nothing was presented then.
bool copyBackBufferToFront(int width, int height);

} // namespace platform
