#include "shell/core/screenshot.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {
ScreenshotWriter& writer() {
    static ScreenshotWriter current;
    return current;
}

std::string padded(int n) {
    std::string digits = std::to_string(n);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return digits;
}
} // namespace

void setScreenshotWriter(ScreenshotWriter newWriter) { writer() = std::move(newWriter); }

std::string screenshotFileName(const std::string& prefix, int numbered) {
    if (numbered == 0) return prefix + ".png";
    for (int n = 0;; ++n) {
        std::string name = prefix + padded(n) + ".png";
        std::error_code ec;
        auto type = std::filesystem::symlink_status(name, ec).type();
        // A name that cannot be checked at all (no such folder, no permission) is returned
        // as it is: the write then fails and nothing is overwritten.
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
            return name;
    }
}

int saveScreenshot(const std::string& prefix, int numbered, int x, int y, int width, int height) {
    if (!writer()) return 0;
    writer()(screenshotFileName(prefix, numbered), x, y, width, height);
    return 0;
}
