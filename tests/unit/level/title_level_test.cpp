// The title level as shipped, loaded from a copy of the program folder, and the tile images the
// level's tile sets draw from.

#include "level_test_support.hpp"

#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/app/loader.hpp"
#include "shell/tiles/tile_images.hpp"

namespace {

using level_test::LevelTest;
namespace fs = std::filesystem;

class TitleLevel : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        fs::copy(fs::path(KELVORAN_SOURCE_DIR) / "maps" / "Kelvoran", folder.path() / "maps" / "Kelvoran",
                 fs::copy_options::recursive);
        fs::copy_file(fs::path(KELVORAN_GAME_DIR) / "maps" / "Kelvoran.png",
                      folder.path() / "maps" / "Kelvoran.png");
        TileImages::setDefaultSheet(nullptr);
    }
    void TearDown() override {
        TileImages::setDefaultSheet(nullptr);
        LevelTest::TearDown();
    }
};

TEST_F(TitleLevel, LoadsWithoutAnyErrorOverTheBuiltInSheet) {
    load(TLevel::kTitleLevel);
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto& layer : {level->backgroundLayer, level->mainLayer, level->foregroundLayer}) {
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->TileSet->TileSetImage);
        EXPECT_EQ(layer->TileSet->TileSetImage->frameCount, TileImages::kSheetFrameCount);
        EXPECT_EQ(layer->TileSet->TileSetImage->handle, TileImages::defaultSheet()) << "one sheet for all";
        EXPECT_EQ(layer->MapH, 24) << "as high as the screen";
        // Every cell is empty, a tile of the sheet (any variant) or an animated sequence.
        for (const auto& row : layer->MapData)
            for (int code : row)
                EXPECT_TRUE(code >= -1 && code <= 8 * 768) << code;
    }
    EXPECT_EQ(level->mainLayer->MapW, 64);
    EXPECT_EQ(level->mainLayer->maxLevelW, 64 * 32);
    EXPECT_FLOAT_EQ(level->mainLayer->ScrollSpeedX, 1.0f);
    EXPECT_FLOAT_EQ(level->backgroundLayer->ScrollSpeedX, 0.5f) << "the far background moves at half speed";
    EXPECT_EQ(level->backgroundLayer->HorzRepPat, 1) << "and wraps around";
    EXPECT_FALSE(level->backgroundLayer->Color.isDefault());
    EXPECT_FLOAT_EQ(level->mainLayer->GravityY, -96.0f);
    ASSERT_EQ(level->foregroundLayer->TileSet->Sequences.size(), 1u);
    int variant = 0;
    EXPECT_EQ(level->foregroundLayer->GetTile(10, 12, variant, 0), 678) << "the lantern under the ledge, dim";
    EXPECT_EQ(level->foregroundLayer->GetTile(10, 12, variant, 2100), 680);
}

TEST_F(TitleLevel, TheFadeInStartsTheTimerUnlessItIsOff) {
    load(TLevel::kTitleLevel);
    ASSERT_TRUE(loaderHooks().startLevelTimer);
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED) << "unlimited time";
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_STOPPED);
    menuLevelParameters().timeAttack = 1;
    load(TLevel::kTitleLevel);
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_IDLE) << "waits for the fade-in";
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_START_PENDING);
    level->levelTimer->SwitchPause();
    loaderHooks().startLevelTimer();
    EXPECT_EQ(level->levelTimer->GetStatut(), TWEEN_PAUSED) << "a paused timer stays paused";
}

TEST_F(TitleLevel, TileImagesComeFromTheSheetOrFromStripsInTheMapsFolder) {
    TileImageRequest builtin;
    builtin.identifier = kDefaultTileImageName;
    builtin.builtin = true;
    const auto sheet = TileImages::load(builtin);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frameCount, 768);
    EXPECT_EQ(sheet->frameW, 32);
    EXPECT_EQ(TileImages::load(builtin)->handle, sheet->handle) << "loaded once";

    // A strip of three 16 x 8 tiles.
    platform::Pixmap strip(48, 8);
    ASSERT_TRUE(strip.savePng((folder.path() / "maps" / "strip.png").string()));
    TileImageRequest request;
    request.identifier = "strip.png";
    request.path = "maps/strip.png";
    request.tileW = 16;
    request.tileH = 8;
    request.tileCount = 3;
    const auto tiles = TileImages::load(request);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->frameCount, 3);
    EXPECT_EQ(tiles->frameW, 16);
    request.tileCount = 4;
    EXPECT_FALSE(TileImages::load(request)) << "more cells than the strip holds";
    request.path = "maps/none.png";
    EXPECT_FALSE(TileImages::load(request));

    fs::remove(folder.path() / "maps" / "Kelvoran.png");
    EXPECT_FALSE(TileImages::loadDefaultSheet());
    EXPECT_EQ(TileImages::defaultSheet(), nullptr);
}

} // namespace
