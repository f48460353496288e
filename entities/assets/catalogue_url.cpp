#include "entities/assets/catalogue_url.hpp"

#include "platform/embedded_files.hpp"
#include "platform/stream/paths.hpp"
#include "shell/core/program_settings.hpp"

#include <cctype>
#include <filesystem>
#include <system_error>

std::string& catalogueLevelName() {
    static std::string name;
    return name;
}

bool isEmbeddedUrl(std::string_view url) {
    const std::string_view prefix = platform::kIncbinPrefix;
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
}

std::optional<std::string> catalogueUrlPath(std::string_view url, std::string_view levelName) {
    if (isEmbeddedUrl(url)) {
        // The embedded registry knows the prefix in lower case only.
        return std::string(platform::kIncbinPrefix) + std::string(url.substr(platform::kIncbinPrefix.size()));
    }
    // The level name and the URL both come from files: the whole joined path is folded, so
    // neither can climb out of the program folder ("../../data/..." from a level folder is
    // fine, "../../../x" is not).
    std::string joined = mapsDir + std::string(levelName) + "/" + std::string(url);
    auto path = platform::resolveInsideFolder("", joined);
    if (!path) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}
