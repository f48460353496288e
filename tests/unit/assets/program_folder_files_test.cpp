// The files the generator writes into the program folder: the default tile set and the GUI
// imagesets with their pictures.

#include "image_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ends in a slash so that a file name can be appended directly.
const std::string kImagesets = std::string(KELVORAN_GAME_DIR) + "/data/imagesets/";

TEST(ProgramFolderFiles, DefaultTileSetHas768TilesOf32) {
    auto img = kelvoran_test::decodePngFile(std::string(KELVORAN_GAME_DIR) + "/maps/Kelvoran.png");
    ASSERT_TRUE(img);
    // Both sides must divide evenly first, because the integer divisions in the count would
    // silently drop a partial tile. A picture of 1024 by 768 would give 32 × 24 = 768.
    EXPECT_EQ(img->width % 32, 0);
    EXPECT_EQ(img->height % 32, 0);
    EXPECT_EQ((img->width / 32) * (img->height / 32), 768);
}

// The name serves as file stem, as the name attribute expected in the XML and as the suffix of the
// test's name. The images are those that must be present; others may stand beside them.
struct ImagesetCase {
    const char* name;
    std::vector<const char*> images;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; without
// it the parameter would appear as raw bytes.
void PrintTo(const ImagesetCase& c, std::ostream* os) { *os << c.name; }

class Imagesets : public ::testing::TestWithParam<ImagesetCase> {};

TEST_P(Imagesets, NameEveryImageInsideTheirPicture) {
    const ImagesetCase& c = GetParam();
    const std::string xml = readText(kImagesets + c.name + ".imageset");
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.find(std::string("name=\"") + c.name + "\""), std::string::npos);
    EXPECT_NE(xml.find(std::string("imagefile=\"") + c.name + ".png\""), std::string::npos);
    EXPECT_NE(xml.find("version=\"2\""), std::string::npos);
    auto png = kelvoran_test::decodePngFile(kImagesets + c.name + ".png");
    ASSERT_TRUE(png);
    // Names must be plain letters and the attributes must stand in this order with single spaces.
    // An entry written otherwise is not matched, so a wanted name would be reported as missing
    // further down.
    const std::regex image("<Image name=\"([A-Za-z]+)\" xPos=\"(\\d+)\" yPos=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        found.push_back(m[1]);
        const int x = std::stoi(m[2]), y = std::stoi(m[3]), w = std::stoi(m[4]), h = std::stoi(m[5]);
        // The far edges are exclusive: an image at x 224 with width 32 just fits a picture 256
        // wide.
        EXPECT_LE(x + w, png->width) << m[1];
        EXPECT_LE(y + h, png->height) << m[1];
        int visible = 0;
        for (int yy = y; yy < y + h; ++yy) {
            // The comparison adds 0 or 1, counting pixels whose alpha is above 16, so a nearly
            // transparent image still counts as empty.
            for (int xx = x; xx < x + w; ++xx) visible += png->at(xx, yy)[3] > 16;
        }
        EXPECT_GT(visible, 0) << m[1] << " is empty";
    }
    for (const char* want : c.images) {
        EXPECT_NE(std::find(found.begin(), found.end(), want), found.end()) << want;
    }
}

// The last argument names the cases after their imagesets, as in
// Gui/Imagesets.NameEveryImageInsideTheirPicture/MenuLook. GoogleTest requires such names to be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Gui, Imagesets,
    ::testing::Values(ImagesetCase{"AquaLook", {"MouseArrow", "MouseTarget", "ListboxSelectionBrush", "OvduPar"}},
                      ImagesetCase{"ToolBarLook", {"MouseInfos", "MouseObject", "MousePoly", "MousePaint", "MouseParticles",
                                                   "MouseMove", "MouseRotate", "MouseResize"}},
                      ImagesetCase{"MenuLook", {"PlayerRed", "PlayerBlue", "PlayerGreen", "PlayerPurple", "PlayerRedGreyed",
                                                "PlayerBlueGreyed", "PlayerGreenGreyed", "PlayerPurpleGreyed"}}),
    [](const ::testing::TestParamInfo<ImagesetCase>& info) { return std::string(info.param.name); });

TEST(ProgramFolderFiles, PanelsAndLoadingScreenPicturesDecode) {
    // A size of 0 by 0 means that decoding alone is checked; just the dialog box panel has fixed
    // dimensions here.
    const std::pair<const char*, std::pair<int, int>> files[] = {
        {"dialogBoxPanel", {382, 286}},       {"winBoxPanel", {0, 0}},           {"loseBoxPanel", {0, 0}},
        {"thumbnail", {0, 0}},                {"LoadingBackground", {0, 0}},     {"loadingMagnet", {0, 0}},
        {"loadingByeByeMagnet", {0, 0}},      {"LoadingProgressBarBlue", {0, 0}}, {"LoadingProgressBarRed", {0, 0}},
        {"LoadingProgressBarOff", {0, 0}}};
    for (const auto& [name, size] : files) {
        auto png = kelvoran_test::decodePngFile(kImagesets + name + ".png");
        ASSERT_TRUE(png) << name;
        if (size.first) {
            EXPECT_EQ(png->width, size.first) << name;
            EXPECT_EQ(png->height, size.second) << name;
        }
    }
    // The three bars share one size, and the magnet frame leaves their gap open at (12, 6).
    auto blue = kelvoran_test::decodePngFile(kImagesets + "LoadingProgressBarBlue.png");
    auto off = kelvoran_test::decodePngFile(kImagesets + "LoadingProgressBarOff.png");
    auto magnet = kelvoran_test::decodePngFile(kImagesets + "loadingMagnet.png");
    // All three are dereferenced below, so the test has to stop here if one did not decode.
    ASSERT_TRUE(blue && off && magnet);
    EXPECT_EQ(blue->width, off->width);
    EXPECT_EQ(blue->height, off->height);
    EXPECT_GE(magnet->width, 12 + blue->width);
    // Looks at the middle of the bar in the magnet's coordinates: a bar of 100 by 20 would be
    // probed at (62, 16).
    EXPECT_LT(magnet->at(12 + blue->width / 2, 6 + blue->height / 2)[3], 16) << "the bar must show through the magnet";
}

} // namespace
