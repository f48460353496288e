/*
 * Gives a test its own directory on disk for as long as the object lives, with files written and
 * read back in binary mode so that line endings and zero bytes survive unchanged.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("kelvoran_entities_" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Passing an error code selects the overload that reports failure without throwing, since
        // an exception must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would share the path, and the first destructor would delete the other's files.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        const std::string target = file(name);
        // The unnamed stream closes when this statement ends, so the text is on disk before the
        // path is returned.
        std::ofstream(target, std::ios::binary) << text;
        return target;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path path_;
};
