#include "platform/stream/paths.hpp"

#include <vector>

namespace platform {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Index just past the last separator (0 when there is none).
std::size_t fileNameStart(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1])) return i;
    return 0;
}

// Index of the extension's dot within `path`, or npos when the file name has none.
std::size_t extensionDot(std::string_view path) {
    std::size_t start = fileNameStart(path);
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
    return dot;
}

} // namespace

std::string pathFolder(std::string_view path) {
    std::size_t start = fileNameStart(path);
    if (start == 0) return {};
    if (start == 1) return std::string(path.substr(0, 1));
    return std::string(path.substr(0, start - 1));
}

std::string pathFileName(std::string_view path) {
    return std::string(path.substr(fileNameStart(path)));
}

std::string pathExtension(std::string_view path) {
    std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos) return {};
    return std::string(path.substr(dot + 1));
}

std::string pathStem(std::string_view path) {
    std::size_t start = fileNameStart(path);
    std::size_t dot = extensionDot(path);
    if (dot == std::string_view::npos) return std::string(path.substr(start));
    return std::string(path.substr(start, dot - start));
}

std::string pathWithoutExtension(std::string_view path) {
    std::size_t dot = extensionDot(path);
    return std::string(path.substr(0, dot));
}

std::string pathWithSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::optional<std::string> resolveInsideFolder(std::string_view folder, std::string_view name) {
    if (name.empty() || isSeparator(name.front())) return std::nullopt;
    // Fold the name's components by hand: a ".." that would climb above the folder refuses
    // the whole name instead of being clamped, so "a/../../x" never reaches a sibling.
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i <= name.size()) {
        std::size_t j = i;
        while (j < name.size() && !isSeparator(name[j]))
            ++j;
        std::string_view part = name.substr(i, j - i);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string out(folder);
    while (out.size() > 1 && isSeparator(out.back()))
        out.pop_back();
    for (auto part : parts) {
        if (!out.empty() && !isSeparator(out.back())) out += '/';
        out += part;
    }
    return out;
}

} // namespace platform
