// The tile-map editor's panels on the real CEGUI library: the widgets drive the level's layers,
// filling them drives nothing, and the sheet, selection and grid pictures can be replaced while
// they are shown.
#include "editor/tile_map_editor.hpp"

#include "entities/entity_context.hpp"
#include "gui_environment.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/view_state.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/layer_visibility.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/geometry.hpp"
#include "support/temp_folder.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

std::shared_ptr<TLayer> makeLayer(const std::string& image, int tile, int w, int h) {
    auto set = std::make_shared<TTileSet>();
    // Two animated sequences, in which each tile number is followed by its duration: the first
    // shows tile 678 for 2000 and tile 679 for 80, the second uses tile 5. The test for picking
    // sequences depends on these numbers.
    set->Init(image, tile, tile, 0, 8, {{678, 2000, 1, 679, 80, 1}, {5, 100, 1}});
    auto layer = std::make_shared<TLayer>();
    layer->Init(set, {}, w, h, 0);
    return layer;
}

// Eight frames of `tile` pixels, each filled with its own grey.
TileImage framesImage(int tile) {
    // The tests' layers name a picture that does not exist and so have no frames. A test that
    // needs to show a tile puts this image into the tile set.
    std::vector<platform::Pixmap> frames;
    for (int i = 0; i < 8; ++i) {
        platform::Pixmap p(tile, tile);
        // The pitch may be larger than the visible row, so whole rows are filled. The greys go
        // from 0 to 140 and fit into a byte.
        std::fill(p.pixels(), p.pixels() + p.pitch() * tile, static_cast<std::uint8_t>(20 * i));
        frames.push_back(std::move(p));
    }
    return TileImage{std::make_shared<platform::Image>(std::move(frames), 0), 8, tile, tile};
}

class TileMapEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        useGameLayoutsAndLanguage();
        panels = loadManagerLayout("tileMapEditorPanel.layout", "test");
        ASSERT_NE(panels, nullptr);
        guiRoot().addChild(panels);
        // The lookups by name, in the editor as well as in this test, go through the registry, so
        // the loaded tree is entered before the editor is initialised.
        WindowRegistry::addTree(panels);
        // Tile images are read from maps/ of the program folder: the test's own folder.
        savedFolder = fs::current_path();
        fs::create_directories(program.path() / "maps");
        // The relative path maps/ now leads into the temporary folder, which keeps the tests away
        // from the game's own files.
        fs::current_path(program.path());

        // The layers differ in map size, and the foreground also in tile size (64 instead of 32),
        // so a widget that acts on the wrong layer gives wrong numbers.
        level = new TLevel();
        level->backgroundLayer = makeLayer("missing.png", 32, 4, 3);
        level->mainLayer = makeLayer("missing.png", 32, 6, 5);
        level->foregroundLayer = makeLayer("missing.png", 64, 2, 2);
        TTileMapEditor::Create();
        TTileMapEditor::Init();
        TTileMapEditor::buildPanel();
    }
    void TearDown() override {
        // The snapper is set for the whole program. It is taken out before the editor goes, so no
        // later mouse conversion can call into a deleted one.
        setGridSnapper({});
        delete TTileMapEditor::ExistingInstance();
        // The level goes after the editor, whose edit layer points into it.
        delete level;
        // The visibility flags are global and would carry a layer hidden by one test into the
        // next.
        bgLayerVisible = mgLayerVisible = fgLayerVisible = 1;
        // Has to happen before the temporary folder is removed along with the fixture, as some
        // systems refuse to delete the current folder.
        fs::current_path(savedFolder);
        clearTestWindows();
    }

    // Looks a window up and checks its class. A missing or different one is recorded as a failure,
    // but null is still returned, so a caller that uses the result right away ends there.
    template <class T> T* get(const std::string& name) {
        T* w = dynamic_cast<T*>(WindowRegistry::find(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Setting the text raises the change events of the widget, so the editor's handlers run as
    // they do for typed input.
    void setField(const std::string& name, const std::string& text) {
        get<CEGUI::Window>(name)->setText(toCeguiString(text));
    }
    void select(const std::string& name, bool on) { get<CEGUI::ToggleButton>(name)->setSelected(on); }
    std::string textOf(const std::string& name) {
        return fromCeguiString(get<CEGUI::Window>(name)->getText());
    }
    std::string imageOf(const std::string& name) {
        return fromCeguiString(get<CEGUI::Window>(name)->getProperty("Image"));
    }

    TempFolder program;
    fs::path savedFolder;
    CEGUI::Window* panels = nullptr;
    TLevel* level = nullptr;
};

TEST_F(TileMapEditor, InitFillsTheCombosWithTheirIds) {
    auto* blend = get<CEGUI::Combobox>("cmboxLayerBlend");
    // The ids begin at 1 while the positions begin at 0, so the item at position 5, Modulate 2x,
    // has id 6. Blend values are matched by id, not by position.
    ASSERT_EQ(blend->getItemCount(), 6u);
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(blend->getListboxItemFromIndex(i)->getID(), i + 1);
    ASSERT_NE(blend->getSelectedItem(), nullptr);
    EXPECT_EQ(blend->getSelectedItem()->getID(), 3u);
    EXPECT_EQ(fromCeguiString(blend->getListboxItemFromIndex(5)->getText()), "Modulate 2x");
    auto* repeat = get<CEGUI::Combobox>("cmboxHLayerRepeat");
    ASSERT_EQ(repeat->getItemCount(), 3u);
    EXPECT_EQ(fromCeguiString(repeat->getListboxItemFromIndex(2)->getText()), "Extend the edge");
    EXPECT_FALSE(get<CEGUI::Window>("layerPropertiesPanel")->isVisible());
}

TEST_F(TileMapEditor, VisibilityAlphaAndGravityWidgetsSetTheLevel) {
    select("chkBGLayerVisibility", false);
    EXPECT_EQ(bgLayerVisible, 0);
    EXPECT_EQ(mgLayerVisible, 1);
    select("chkFGLayerVisibility", false);
    EXPECT_EQ(fgLayerVisible, 0);
    select("chkBGLayerVisibility", true);
    EXPECT_EQ(bgLayerVisible, 1);

    setField("spnMGLayerAlpha", "35");
    // The spinner counts in percent and the layer in fractions, so 35 becomes 0.35.
    EXPECT_FLOAT_EQ(level->mainLayer->Color.alpha, 0.35f);
    EXPECT_FLOAT_EQ(level->backgroundLayer->Color.alpha, 1.0f);

    setField("spnYGravity", "-96.5");
    // A lone minus sign is what the box holds while a negative number is being entered. Reading it
    // as 0 would switch gravity off for a moment.
    setField("spnYGravity", "-"); // being typed: no number yet, nothing changes
    setField("spnXGravity", "2");
    EXPECT_FLOAT_EQ(level->mainLayer->GravityY, -96.5f);
    EXPECT_FLOAT_EQ(level->mainLayer->GravityX, 2.0f);
    // The value is also kept in the entity context, from which restoring the interface later fills
    // the spinner.
    EXPECT_FLOAT_EQ(entityContext().gravitySpinnerY, -96.5f);
}

TEST_F(TileMapEditor, FillingTheAlphaSpinnersWritesNothingBack) {
    // A value that whole percents cannot express: it is shown as 58, and reading that back would
    // give 0.58. A filling that set off its own handler would therefore change the layer.
    level->mainLayer->Color.alpha = 0.575f;
    level->backgroundLayer->Color.alpha = 0.57f;
    TTileMapEditor::updateSPaneTileSet();
    EXPECT_EQ(textOf("spnMGLayerAlpha"), "58");
    EXPECT_EQ(textOf("spnBGLayerAlpha"), "57") << "0.57 x 100 is not 58";
    EXPECT_FLOAT_EQ(level->mainLayer->Color.alpha, 0.575f);
    EXPECT_FLOAT_EQ(level->backgroundLayer->Color.alpha, 0.57f);
}

TEST_F(TileMapEditor, RestoringTheInterfaceShowsLayersWithAlpha) {
    // An alpha of 0 counts as a hidden layer when the interface is restored. The other layers keep
    // an alpha of 1 and are shown.
    level->foregroundLayer->Color.alpha = 0.0f;
    entityContext().gravitySpinnerY = -50.0f;
    TTileMapEditor::restoreTileMapEditorInterface();
    EXPECT_EQ(fgLayerVisible, 0);
    EXPECT_EQ(bgLayerVisible, 1);
    EXPECT_FALSE(get<CEGUI::ToggleButton>("chkFGLayerVisibility")->isSelected());
    EXPECT_TRUE(get<CEGUI::ToggleButton>("chkMGLayerVisibility")->isSelected());
    EXPECT_EQ(textOf("spnYGravity"), "-50");
}

TEST_F(TileMapEditor, ChangingTheEditLayerRecreatesTheGridAndClearsTheSelection) {
    // Gives the selection a value other than 0, so that its clearing by the change of layer can be
    // seen.
    TTileMapEditor::changeSelectedTile(3);
    EXPECT_EQ(TTileMapEditor::selectedTile(), 3);
    select("radFGEditLayer", true);
    EXPECT_EQ(TTileMapEditor::editLayer(), level->foregroundLayer.get());
    // The cell size comes from the foreground's 64-pixel tiles, while the number of cells further
    // down comes from the main layer.
    EXPECT_EQ(TTileMapEditor::gridWidth(), 64);
    EXPECT_EQ(TTileMapEditor::gridHeight(), 64);
    EXPECT_EQ(textOf("tileSelected"), "0");
    // The grid layer covers the main layer's cells, every third boundary major.
    const TLayer* grid = TTileMapEditor::gridLayer();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->MapW, 6);
    EXPECT_EQ(grid->MapH, 5);
    // Cells are addressed by row and then column. A cell is 2 when both are multiples of three, 4
    // when only the column is, 3 when only the row is, and 1 otherwise.
    EXPECT_EQ(grid->MapData[0][0], 2);
    EXPECT_EQ(grid->MapData[1][3], 4);
    EXPECT_EQ(grid->MapData[3][1], 3);
    EXPECT_EQ(grid->MapData[1][1], 1);
    EXPECT_FLOAT_EQ(grid->Color.alpha, 0.32f);
    EXPECT_EQ(grid->Color.blend, 4);
    EXPECT_EQ(grid->TileSet->TileW, 64);
}

TEST_F(TileMapEditor, TheGridCheckBoxSwitchesSnapping) {
    ViewState& view = ViewState::current();
    // The view is shared by the whole program, so it is copied here and put back at the end.
    const ViewState saved = view;
    view.scrollX = 0;
    view.scrollY = 0;
    // Without scrolling and at zoom 1, screen and world coordinates are equal, so the expected
    // values can be compared directly with the mouse position.
    zoomScaleX = zoomScaleY = 1.0f;
    select("radMGEditLayer", true);
    TTileMapEditor::updateSPaneTileSet();
    const b2Vec2 loose = mouseToWorldSnapped(45, 40, 1, 1);
    EXPECT_FLOAT_EQ(loose.x, 45.0f);
    select("chkGrid", true);
    const b2Vec2 snapped = mouseToWorldSnapped(45, 40, 1, 1);
    // The grid moves x from 45 up to 48 and y from 40 down to 32. Both are multiples of 16, half
    // of the 32-pixel tile.
    EXPECT_FLOAT_EQ(snapped.x, 48.0f);
    EXPECT_FLOAT_EQ(snapped.y, 32.0f);
    select("chkGrid", false);
    const b2Vec2 again = mouseToWorldSnapped(45, 40, 1, 1);
    EXPECT_FLOAT_EQ(again.x, 45.0f);
    EXPECT_FLOAT_EQ(again.y, 40.0f);
    view = saved;
}

TEST_F(TileMapEditor, SelectedTilesShowTheirFrameAndCanBeReplacedWhileShown) {
    // Without frames there would be nothing to show, since the layer's own picture is missing.
    level->mainLayer->TileSet->TileSetImage = framesImage(32);
    TTileMapEditor::changeSelectedTile(2);
    EXPECT_EQ(textOf("tileSelected"), "2");
    EXPECT_EQ(imageOf("tileSelected"), "TMPSelection/full_image");
    TTileMapEditor::changeSelectedTile(3);
    // The image keeps its name from one selection to the next. The old picture is therefore
    // replaced while the window still shows it, and the window must not be left with a freed
    // image.
    EXPECT_EQ(imageOf("tileSelected"), "TMPSelection/full_image");
    // The sheet has eight frames. The number is still selected and shown, but without a picture.
    TTileMapEditor::changeSelectedTile(9);
    EXPECT_EQ(textOf("tileSelected"), "9");
    EXPECT_EQ(imageOf("tileSelected"), "") << "beyond the sheet";
    // Negative numbers stand for animated sequences and not for frames, so they must not be used
    // to look up a picture.
    TTileMapEditor::changeSelectedTile(-1);
    EXPECT_EQ(imageOf("tileSelected"), "");
    EXPECT_EQ(TTileMapEditor::selectedTile(), -1);
}

TEST_F(TileMapEditor, ControlPicksTheFirstSequenceUsingTheTile) {
    TTileMapEditor::changeSelectedTile(0);
    TTileMapEditor::pickAnimatedTileInTileSheet(679);
    // Tile 679 is the second tile of the first sequence, and finding it there is enough. Sequences
    // are numbered downwards from -1, so the second one is -2.
    EXPECT_EQ(TTileMapEditor::selectedTile(), -1);
    TTileMapEditor::pickAnimatedTileInTileSheet(5);
    EXPECT_EQ(TTileMapEditor::selectedTile(), -2);
    TTileMapEditor::pickAnimatedTileInTileSheet(2000); // a duration, not a tile
    // A tile that no sequence uses leaves the selection as it was.
    EXPECT_EQ(TTileMapEditor::selectedTile(), -2);
}

TEST_F(TileMapEditor, TheSheetGridCanBeRedrawnWhileShownAndNeedsTiles) {
    TTileMapEditor::updateTileSetGrid(32, 32, 64, 64);
    EXPECT_EQ(imageOf("TileSetImageGrid"), "TMPGrid/full_image");
    // Drawn again under the same image name while the window shows the first grid.
    TTileMapEditor::updateTileSetGrid(16, 16, 64, 64);
    EXPECT_EQ(imageOf("TileSetImageGrid"), "TMPGrid/full_image");
    // The tile size is the step from one line to the next, so a size of 0 would never get to the
    // end of the sheet.
    TTileMapEditor::updateTileSetGrid(0, 0, 64, 64); // no tile boundaries to draw, and no endless loop
    EXPECT_EQ(get<CEGUI::Window>("TileSetImageGrid")->getPixelSize().d_width, 64.0f);
}

TEST_F(TileMapEditor, TheSheetFollowsTheTileImageAndSurvivesARebuildWhileShown) {
    platform::Pixmap sheet(64, 32);
    ASSERT_TRUE(sheet.savePng(program.file("maps/tiles.png")));
    // The name is relative to maps/, where the sheet has just been saved. It has to be set before
    // the images are loaded.
    level->mainLayer->TileSet->Identifier = "tiles.png";
    TTileMapEditor::loadImageSetEditor();
    select("radMGEditLayer", true);
    TTileMapEditor::updateSPaneTileSet();
    EXPECT_EQ(imageOf("TileSetImage"), "MGTileSet/full_image");
    // The window takes the size of the whole sheet, which keeps one pixel of the picture at one
    // pixel on the screen.
    EXPECT_EQ(get<CEGUI::Window>("TileSetImage")->getPixelSize().d_width, 64.0f);
    EXPECT_EQ(get<CEGUI::Window>("TileSetImage")->getPixelSize().d_height, 32.0f);
    // Builds the images again while the window shows one of them; afterwards the window must refer
    // to the new image of the same name.
    TTileMapEditor::loadImageSetEditor();
    EXPECT_EQ(imageOf("TileSetImage"), "MGTileSet/full_image");
}

TEST_F(TileMapEditor, TheLayerPanelSelectsItemsByIdAndFillsSilently) {
    TLayer& layer = *level->backgroundLayer;
    layer.HorzRepPat = 1;
    // An id outside the list, to see that the panel neither picks some other item nor corrects the
    // layer.
    layer.VertRepPat = 7; // no such item
    layer.Color.Set(10, 20, 30, 0.5f, 4);
    layer.ShiftX = -12;
    layer.ScrollSpeedX = 0.25f;
    TTileMapEditor::openLayerPropertiesPanel(&layer);
    auto* panel = get<CEGUI::Window>("layerPropertiesPanel");
    EXPECT_TRUE(panel->isVisible());
    // The panel is modal while it is open, so the level cannot be edited behind it.
    EXPECT_EQ(panel->getGUIContext().getModalWindow(), panel);
    EXPECT_EQ(textOf("spnLayerWidth"), "4");
    EXPECT_EQ(textOf("spnLayerShiftX"), "-12");
    EXPECT_EQ(textOf("spnLayerScrollSpeedX"), "0.25");
    EXPECT_EQ(textOf("spnLayerGreen"), "20");
    EXPECT_EQ(textOf("editboxTileImage"), "missing.png");
    // Checked first because the next line uses the pointer.
    ASSERT_NE(get<CEGUI::Combobox>("cmboxHLayerRepeat")->getSelectedItem(), nullptr);
    EXPECT_EQ(get<CEGUI::Combobox>("cmboxHLayerRepeat")->getSelectedItem()->getID(), 1u);
    EXPECT_EQ(get<CEGUI::Combobox>("cmboxVLayerRepeat")->getSelectedItem(), nullptr);
    EXPECT_EQ(get<CEGUI::Combobox>("cmboxLayerBlend")->getSelectedItem()->getID(), 4u);
    EXPECT_EQ(textOf("cmboxLayerBlend"), "Light");
    // The filling has changed the widgets but must not have run their handlers against the layer,
    // so both values are the ones set above.
    EXPECT_EQ(layer.HorzRepPat, 1);
    EXPECT_EQ(layer.VertRepPat, 7);
}

TEST_F(TileMapEditor, AnImageThatIsNoFileKeepsTheTileSetButTheSizeStillApplies) {
    select("radBGEditLayer", true);
    TLayer& layer = *level->backgroundLayer;
    layer.VertRepPat = 7;
    // Opening fills the fields from the layer, so only the values set below differ from it when
    // the change is confirmed.
    TTileMapEditor::openLayerPropertiesPanel(&layer);
    setField("spnTileWidth", "16");
    setField("spnLayerWidth", "8");
    setField("spnLayerShiftY", "5");
    auto* confirm = get<CEGUI::PushButton>("btnConfirmLayerChange");
    CEGUI::WindowEventArgs click(confirm);
    confirm->fireEvent(CEGUI::PushButton::EventClicked, click);
    // The image box still says missing.png. Confirming takes image, tile size and the other
    // properties as one step, which is refused as a whole.
    EXPECT_EQ(layer.TileSet->TileW, 32) << "the image is not a file: the tile set stays";
    EXPECT_EQ(layer.ShiftY, 0) << "and so do the other properties";
    // The map size is applied separately, so it changes from 4 to 8 in spite of the refused image.
    EXPECT_EQ(layer.MapW, 8);
    EXPECT_EQ(layer.MapData[0].size(), 8u);
    // No item was selected for the value 7, and confirming must not replace it with some default.
    EXPECT_EQ(layer.VertRepPat, 7);
    EXPECT_FALSE(get<CEGUI::Window>("layerPropertiesPanel")->isVisible());
}

TEST_F(TileMapEditor, ARealImageChangesTheTileSetAndTheOtherProperties) {
    platform::Pixmap sheet(64, 32);
    ASSERT_TRUE(sheet.savePng(program.file("maps/strip.png")));
    TLayer& layer = *level->backgroundLayer;
    ASSERT_EQ(TTileMapEditor::updateLayerProperties(&layer, "strip.png", 16, 16, 3, 4, 0.5f, 0.75f, 2, 1, 1,
                                                    2, 3, 5, 0),
              1);
    EXPECT_EQ(layer.TileSet->Identifier, "strip.png");
    EXPECT_EQ(layer.TileSet->TileW, 16);
    // The count follows from the sheet: 64 / 16 = 4 columns times 32 / 16 = 2 rows gives 8 tiles.
    EXPECT_EQ(layer.TileSet->TileCount, 8);
    EXPECT_EQ(layer.ShiftX, 3);
    EXPECT_FLOAT_EQ(layer.ScrollSpeedY, 0.75f);
    EXPECT_EQ(layer.HorzRepPat, 2);
    EXPECT_EQ(layer.Color.blue, 3);
    EXPECT_EQ(layer.Color.blend, 5);
    // The call sets colours and blend but has no part in the alpha, which belongs to the spinner
    // of the layer.
    EXPECT_FLOAT_EQ(layer.Color.alpha, 1.0f);
    // A tile side of 0 keeps the old size instead of dividing the sheet by it.
    ASSERT_EQ(
        TTileMapEditor::updateLayerProperties(&layer, "strip.png", 0, 8, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 0), 1);
    EXPECT_EQ(layer.TileSet->TileW, 16);
    EXPECT_EQ(layer.TileSet->TileH, 8);
    // The width stays 16 and the height becomes 8, so the same sheet now gives 4 columns times 4
    // rows.
    EXPECT_EQ(layer.TileSet->TileCount, 16);
    // The result 0 tells the caller that the image was refused, in contrast to the 1 of the calls
    // above.
    EXPECT_EQ(TTileMapEditor::updateLayerProperties(&layer, "../outside.png", 16, 16, 0, 0, 0, 0, 0, 0, 1, 2,
                                                    3, 5, 0),
              0);
}

} // namespace
