#pragma once
// The GUI's resource provider: files from the resource groups' folders as CEGUI's disk provider
// reads them, except font faces (.ttf, .otf), which are mapped read-only instead of copied onto
// the heap. FreeType reads only the tables and glyphs it needs from a mapped face, and every font
// made from the same face file (the sizes of one type face) shares one mapping.

#include <CEGUI/DefaultResourceProvider.h>

#include <cstddef>
#include <map>
#include <string>

class MappedFontFilesProvider : public CEGUI::DefaultResourceProvider {
  public:
    MappedFontFilesProvider() = default;
    MappedFontFilesProvider(const MappedFontFilesProvider&) = delete;
    MappedFontFilesProvider& operator=(const MappedFontFilesProvider&) = delete;
    /// Unmaps what is still mapped.
    ~MappedFontFilesProvider() override;

    /// A font face is mapped (or its existing mapping shared); any other file is read as the
    /// disk provider reads it. A face that cannot be mapped is read too.
    void loadRawDataContainer(const CEGUI::String& filename, CEGUI::RawDataContainer& output,
                              const CEGUI::String& resourceGroup) override;
    /// Gives back a mapping (unmapped with its last user) or frees a copy; the container is
    /// empty afterwards.
    void unloadRawDataContainer(CEGUI::RawDataContainer& data) override;

    /// How many face files are mapped now.
    std::size_t mappedFiles() const { return byPath.size(); }

  private:
    struct Mapping {
        void* address = nullptr;
        std::size_t size = 0;
        int users = 0;
    };
    std::map<std::string, Mapping> byPath;
};
