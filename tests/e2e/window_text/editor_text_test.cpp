// The real game under Xvfb with the ground showcase standing in for the title level, its level
// editor read as a player reads it: each panel is opened with its key or button, shot and read
// back by OCR, and every caption and list item must be read whole (a cut caption, black text on
// a dark panel or a panel hidden under another fail).

#include "text_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::pause;
using e2e::Rect;

class WindowTextEditor : public e2e::TextSession {
  protected:
    WindowTextEditor() : e2e::TextSession("editor_text") {}
    void SetUp() override {
        TextSession::SetUp();
        ASSERT_TRUE(folderCopy->standInForTitle("Showcase Ground"));
    }
    void press(const std::string& name, int ms = 700) {
        key(name);
        pause(ms);
    }
    void typeText(const std::string& text) {
        runTool({"xdotool", "type", "--window", windowId, text});
        pause(300);
    }
};

// Points of the 1024 x 768 window, as the layouts place the panels.
constexpr int kToolBarTitleX = 150, kToolBarTitleY = 22;

TEST_F(WindowTextEditor, PanelsReadWhole) {
    start();
    press("F8", 2500);
    // The help panel shows the first time the editor opens; F12 hides it.
    const platform::Pixmap opened = screenshot();
    expectReads(opened, {{205, 203, 300, 22}, {"helpPanel"}}, "en", "help title");
    expectReads(opened, {{214, 528, 600, 32}, {"btnHelpMaximize", "btnHelpClose"}}, "en", "help buttons");
    expectReadsTexts(opened, {214, 258, 590, 100},
                     {"Choose a tool in the tool bar, then work in the level with the mouse."}, "help text");
    press("F12");
    const platform::Pixmap toolBar = screenshot();
    expectReads(toolBar, {{16, 12, 200, 22}, {"toolBarPanel"}}, "en", "tool bar title");
    expectReads(toolBar,
                {{10, 36, 300, 374},
                 {"btnSelectionTool", "btnObjectTool", "btnPolyTool", "btnPaintTool",
                  "btnParticleTool", "btnSkinTool", "btnNewMap", "btnOpenMap", "btnSaveMap", "objPlayerType",
                  "objBunnyType", "objRabbitType", "objBirdType", "objSnailType", "objFishType", "objGolfBallType",
                  "objParticlesEmitterType", "objAudioEmitterType", "objPointOfViewType"}},
                "en", "tool bar");
    // Select tool, the crate in the pool selected: the inspector.
    clickAndWait(60, 53);
    clickAndWait(510, 570);
    const platform::Pixmap inspector = screenshot();
    expectReads(inspector, {{18, 360, 282, 20}, {"colProperties", "colValues"}}, "en", "inspector columns");
    expectReads(inspector,
                {{10, 302, 300, 238}, {"objectInspectorPanel", "name", "life", "xPos", "yPos"}},
                "en", "inspector");
    // Tiles tool: the tile-map panel.
    clickAndWait(kToolBarTitleX, kToolBarTitleY);
    clickAndWait(45, 79);
    clickAndWait(800, 53);
    const platform::Pixmap tiles = screenshot();
    expectReads(tiles, {{606, 40, 300, 28}, {"tileMapEditorPanel"}}, "en", "tile-map title");
    expectReads(tiles,
                {{606, 455, 150, 165},
                 {"labelTileSelected", "radBGEditLayer", "labelLayerVisibility", "labelLayerAlpha", "labelGravity",
                  "chkObjectVisibility"}},
                "en", "tile-map panel");
    expectReads(tiles,
                {{740, 455, 280, 60}, {"labelLayerSelected", "radMGEditLayer", "radFGEditLayer"}}, "en",
                "tile-map layers");
    expectReads(tiles, {{836, 594, 120, 24}, {"chkGrid"}}, "en", "tile-map grid");
    clickAndWait(945, 579);
    const platform::Pixmap layer = screenshot();
    expectReads(layer, {{216, 247, 400, 22}, {"layerPropertiesPanel"}}, "en", "layer properties title");
    expectReads(layer,
                {{220, 276, 234, 258},
                 {"labelTileImage", "labelTileWidth", "chkApplyToAllLayers", "labelLayerWidth", "labelLayerShiftX",
                  "labelLayerScrollSpeedX", "labelHLayerRepeat", "labelVLayerRepeat", "labelLayerRed",
                  "labelLayerBlend"}},
                "en", "layer properties");
    expectReads(layer,
                {{530, 300, 210, 130},
                 {"labelTileHeight", "labelLayerHeight", "labelLayerShiftY", "labelLayerScrollSpeedY"}},
                "en", "layer properties, right column");
    expectReads(layer, {{454, 484, 56, 24}, {"labelLayerGreen"}}, "en", "layer colours");
    expectReads(layer, {{638, 484, 68, 24}, {"labelLayerBlue"}}, "en", "layer colours");
    expectReads(layer, {{224, 540, 584, 26}, {"btnConfirmLayerChange", "btnCancelLayerChange"}}, "en",
                "layer buttons");
    // Its browse button: the file requester, asking for the tile image.
    clickAndWait(778, 287, 1200);
    const platform::Pixmap requester = screenshot();
    expectReads(requester, {{278, 186, 300, 22}, {"skinRequesterLabel"}}, "en", "requester title");
    expectReads(requester, {{510, 540, 232, 32}, {"ok", "cancel"}}, "en", "requester buttons");
    clickAndWait(684, 556);
    clickAndWait(650, 553);
    // The save panel, then a refused name: the warning dialog.
    clickAndWait(kToolBarTitleX, kToolBarTitleY);
    clickAndWait(253, 390);
    const platform::Pixmap save = screenshot();
    expectReads(save, {{318, 318, 250, 22}, {"saveCMap"}}, "en", "save panel title");
    expectReads(save, {{320, 378, 150, 26}, {"labelNewMapName"}}, "en", "save panel");
    expectReads(save, {{360, 408, 304, 32}, {"save", "cancel"}}, "en", "save panel buttons");
    clickAndWait(600, 390);
    press("End");
    for (int i = 0; i < 16; ++i)
        key("BackSpace");
    typeText("../x");
    clickAndWait(432, 424, 1200);
    const platform::Pixmap warning = screenshot();
    expectReads(warning, {{318, 328, 200, 20}, {"assertError"}}, "en", "warning title");
    expectReads(warning, {{318, 350, 384, 56}, {"levelNameRefused"}}, "en", "warning");
    expectReads(warning, {{636, 408, 70, 28}, {"ok"}}, "en", "warning button");
    clickAndWait(670, 422);
    clickAndWait(592, 424);
    // The new-level panel.
    clickAndWait(kToolBarTitleX, kToolBarTitleY);
    clickAndWait(65, 400);
    const platform::Pixmap newLevel = screenshot();
    expectReads(newLevel, {{318, 272, 200, 22}, {"newMapPanel"}}, "en", "new-level title");
    expectReads(newLevel, {{320, 332, 150, 94}, {"labelNewMapName", "labelLayerWidth", "labelLayerHeight"}}, "en",
                "new-level panel");
    expectReads(newLevel, {{360, 452, 304, 32}, {"new", "cancel"}}, "en", "new-level buttons");
    // The physics debug panel, over the game.
    press("F8", 1200);
    press("apostrophe", 1200);
    const platform::Pixmap debug = screenshot();
    expectReads(debug, {{650, 12, 250, 22}, {"debugPanel"}}, "en", "physics debugger title");
    expectReads(debug,
                {{644, 40, 370, 260},
                 {"chkDrawShapes", "chkDrawJoints", "chkDrawContactPoints", "chkDrawPairs",
                  "chkDrawAABBs", "chkDrawDetails", "chkPauseGame", "labelHz", "labelVit", "labelPit"}},
                "en", "physics debugger");
    EXPECT_TRUE(game->running()) << errors();
}

} // namespace
