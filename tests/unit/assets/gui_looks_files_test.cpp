// The GUI's scheme and looks as the program folder ships them: the TaharezLook file is cut to
// the looks the scheme reaches, and nothing the GUI library will look up at start-up or when a
// window is made may be missing from it.

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(KELVORAN_GAME_DIR) / "data";
const fs::path kLibraryLooks = "/usr/share/cegui-0.8.7/looknfeel/TaharezLook.looknfeel";

std::set<std::string> captures(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

class ShippedLooks : public ::testing::Test {
  protected:
    void SetUp() override {
        scheme = readTextFile((kData / "schemes" / "AquaLookSkin.scheme").string());
        looks = readTextFile((kData / "looknfeel" / "TaharezLook.looknfeel").string()) +
                readTextFile((kData / "looknfeel" / "AquaLook.looknfeel").string());
        ASSERT_FALSE(scheme.empty());
        ASSERT_FALSE(looks.empty());
        defined = captures(looks, R"re(<WidgetLook\s+name="([^"]+)")re");
        mappedTypes = captures(scheme, R"re(windowType="([^"]+)")re");
    }
    std::string scheme, looks;
    std::set<std::string> defined, mappedTypes;
};

TEST_F(ShippedLooks, HoldEveryLookTheSchemeAndTheLooksThemselvesName) {
    for (const std::string& look : captures(scheme, R"re(lookNFeel="([^"]+)")re"))
        EXPECT_TRUE(defined.count(look)) << "mapped look " << look;
    for (const std::string& look : captures(looks, R"re((?:inherits|look)="([^"]+)")re"))
        EXPECT_TRUE(defined.count(look)) << "look drawn from or inherited " << look;
}

TEST_F(ShippedLooks, MakeOnlyWindowTypesTheSchemeMaps) {
    // Child windows of a look, and the types of windows a widget makes itself (tab buttons,
    // list header segments).
    std::set<std::string> made = captures(looks, R"re(<Child\b[^>]*\btype="([^"]+)")re");
    for (const std::string& type : captures(looks, R"re(<Property\s+name="\w+Type"\s+value="([^"]+)")re"))
        made.insert(type);
    for (const auto& entry : fs::directory_iterator(kData / "layouts"))
        for (const std::string& type : captures(readTextFile(entry.path().string()), R"re(type="([^"]+)")re"))
            if (type != "DefaultWindow") made.insert(type);
    ASSERT_TRUE(made.count("TaharezLook/Titlebar") && made.count("AquaLook/FrameWindow"));
    for (const std::string& type : made)
        EXPECT_TRUE(mappedTypes.count(type)) << "window type " << type;
}

TEST_F(ShippedLooks, LeaveOutTheLooksOfWidgetsTheGameNeverMakes) {
    const std::set<std::string> library =
        captures(readTextFile(kLibraryLooks.string()), R"re(<WidgetLook\s+name="([^"]+)")re");
    ASSERT_TRUE(library.count("TaharezLook/Tree"));
    EXPECT_FALSE(defined.count("TaharezLook/Tree"));
    EXPECT_FALSE(defined.count("TaharezLook/MenuItem"));
    EXPECT_TRUE(defined.count("TaharezLook/StaticShared")) << "drawn from by the static widgets";
    EXPECT_LT(defined.size(), library.size());
}

} // namespace
