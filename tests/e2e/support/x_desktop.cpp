/*
 * Keeps one Xlib connection, separate from the game's, to find a window by its exact name, depth
 * first from the root, and to send it events. Apart from the destructor, the methods use the
 * connection unchecked, so ok() must be true before they are called.
 */
#include "x_desktop.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Windows may be destroyed while the tree is walked; the errors about them are not the test's.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}
} // namespace

XDesktop::XDesktop() : m_display(XOpenDisplay(nullptr)) {}

XDesktop::~XDesktop() {
    if (m_display) XCloseDisplay(m_display);
}

unsigned long XDesktop::find(const std::string& title) {
    // Xlib's default handler would end the test process on a BadWindow error.
    const XErrorHandler previous = XSetErrorHandler(ignoreXErrors);
    const unsigned long found = search(DefaultRootWindow(m_display), title);
    // XSync collects the errors still on their way while the ignoring handler is installed.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    return found;
}

void XDesktop::requestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void XDesktop::movePointer(unsigned long window, int x, int y) {
    XWarpPointer(m_display, None, window, 0, 0, 0, 0, x, y);
    XFlush(m_display);
}

unsigned long XDesktop::search(unsigned long at, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(m_display, at, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return at;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (XQueryTree(m_display, at, &root, &parent, &children, &count)) {
        // Stops at the first match but still falls through to free the child list.
        for (unsigned i = 0; i < count && !found; ++i) found = search(children[i], title);
        if (children) XFree(children);
    }
    return found;
}
