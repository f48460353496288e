// The font faces as the program folder ships them (the GUI's two and the 2D layer's interface
// font): cut down to the scripts of European languages (the GUI library measures every glyph of
// a face for each font size it makes), yet holding every character the game's language file and
// shipped levels write.
#include "platform/gfx/image_font.hpp"
#include "support/temp_folder.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = KELVORAN_GAME_DIR;

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

class GuiFaces : public ::testing::Test {
  protected:
    static FT_Library library;
    static void SetUpTestSuite() { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    static void TearDownTestSuite() { FT_Done_FreeType(library); }

    static Face open(const fs::path& path) {
        FT_Face face = nullptr;
        EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
        return Face(face);
    }
};
FT_Library GuiFaces::library = nullptr;

// Each face the program folder ships and the system face it is cut from.
struct ShippedFace {
    const char* shipped;
    const char* full;
};
constexpr ShippedFace kShippedFaces[] = {
    {"DejaVuSans.ttf", "DejaVuSans.ttf"},
    {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"},
    {"pf_tempesta_five.ttf", "DejaVuSansMono.ttf"},
};

TEST_F(GuiFaces, HoldEveryCharacterOfTheLanguageFileAndTheShippedLevels) {
    std::set<char32_t> used;
    for (const fs::path& folder : {kGameDir / "data" / "languages", kGameDir / "maps"})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".xml" || entry.path().extension() == ".blf"))
                for (char32_t cp : platform::ImageFont::decodeUtf8(readTextFile(entry.path().string())))
                    if (cp > 0x7E) used.insert(cp);
    ASSERT_TRUE(used.count(U'\u00e9') && used.count(U'\u00df')) << "the French and German texts were read";
    // Letters a player may type in a level name from a European keyboard.
    for (char32_t letter : {U'\u0141', U'\u0151', U'\u03a9', U'\u0416', U'\u20ac'})
        used.insert(letter);

    for (const ShippedFace& faces : kShippedFaces) {
        SCOPED_TRACE(faces.shipped);
        Face face = open(kGameDir / "data" / "fonts" / faces.shipped);
        ASSERT_TRUE(face);
        for (char32_t cp : used)
            EXPECT_NE(FT_Get_Char_Index(face.get(), cp), 0u) << "U+" << std::hex << static_cast<unsigned>(cp);
        for (char32_t ascii = 0x20; ascii < 0x7F; ++ascii)
            EXPECT_NE(FT_Get_Char_Index(face.get(), ascii), 0u) << static_cast<char>(ascii);
    }
}

TEST_F(GuiFaces, AreCutDownFromTheFullFaces) {
    for (const ShippedFace& faces : kShippedFaces) {
        SCOPED_TRACE(faces.shipped);
        Face shipped = open(kGameDir / "data" / "fonts" / faces.shipped);
        Face full = open(fs::path("/usr/share/fonts/truetype/dejavu") / faces.full);
        ASSERT_TRUE(shipped && full);
        EXPECT_LT(shipped->num_glyphs * 3, full->num_glyphs);
        // A script no European language writes is left out (Arabic alef).
        EXPECT_NE(FT_Get_Char_Index(full.get(), U'\u0627'), 0u);
        EXPECT_EQ(FT_Get_Char_Index(shipped.get(), U'\u0627'), 0u);
        // The faces stay the same design: same family, style and units.
        EXPECT_STREQ(shipped->family_name, full->family_name);
        EXPECT_STREQ(shipped->style_name, full->style_name);
        EXPECT_EQ(shipped->units_per_EM, full->units_per_EM);
    }
}

} // namespace
