#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it afterwards (write permission is given back first, so tests may lock parts of it).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

/// Writes `text` to the file `path`, replacing it.
inline void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

/// The whole content of the file `path`; empty when it cannot be read.
inline std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvoran-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder itself.
    const std::filesystem::path& path() const { return path_; }
    /// Path of `name` inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// Writes `text` to `name` inside the folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::string target = file(name);
        writeTextFile(target, text);
        return target;
    }
    /// The whole content of a file.
    static std::string read(const std::string& path) { return readTextFile(path); }

private:
    std::filesystem::path path_;
};
