// The GUI's resource provider: font faces mapped and shared, every other file copied as CEGUI's
// disk provider copies it.
#include "shell/gui/mapped_font_files.hpp"

#include "gui_environment.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Takes the length from the container, so zero bytes inside the data are kept.
std::string bytes(const CEGUI::RawDataContainer& data) {
    return std::string(reinterpret_cast<const char*>(data.getDataPtr()), data.getSize());
}

// Whether the process maps the file at path.
bool processMaps(const std::string& path) {
    // Linux lists every mapping of the process here, with the path of the mapped file. The search
    // is for a substring, so callers pass the full path. If the file cannot be opened the text is
    // empty and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(path) != std::string::npos;
}

struct FileCase {
    // Also the source of the test's name, once other characters than letters and digits are
    // dropped.
    const char* name;
    bool mapped;
};

class MappedFontFiles : public ::testing::TestWithParam<FileCase> {
  protected:
    // Declared before the provider and so destroyed after it: any mapping is gone before the
    // folder is removed.
    TempFolder folder;
    MappedFontFilesProvider provider;
    void SetUp() override { provider.setResourceGroupDirectory("fonts", folder.path().string() + "/"); }
};

TEST_P(MappedFontFiles, ServesTheFileAndSharesOnlyFaceMappings) {
    const FileCase& c = GetParam();
    // Bytes a text reader would stop at: the container holds the file whole.
    std::string content("face\0data of ", 13);
    content += c.name;
    content.push_back('\0');
    const std::string path = folder.write(c.name, content);

    CEGUI::RawDataContainer first;
    CEGUI::RawDataContainer second;
    provider.loadRawDataContainer(c.name, first, "fonts");
    provider.loadRawDataContainer(c.name, second, "fonts");
    EXPECT_EQ(bytes(first), content);
    EXPECT_EQ(bytes(second), content);
    // Two loads of a face give the same address, since they share one mapping. Other files get a
    // separate copy for each container.
    EXPECT_EQ(first.getDataPtr() == second.getDataPtr(), c.mapped);
    EXPECT_EQ(provider.mappedFiles(), c.mapped ? 1u : 0u);
    EXPECT_EQ(processMaps(path), c.mapped);

    // The mapping stays while one font still uses it.
    provider.unloadRawDataContainer(first);
    EXPECT_EQ(first.getDataPtr(), nullptr);
    EXPECT_EQ(first.getSize(), 0u);
    EXPECT_EQ(bytes(second), content);
    EXPECT_EQ(provider.mappedFiles(), c.mapped ? 1u : 0u);

    provider.unloadRawDataContainer(second);
    EXPECT_EQ(second.getDataPtr(), nullptr);
    EXPECT_EQ(provider.mappedFiles(), 0u);
    EXPECT_FALSE(processMaps(path));
}

// The cases cover the extension in either case, a different extension, and a name that is just
// "ttf" with no dot before it, which counts as no face.
INSTANTIATE_TEST_SUITE_P(Files, MappedFontFiles,
                         ::testing::Values(FileCase{"Face.ttf", true}, FileCase{"Face.OTF", true},
                                           FileCase{"Face-12.font", false}, FileCase{"ttf", false}),
                         [](const auto& info) {
                             std::string name;
                             // Test names may not contain dots or dashes, so "Face-12.font"
                             // becomes "Face12font". The names must stay distinct after this.
                             for (char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST(MappedFontFilesMissing, AMissingFaceIsReportedAsAMissingFile) {
    TempFolder folder;
    MappedFontFilesProvider provider;
    provider.setResourceGroupDirectory("fonts", folder.path().string() + "/");
    CEGUI::RawDataContainer data;
    // The failed load must leave the container empty and count no mapping.
    EXPECT_THROW(provider.loadRawDataContainer("Missing.ttf", data, "fonts"), CEGUI::Exception);
    EXPECT_EQ(data.getDataPtr(), nullptr);
    EXPECT_EQ(provider.mappedFiles(), 0u);
}

TEST(MappedFontFilesEnd, TheProviderUnmapsWhatItStillMapsWhenItGoes) {
    TempFolder folder;
    const std::string path = folder.write("Kept.ttf", "kept face");
    // Declared outside the inner scope so that it outlives the provider, still holding the address
    // of the mapping.
    CEGUI::RawDataContainer data;
    {
        MappedFontFilesProvider provider;
        provider.setResourceGroupDirectory("fonts", folder.path().string() + "/");
        provider.loadRawDataContainer("Kept.ttf", data, "fonts");
        EXPECT_TRUE(processMaps(path));
    }
    EXPECT_FALSE(processMaps(path));
    // Its bytes are gone with the provider; the container must not free them.
    data.setData(nullptr);
    // With the pointer null and the size zero, the container's destructor has nothing left to
    // release.
    data.setSize(0);
}

} // namespace
