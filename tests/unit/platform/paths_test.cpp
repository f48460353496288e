/*
 * Checks path functions against tables of expected results: splitting a path into its parts, and
 * resolving a name inside a folder. Slash and backslash both count as separators. A name that
 * would climb out of the folder, starts at the root or comes to nothing resolves to nullopt.
 */
#include "platform/stream/paths.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    // The extension has no dot and keeps its case; withoutExtension is the path as given,
    // separators included, with the last extension and its dot cut off.
    std::string path, folder, fileName, stem, extension, withoutExtension;
};

class PathSplitting : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathSplitting, SplitsIntoFolderNameStemAndExtension) {
    const PathCase& c = GetParam();
    EXPECT_EQ(platform::pathFolder(c.path), c.folder);
    EXPECT_EQ(platform::pathFileName(c.path), c.fileName);
    EXPECT_EQ(platform::pathStem(c.path), c.stem);
    EXPECT_EQ(platform::pathExtension(c.path), c.extension);
    EXPECT_EQ(platform::pathWithoutExtension(c.path), c.withoutExtension);
}

// Only the last dot of the file name splits, so archive.tar.GZ has the stem archive.tar. The dot
// in dir.v2/noext belongs to the folder and gives no extension. A path ending in a slash has an
// empty file name, and a file at the root keeps "/" as its folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathSplitting,
    ::testing::Values(
        PathCase{"maps/Kelvoran/entities.xml", "maps/Kelvoran", "entities.xml", "entities", "xml",
                 "maps/Kelvoran/entities"},
        PathCase{"data\\img\\crate.png", "data\\img", "crate.png", "crate", "png", "data\\img\\crate"},
        PathCase{"data/snd\\mixed.ogg", "data/snd", "mixed.ogg", "mixed", "ogg", "data/snd\\mixed"},
        PathCase{"archive.tar.GZ", "", "archive.tar.GZ", "archive.tar", "GZ", "archive.tar"},
        PathCase{"dir.v2/noext", "dir.v2", "noext", "noext", "", "dir.v2/noext"},
        PathCase{"maps/level/", "maps/level", "", "", "", "maps/level/"},
        PathCase{"/root.txt", "/", "root.txt", "root", "txt", "/root"},
        PathCase{"trailingdot.", "", "trailingdot.", "trailingdot", "", "trailingdot"},
        PathCase{"", "", "", "", "", ""}));

TEST(Paths, BackslashesBecomeSlashes) {
    EXPECT_EQ(platform::pathWithSlashes("data\\img\\crate.png"), "data/img/crate.png");
    EXPECT_EQ(platform::pathWithSlashes("already/fine"), "already/fine");
}

struct ResolveCase {
    std::string name;
    std::optional<std::string> resolved;
};

class ResolveInsideFolder : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveInsideFolder, KeepsNamesInsideTheFolder) {
    EXPECT_EQ(platform::resolveInsideFolder("game/maps", GetParam().name), GetParam().resolved);
}

// Parts are resolved in turn: in ./a/../b.png the ".." cancels "a" and b.png remains. In a/../../x
// the first ".." is fine, but the second would climb above game/maps, so the name is refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveInsideFolder,
    ::testing::Values(ResolveCase{"tiles.png", "game/maps/tiles.png"},
                      ResolveCase{"Level 1\\skins.xml", "game/maps/Level 1/skins.xml"},
                      ResolveCase{"./a/../b.png", "game/maps/b.png"}, ResolveCase{"a//b", "game/maps/a/b"},
                      ResolveCase{"../data/config.xml", std::nullopt}, ResolveCase{"a/../../x", std::nullopt},
                      ResolveCase{"..\\..\\etc\\passwd", std::nullopt},
                      ResolveCase{"/etc/passwd", std::nullopt}, ResolveCase{"\\abs", std::nullopt},
                      ResolveCase{"", std::nullopt}, ResolveCase{".", std::nullopt}));

TEST(Paths, ResolvingInAnEmptyOrRootedFolder) {
    // An empty folder adds no leading slash, which would have made the path absolute; below, a
    // folder's trailing slash is not doubled.
    EXPECT_EQ(platform::resolveInsideFolder("", "maps/x.xml"), "maps/x.xml");
    EXPECT_EQ(platform::resolveInsideFolder("maps/", "x.xml"), "maps/x.xml");
}

} // namespace
