/*
 * Shows a finished frame by copying the back buffer of the current GLX drawable to its front
 * buffer, using an extension entry point that is looked up once and reused while the display stays
 * the same.
 */
#include "platform/gfx/glx_present.hpp"

#include <GL/glx.h>

#include <cstring>

namespace platform {
namespace {

// Matches whole names in a space-separated list: a hit inside a longer name, followed by '_' for
// example, is skipped and the search goes on behind it. A null list yields false.
bool listed(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

} // namespace

bool copyBackBufferToFront(int width, int height) {
    using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable || width <= 0 || height <= 0) return false;
    // The entry point may exist in the library while the server lacks the extension.
    static CopySubBuffer copy = nullptr;
    static Display* checkedFor = nullptr;
    // A failed lookup is remembered as well, as a null `copy`, so the server is not asked again on
    // every frame.
    if (checkedFor != display) {
        checkedFor = display;
        const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
        copy = listed(extensions, "GLX_MESA_copy_sub_buffer")
                   ? reinterpret_cast<CopySubBuffer>(
                         glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")))
                   : nullptr;
    }
    if (!copy) return false;
    copy(display, drawable, 0, 0, width, height);
    return true;
}

} // namespace platform
