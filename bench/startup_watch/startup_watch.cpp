// Watches one program start on the X display from outside, the same way for any game: starts
// the command, grabs its window's picture every few milliseconds, then reads its memory and its
// idle processor use, asks it to end with SIGTERM and waits for its exit.
//
//   startup_watch SECONDS FOLDER COMMAND [ARGS...]
//
// Prints one line of `key=value` pairs, times in ms from the exec:
//   window  the first moment a mapped top-level window of at least 640x480 exists
//   first   the first grab that is not one flat colour (something was drawn)
//   title   the last grab still as far from the final picture as the start screen was (98% of
//           the largest distance seen between the first drawn frame and the end of the fade):
//           the end of loading, where the title scene begins to show
//   fade    the first grab from which the picture stays as close to the final one as the title
//           scene's own motion keeps it (the fade-in is over)
//   rss_kb, anon_kb  resident and anonymous memory at SECONDS
//   idle_cores  processor time over the following two seconds / two seconds
//   exit    the exit status after SIGTERM (128 + signal when a signal ended it; -1: still ran
//           after five seconds and was killed)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCellsX = 64, kCellsY = 48;

struct Grab {
    double ms = 0;
    std::vector<float> cells; // mean red, green, blue per cell
};

// Windows come and go while they are looked at (a game may open its window twice): a request
// about a window that is gone fails, and the window is looked for again.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Window findWindow(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            a.c_class == InputOutput && a.width >= 640 && a.height >= 480)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

bool grab(Display* display, Window window, Grab& out) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return false;
    out.cells.assign(kCellsX * kCellsY * 3, 0.0f);
    std::vector<int> counts(kCellsX * kCellsY, 0);
    // Every second pixel of every second row is enough for a mean per cell.
    const bool direct = image->bits_per_pixel == 32;
    for (int y = 0; y < a.height; y += 2) {
        const int cy = y * kCellsY / a.height;
        const auto* row =
            reinterpret_cast<const unsigned*>(image->data + static_cast<long>(y) * image->bytes_per_line);
        for (int x = 0; x < a.width; x += 2) {
            const unsigned long p = direct ? row[x] : XGetPixel(image, x, y);
            const int cell = cy * kCellsX + x * kCellsX / a.width;
            out.cells[cell * 3] += static_cast<float>((p >> 16) & 255);
            out.cells[cell * 3 + 1] += static_cast<float>((p >> 8) & 255);
            out.cells[cell * 3 + 2] += static_cast<float>(p & 255);
            ++counts[cell];
        }
    }
    for (int c = 0; c < kCellsX * kCellsY; ++c)
        for (int k = 0; k < 3; ++k)
            out.cells[c * 3 + k] /= static_cast<float>(std::max(counts[c], 1));
    XDestroyImage(image);
    return true;
}

bool flat(const Grab& g) {
    const auto [lo, hi] = std::minmax_element(g.cells.begin(), g.cells.end());
    return *hi - *lo < 2.0f;
}

double distance(const Grab& a, const Grab& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        sum += std::fabs(a.cells[i] - b.cells[i]);
    return sum / static_cast<double>(a.cells.size());
}

long statusKb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_watch SECONDS FOLDER COMMAND [ARGS...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_watch: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[2]) != 0) _exit(127);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    double windowMs = -1;
    Window window = 0;
    std::vector<Grab> grabs;
    while (since(start) < seconds * 1000.0) {
        if (!window) {
            window = findWindow(display);
            if (window) windowMs = since(start);
        }
        Grab g;
        if (window && grab(display, window, g)) {
            g.ms = since(start);
            grabs.push_back(std::move(g));
        } else if (window) {
            window = findWindow(display);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(window ? 2 : 1));
    }

    const long rss = statusKb(pid, "VmRSS"), anon = statusKb(pid, "RssAnon");
    const double cpuBefore = cpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double idleCores = (cpuSeconds(pid) - cpuBefore) / 2.0;

    kill(pid, SIGTERM);
    int status = 0, exitCode = -1;
    const Clock::time_point asked = Clock::now();
    while (since(asked) < 5000) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (exitCode == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }

    double firstMs = -1, titleMs = -1, fadeMs = -1;
    std::size_t first = 0;
    while (first < grabs.size() && flat(grabs[first]))
        ++first;
    if (first < grabs.size()) {
        firstMs = grabs[first].ms;
        const Grab& last = grabs.back();
        std::vector<double> d(grabs.size());
        for (std::size_t i = first; i < grabs.size(); ++i)
            d[i] = distance(grabs[i], last);
        // The title scene's own motion: how far it strays from the final picture in the last second.
        double motion = 0;
        for (std::size_t i = first; i < grabs.size(); ++i)
            if (grabs[i].ms >= last.ms - 1000) motion = std::max(motion, d[i]);
        const double settled = motion + 3.0;
        std::size_t fade = grabs.size() - 1;
        while (fade > first && d[fade - 1] <= settled)
            --fade;
        fadeMs = grabs[fade].ms;
        double widest = 0;
        for (std::size_t i = first; i <= fade; ++i)
            widest = std::max(widest, d[i]);
        std::size_t title = first;
        for (std::size_t i = first; i <= fade; ++i)
            if (d[i] >= 0.98 * widest) title = i;
        titleMs = grabs[title].ms;
    }
    if (const char* dump = std::getenv("STARTUP_WATCH_DUMP"); dump && !grabs.empty()) {
        std::FILE* f = std::fopen(dump, "wb");
        if (f) {
            std::fprintf(f, "P6 %d %d 255\n", kCellsX, kCellsY);
            for (float v : grabs.back().cells)
                std::fputc(static_cast<int>(v), f);
            std::fclose(f);
        }
    }
    std::printf("window=%.0f first=%.0f title=%.0f fade=%.0f rss_kb=%ld anon_kb=%ld idle_cores=%.2f exit=%d "
                "grabs=%zu\n",
                windowMs, firstMs, titleMs, fadeMs, rss, anon, idleCores, exitCode, grabs.size());
    XCloseDisplay(display);
    return 0;
}
