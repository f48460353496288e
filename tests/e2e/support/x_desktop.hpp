#pragma once
// The desktop's side of a window for tests: finds a window by its title and sends it what a
// window manager or the user would (a close request, a pointer move). Xlib stays in the .cpp:
// its macros clash with other headers.

#include <string>

struct _XDisplay;

class XDesktop {
public:
    /// Connects to the display of $DISPLAY; `ok()` tells whether that worked.
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    bool ok() const { return m_display != nullptr; }

    /// The first window whose name is `title`, searched from the root; 0 when there is none.
    unsigned long find(const std::string& title);
    /// Sends the window manager's close request (WM_DELETE_WINDOW).
    void requestClose(unsigned long window);
    /// Moves the pointer to (x, y) in the window's pixels.
    void movePointer(unsigned long window, int x, int y);

private:
    unsigned long search(unsigned long at, const std::string& title);
    _XDisplay* m_display;
};
