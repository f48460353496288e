// The file requester's rules without its window: which files a filter lets through, paths
// relative to the start folder, the entries of a folder, and what stays inside the maps folder.
#include "editor/file_requester.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Works both as a list and as the plain text that is searched: `cut.pn` and `x.a` pass below
// because `pn` and `a` occur inside this very string, so changing it can change their results.
constexpr const char* kImages = "png,jpg,tga,bmp";

// A file passes when the part after its last dot occurs anywhere in the filter text, case
// respected. `archive.tar.gz` is judged by `gz` and fails, while `README` has an empty extension,
// which even the empty filter contains.
TEST(FileRequesterFilter, MatchesTheExtensionAsPlainText) {
    struct Case {
        const char* extensions;
        const char* file;
        bool listed;
    };
    const Case cases[] = {
        {kImages, "crate.png", true},  {kImages, "photo.jpg", true},   {kImages, "old.tga", true},
        {kImages, "shot.bmp", true},   {kImages, "SHOT.PNG", false},   {kImages, "sound.ogg", false},
        {kImages, "cut.pn", true},     {kImages, "README", true},      {kImages, "archive.tar.gz", false},
        {kImages, "x.a", true},        {".*", "anything.ogg", true},   {".*", "README", true},
        {"wav,ogg", "loop.ogg", true}, {"wav,ogg", "loop.png", false}, {"", "loop.png", false},
        {"", "README", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFileRequester::matchesFilter(c.extensions, c.file), c.listed)
            << c.extensions << " " << c.file;
}

// Sharing leading letters does not make folders related: from `maps/Level` to `maps/Level2` the
// answer is `../Level2`, where a comparison by characters would leave just `2`. The test creates
// none of these folders, so the answer cannot depend on their existing.
TEST(FileRequesterPaths, RelativePathsCompareWholeFolderNames) {
    TempFolder folder;
    const std::string root = folder.path().string();
    struct Case {
        const char* from;
        const char* to;
        const char* relative;
    };
    const Case cases[] = {
        {"maps/Level", "maps/Level", ""},
        {"maps/Level", "maps/Level/", ""},
        {"maps/Level", "maps/Level/images", "images"},
        {"maps/Level", "maps/Level/images/tiles", "images/tiles"},
        {"maps/Level", "maps", ".."},
        {"maps/Level/images", "maps", "../.."},
        {"maps/Level", "maps/Level2", "../Level2"},
        {"maps/Level2", "maps/Level", "../Level"},
        {"maps/Level/a", "maps/Level2/a", "../../Level2/a"},
        {"maps/./Level", "maps/x/../Level/sub", "sub"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFileRequester::ExtractRelativePath(root + "/" + c.from, root + "/" + c.to), c.relative)
            << c.from << " -> " << c.to;

    // Relative folders are taken from the working directory.
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process and is put back below. The checks in
    // between are EXPECT, not ASSERT, so a failing one still reaches the restore.
    fs::current_path(folder.path());
    EXPECT_EQ(TFileRequester::ExtractRelativePath("maps/Level", "maps/Level2"), "../Level2");
    EXPECT_EQ(TFileRequester::ExtractRelativePath("maps/Level", root + "/maps/Level/sub"), "sub");
    fs::current_path(previous);
}

TEST(FileRequesterFolder, ListsTheParentThenFoldersThenTheFilesTheFilterLetsThrough) {
    TempFolder folder;
    fs::create_directories(folder.path() / "b-folder");
    fs::create_directories(folder.path() / "a-folder");
    for (const char* file : {"z.png", "a.ogg", "m.PNG", "noext", "t.tga"})
        folder.write(file, "x");
    const std::string path = folder.path().string();
    // `m.PNG` drops out because the filter respects case, and `noext` stays because its extension
    // is empty. Folders are never filtered.
    EXPECT_EQ(TFileRequester::folderItems(path, kImages),
              (std::vector<std::string>{"[..]", "[a-folder]", "[b-folder]", "noext", "t.tga", "z.png"}));
    EXPECT_EQ(TFileRequester::folderItems(path, ".*"),
              (std::vector<std::string>{"[..]", "[a-folder]", "[b-folder]", "a.ogg", "m.PNG", "noext",
                                        "t.tga", "z.png"}));
    // An empty folder still offers the way up.
    EXPECT_EQ(TFileRequester::folderItems(path + "/a-folder", kImages), (std::vector<std::string>{"[..]"}));
}

TEST(FileRequesterPaths, ChosenPathsStayInsideTheMapsFolder) {
    TempFolder folder;
    fs::create_directories(folder.path() / "maps" / "Level" / "images");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    struct Case {
        const char* start;
        const char* path;
        bool inside;
    };
    // Both slash styles separate names, and climbing above the start folder is refused even when
    // the target is still under maps, as with `../Kelvoran.png`. In
    // `images/../../../data/config.xml` the first `..` only undoes `images`; the next two leave
    // `Level` and then `maps`.
    const Case cases[] = {
        {"maps/Level", "crate.png", true},
        {"maps/Level", "images/crate.png", true},
        {"maps/Level", "images\\crate.png", true},
        {"maps/Level/", "images//crate.png", true},
        {"maps", "Kelvoran.png", true},
        {"maps/Level", "../Kelvoran.png", false},
        {"maps/Level", "images/../../../data/config.xml", false},
        {"maps/Level", "..\\..\\data\\config.xml", false},
        {"maps/Level", "/etc/passwd", false},
        {"maps/Level", "", false},
        {"data", "config.xml", false},
        {"maps/../data", "config.xml", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFileRequester::isInsideMaps(c.start, c.path), c.inside) << c.start << " + " << c.path;
    fs::current_path(previous);
}

} // namespace
