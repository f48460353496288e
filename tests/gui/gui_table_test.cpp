// The GUI table: for every window the code looks up, its layout, its widget type and the events
// the code subscribes on it. Every layout of data/layouts must load; every window of the table
// must exist with its type; every subscribed event must be one the widget raises (CEGUI creates
// an event of any name on subscription, so a misspelt name would subscribe silently and never
// fire). Later panels add their rows here.

#include "gui_environment.hpp"

#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/particles/particle_editor_fill.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/menu.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The two tests that walk the layout folder list it through this path, then load each file by its
// bare name. The trailing slash belongs to the value, and KELVORAN_SOURCE_DIR has to be a string
// literal supplied by the build for this line to compile.
const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

/// One window the code uses: the layout it comes from ("" for a window the code creates), its
/// widget type and the events the code subscribes on it.
struct GuiRow {
    // Must not be null: loadEverything reads its first character to tell a layout file from an
    // empty entry. An empty entry is never loaded, so its window has to exist once the menu has
    // been created and initialised.
    const char* layout;
    // The bare window name, without a parent path, as WindowRegistry::find takes it. The same name
    // may stand in several rows: particlePanel has one row for its close button and another for
    // being shown and hidden.
    const char* window;
    // Compared as text, in full, with what getType() returns, so the look prefix counts:
    // AquaLook/Button and Button would be different types here.
    const char* type;
    // The names are compared exactly, including case, with the set built by eventsRaisedBy. An
    // empty list means that only the existence and the type of the window are checked.
    std::vector<std::string> events;
};

// These names are written out as text, while eventsRaisedBy takes its names from CEGUI's
// constants. A row is therefore checked against the library and not against itself, and a slip in
// one of these strings fails every row that uses it.
const std::string kClicked = "Clicked";
// Serves both check boxes and radio buttons, since CEGUI builds the two on ToggleButton, which
// declares this event.
const std::string kSelectState = "SelectStateChanged";
// Belongs to the combo box. A plain list box reports its choice as SelectionChanged instead, so
// the two names cannot be swapped between rows.
const std::string kAccepted = "ListSelectionAccepted";
const std::string kClose = "CloseClicked";
// Declared by CEGUI's base Window class, so any widget may carry it, even a static text such as
// labelAboutWebsiteLink.
const std::string kMouseClick = "MouseClick";

// Both directions of checking start from this list: windows and events are looked up from its
// rows, and the menu's own subscriptions are searched for in them. The order of rows matters to
// loadEverything, which loads a layout at the first row whose window is not registered yet.
const std::vector<GuiRow>& guiTable() {
    // Built once, at the first call, and shared by every test after that. By then the event-name
    // strings above are constructed, as the tests only run from main. Nobody may change the rows,
    // so callers can hold references to them.
    static const std::vector<GuiRow> rows = {
        // The warning dialog.
        {"warningDialog.layout", "warningDialogWnd", "AquaLook/FrameWindow", {}},
        {"warningDialog.layout", "labelWarningDialog", "AquaLook/StaticText", {}},
        {"warningDialog.layout", "okWarningDialogBtn", "AquaLook/Button", {}},
        // The menu window.
        {"menu.layout", "Menu", "DefaultWindow", {}},
        {"menu.layout", "menuWnd", "AquaLook/FrameWindow", {}},
        {"menu.layout", "btnConfigMenu", "AquaLook/RadioButton", {kSelectState}},
        {"menu.layout", "btnPlayerMenu", "AquaLook/RadioButton", {kSelectState}},
        {"menu.layout", "btnLevelMenu", "AquaLook/RadioButton", {kSelectState}},
        {"menu.layout", "labelConfigMenu", "AquaLook/StaticText", {}},
        {"menu.layout", "labelPlayerMenu", "AquaLook/StaticText", {}},
        {"menu.layout", "labelLevelMenu", "AquaLook/StaticText", {}},
        {"menu.layout", "labelStartMenu", "AquaLook/StaticText", {}},
        {"menu.layout", "btnStartMenu", "AquaLook/Button", {kClicked}},
        {"menu.layout", "btnAboutMenu", "AquaLook/Button", {kClicked}},
        {"menu.layout", "btnCancelMenu", "AquaLook/Button", {kClicked}},
        {"menu.layout", "btnQuitMenu", "AquaLook/Button", {kClicked}},
        // The level sub menu.
        {"subMenu.layout", "subMenuWnd", "AquaLook/FrameWindow", {}},
        {"subMenu.layout", "btnStartSubMenu", "AquaLook/Button", {kClicked}},
        {"subMenu.layout", "labelStartSubMenu", "AquaLook/StaticText", {}},
        {"subMenu.layout", "btnCancelSubMenu", "AquaLook/Button", {kClicked}},
        {"", "labelUnlockingLevelMessage", "AquaLook/StaticText", {}},
        // The level panel.
        {"levelSelection.layout", "levelSelectionPanel", "DefaultWindow", {}},
        {"levelSelection.layout", "labelLevelSelection", "AquaLook/StaticText", {}},
        {"levelSelection.layout",
         "listboxLevelSelection",
         "AquaLook/Listbox",
         {"SelectionChanged", "MouseDoubleClick"}},
        {"levelSelection.layout", "imgPreviewLevelSelection", "AquaLook/StaticImage", {}},
        {"levelSelection.layout", "cmboxGolfBallTypeSelection", "AquaLook/Combobox", {kAccepted}},
        {"levelSelection.layout", "cmboxGameTypeSelection", "AquaLook/Combobox", {kAccepted}},
        {"levelSelection.layout", "chkNoGravityMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "chkAutoShootMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "chkCreaturesMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "chkParMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "chkBigHoleMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "chkGolfBallContactMenu", "AquaLook/Checkbox", {kSelectState}},
        {"levelSelection.layout", "spnParMenu", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelSelection.layout", "spnMinuteMenu", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelSelection.layout", "spnSecondMenu", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelSelection.layout", "radTimeUnlimitedMenu", "AquaLook/RadioButton", {kSelectState}},
        {"levelSelection.layout", "radTimeAttackMenu", "AquaLook/RadioButton", {kSelectState}},
        {"levelSelection.layout", "radTimeLimitMenu", "AquaLook/RadioButton", {kSelectState}},
        // The player panel and the controller window.
        {"playerSelection.layout", "playerSelectionPanel", "DefaultWindow", {}},
        {"playerSelection.layout", "labelPlayerSelection", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "editBoxNamePlayerOne", "AquaLook/Editbox", {"TextChanged"}},
        {"playerSelection.layout", "editBoxNamePlayerTwo", "AquaLook/Editbox", {"TextChanged"}},
        {"playerSelection.layout", "editBoxNamePlayerThree", "AquaLook/Editbox", {"TextChanged"}},
        {"playerSelection.layout", "editBoxNamePlayerFour", "AquaLook/Editbox", {"TextChanged"}},
        {"playerSelection.layout", "imgPlayerOne", "AquaLook/StaticImage", {}},
        {"playerSelection.layout", "imgPlayerTwo", "AquaLook/StaticImage", {}},
        {"playerSelection.layout", "imgPlayerThree", "AquaLook/StaticImage", {}},
        {"playerSelection.layout", "imgPlayerFour", "AquaLook/StaticImage", {}},
        {"playerSelection.layout", "btnUpPadPlayerOne", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnUpPadPlayerTwo", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnUpPadPlayerThree", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnUpPadPlayerFour", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnDownPadPlayerOne", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnDownPadPlayerTwo", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnDownPadPlayerThree", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnDownPadPlayerFour", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "chkBotPlayerOne", "AquaLook/Checkbox", {}},
        {"playerSelection.layout", "chkBotPlayerTwo", "AquaLook/Checkbox", {}},
        {"playerSelection.layout", "chkBotPlayerThree", "AquaLook/Checkbox", {}},
        {"playerSelection.layout", "chkBotPlayerFour", "AquaLook/Checkbox", {}},
        {"playerSelection.layout", "btnKeysPlayerOne", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnKeysPlayerTwo", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnKeysPlayerThree", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnKeysPlayerFour", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "controllerSelectionWnd", "AquaLook/FrameWindow", {kClose}},
        {"playerSelection.layout", "labelControllerType", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "cmboxControllerType", "AquaLook/Combobox", {kAccepted}},
        {"playerSelection.layout", "btnUpTouch", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnDownTouch", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnLeftTouch", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnRightTouch", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnController1", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnController2", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "btnController3", "AquaLook/Button", {kClicked}},
        {"playerSelection.layout", "labelControllerBtn1", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "labelControllerBtn2", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "labelControllerBtn3", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "cmboxAimVertical", "AquaLook/Combobox", {kAccepted}},
        {"playerSelection.layout", "cmboxAimHorizontal", "AquaLook/Combobox", {kAccepted}},
        {"playerSelection.layout", "cmboxAimSpecial", "AquaLook/Combobox", {kAccepted}},
        {"playerSelection.layout", "labelAimVertical", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "labelAimHorizontal", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "labelAimSpecial", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "chkFixAnalogStick", "AquaLook/Checkbox", {kSelectState}},
        {"playerSelection.layout", "chkSwapMouseButtons", "AquaLook/Checkbox", {kSelectState}},
        {"playerSelection.layout", "labelInfoController", "AquaLook/StaticText", {}},
        {"playerSelection.layout", "btnOkController", "AquaLook/Button", {kClicked}},
        // The configuration panel.
        {"configSelection.layout", "configSelectionPanel", "DefaultWindow", {}},
        {"configSelection.layout", "labelConfigSelection", "AquaLook/StaticText", {}},
        {"configSelection.layout", "labelResolutionConfig", "AquaLook/StaticText", {}},
        {"configSelection.layout", "cmboxResolutionConfig", "AquaLook/Combobox", {kAccepted}},
        {"configSelection.layout", "chkFullscreenConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkVSyncConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkQualityRenderingConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkSmoothConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkWaterCausticConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkDrawPlayerNameConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkGolfBallCameraConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkGolfBallCompassConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkParInterfaceConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "chkMusicConfig", "AquaLook/Checkbox", {kSelectState}},
        {"configSelection.layout", "labelVolumeConfig", "AquaLook/StaticText", {}},
        {"configSelection.layout", "sliderVolumeConfig", "AquaLook/Slider", {"ThumbTrackEnded", kMouseClick}},
        {"configSelection.layout", "labelLanguageConfig", "AquaLook/StaticText", {}},
        {"configSelection.layout", "cmboxLanguageConfig", "AquaLook/Combobox", {kAccepted}},
        // The about panel.
        {"about.layout", "AboutPanel", "AquaLook/FrameWindow", {kClose}},
        {"about.layout", "labelAboutProjectName", "AquaLook/StaticText", {}},
        {"about.layout", "editboxAboutLegal", "AquaLook/MultiLineEditbox", {}},
        {"about.layout", "labelAboutWebsite", "AquaLook/StaticText", {}},
        {"about.layout", "labelAboutEmail", "AquaLook/StaticText", {}},
        {"about.layout", "labelAboutWebsiteLink", "AquaLook/StaticText", {kMouseClick}},
        {"about.layout", "labelAboutEmailLink", "AquaLook/StaticText", {kMouseClick}},
        {"about.layout", "btnAdditionalContent", "AquaLook/Button", {kClicked}},
        {"about.layout", "btnAboutClose", "AquaLook/Button", {kClicked}},
        // The level editor: its root and the panels it imports (the particle panel is loaded into
        // the root when first shown, its close button bound then).
        {"levelEditor.layout", "levelEditorRoot", "DefaultWindow", {}},
        {"particlePanel.layout", "particlePanel", "AquaLook/FrameWindow", {kClose}},
        // The level editor's tool bar: its close button, the tools, the kind list, the file buttons.
        {"levelEditor.layout", "toolBarPanel", "AquaLook/FrameWindow", {kClose}},
        {"levelEditor.layout", "btnSelectionTool", "AquaLook/RadioButton", {kMouseClick}},
        {"levelEditor.layout", "btnObjectTool", "AquaLook/RadioButton", {kMouseClick}},
        {"levelEditor.layout", "btnPolyTool", "AquaLook/RadioButton", {kMouseClick}},
        {"levelEditor.layout", "btnPaintTool", "AquaLook/RadioButton", {kMouseClick}},
        {"levelEditor.layout", "btnParticleTool", "AquaLook/RadioButton", {kMouseClick}},
        {"levelEditor.layout", "btnSkinTool", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "lstboxObjectType", "AquaLook/Listbox", {"SelectionChanged"}},
        {"levelEditor.layout", "btnNewMap", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnOpenMap", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnSaveMap", "AquaLook/Button", {kClicked}},
        // The level editor's property inspector.
        {"levelEditor.layout", "objectInspectorPanel", "AquaLook/FrameWindow", {"RollupToggled"}},
        {"levelEditor.layout", "mcListPropertyInspector", "AquaLook/MultiColumnList", {"SelectionChanged"}},
        {"levelEditor.layout", "cmboxInspectorProperty", "AquaLook/Combobox", {"TextAccepted", kAccepted}},
        {"levelEditor.layout", "editboxInspectorProperty", "AquaLook/MultiLineEditbox", {}},
        {"levelEditor.layout", "btnSetInspectorProperty", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnClearInspectorProperty", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout",
         "sldObjectInspector",
         "AquaLook/Slider",
         {"ValueChanged", "ThumbTrackEnded", kMouseClick}},
        // The level editor's level-file panels and the file requester.
        {"levelEditor.layout", "newMapPanel", "AquaLook/FrameWindow", {kClose}},
        {"levelEditor.layout", "fileMapPanel", "AquaLook/FrameWindow", {kClose}},
        {"levelEditor.layout", "labelNewMapName", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editboxNewMapName", "AquaLook/Editbox", {"TextAccepted"}},
        {"levelEditor.layout", "labelNewMapLayerWidth", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "spnNewMapTileWidth", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "labelNewMapLayerHeight", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "spnNewMapTileHeight", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "btnConfirmNewMap", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnCancelNewMap", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "labelMapName", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editboxMapName", "AquaLook/Editbox", {"TextAccepted"}},
        {"levelEditor.layout", "cmboxLoadMap", "AquaLook/Combobox", {kAccepted}},
        {"levelEditor.layout", "btnConfirmMap", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnCancelMap", "AquaLook/Button", {kClicked}},
        {"fileRequester.layout", "fileRequesterPanel", "AquaLook/FrameWindow", {kClose, "RollupToggled"}},
        {"fileRequester.layout", "viewRequesterListbox", "AquaLook/Listbox", {kMouseClick, "MouseDoubleClick"}},
        {"fileRequester.layout", "pathRequesterEditbox", "AquaLook/Editbox", {}},
        {"fileRequester.layout", "extensionRequesterCmbox", "AquaLook/Combobox", {kAccepted}},
        {"fileRequester.layout", "validRequesterBtn", "AquaLook/Button", {kClicked}},
        {"fileRequester.layout", "cancelRequesterBtn", "AquaLook/Button", {kClicked}},
        // The tile-map editor panel and the layer properties panel.
        {"levelEditor.layout", "tileMapEditorPanel", "AquaLook/FrameWindow", {"Sized"}},
        {"levelEditor.layout",
         "spaneTileSet",
         "AquaLook/ScrollablePane",
         {"MouseButtonDown", kMouseClick, "Activated"}},
        {"levelEditor.layout",
         "TileSetImage",
         "AquaLook/StaticImage",
         {"MouseButtonDown", kMouseClick, "Activated"}},
        {"levelEditor.layout", "TileSetImageGrid", "AquaLook/StaticImage", {}},
        {"levelEditor.layout", "tileSelected", "AquaLook/StaticImage", {}},
        {"levelEditor.layout", "radBGEditLayer", "AquaLook/RadioButton", {kSelectState}},
        {"levelEditor.layout", "chkBGLayerVisibility", "AquaLook/Checkbox", {kSelectState}},
        {"levelEditor.layout", "spnBGLayerAlpha", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelEditor.layout", "radMGEditLayer", "AquaLook/RadioButton", {kSelectState}},
        {"levelEditor.layout", "chkMGLayerVisibility", "AquaLook/Checkbox", {kSelectState}},
        {"levelEditor.layout", "spnMGLayerAlpha", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelEditor.layout", "radFGEditLayer", "AquaLook/RadioButton", {kSelectState}},
        {"levelEditor.layout", "chkFGLayerVisibility", "AquaLook/Checkbox", {kSelectState}},
        {"levelEditor.layout", "spnFGLayerAlpha", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelEditor.layout", "chkObjectVisibility", "AquaLook/Checkbox", {}},
        {"levelEditor.layout", "chkGrid", "AquaLook/Checkbox", {kSelectState}},
        {"levelEditor.layout", "spnXGravity", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelEditor.layout", "spnYGravity", "AquaLook/Spinner", {"ValueChanged"}},
        {"levelEditor.layout", "btnLayerProperties", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "layerPropertiesPanel", "AquaLook/FrameWindow", {"RollupToggled"}},
        {"levelEditor.layout", "editboxTileImage", "AquaLook/Editbox", {}},
        {"levelEditor.layout", "btnBrowseLayer", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "chkApplyToAllLayers", "AquaLook/Checkbox", {}},
        {"levelEditor.layout", "spnTileWidth", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnTileHeight", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerWidth", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerHeight", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerShiftX", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerShiftY", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerScrollSpeedX", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerScrollSpeedY", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerRed", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerGreen", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "spnLayerBlue", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "cmboxHLayerRepeat", "AquaLook/Combobox", {}},
        {"levelEditor.layout", "cmboxVLayerRepeat", "AquaLook/Combobox", {}},
        {"levelEditor.layout", "cmboxLayerBlend", "AquaLook/Combobox", {}},
        {"levelEditor.layout", "btnConfirmLayerChange", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnCancelLayerChange", "AquaLook/Button", {}},
        // The skin and audio panels of the level editor.
        {"levelEditor.layout", "skinPanel", "AquaLook/FrameWindow", {"RollupToggled"}},
        {"levelEditor.layout", "cmboxSkin", "AquaLook/Combobox", {kAccepted}},
        {"levelEditor.layout", "btnSkinAdd", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnSkinRemove", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "labelSkinName", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editboxSkinName", "AquaLook/Editbox", {}},
        {"levelEditor.layout", "labelSkinURL", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editBoxSkinURL", "AquaLook/Editbox", {"TextAccepted"}},
        {"levelEditor.layout", "btnBrowseSkin", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "labelSkinWidth", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "spnSkinWidth", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "labelSkinHeight", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "spnSkinHeight", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "labelSkinFrames", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "spnSkinFrames", "AquaLook/Spinner", {}},
        {"levelEditor.layout", "chkFilterSkin", "AquaLook/Checkbox", {}},
        {"levelEditor.layout", "labelSkinRepeat", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "cmboxSkinRepeat", "AquaLook/Combobox", {}},
        {"levelEditor.layout", "btnChangeSkin", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "audioPanel", "AquaLook/FrameWindow", {"RollupToggled"}},
        {"levelEditor.layout", "cmboxAudio", "AquaLook/Combobox", {kAccepted}},
        {"levelEditor.layout", "btnAudioAdd", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "btnAudioRemove", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "labelAudioName", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editboxAudioName", "AquaLook/Editbox", {}},
        {"levelEditor.layout", "labelAudioURL", "AquaLook/StaticText", {}},
        {"levelEditor.layout", "editBoxAudioURL", "AquaLook/Editbox", {}},
        {"levelEditor.layout", "btnBrowseAudio", "AquaLook/Button", {kClicked}},
        {"levelEditor.layout", "chkLoopAudio", "AquaLook/Checkbox", {}},
        {"levelEditor.layout", "chkHardwareAudio", "AquaLook/Checkbox", {}},
        {"levelEditor.layout", "btnChangeAudio", "AquaLook/Button", {kClicked}},
        // The particle panel: its frame, tabs and preset lists; every slider, check box, combo box
        // and value label it binds is checked from its own tables by ParticlePanelBindings below.
        {"particlePanel.layout", "particlePanel", "AquaLook/FrameWindow", {"Shown", "Hidden"}},
        {"particlePanel.layout", "tabControlParticlePanel", "AquaLook/TabControl", {}},
        {"particlePanel.layout", "tabParticle", "DefaultWindow", {}},
        {"particlePanel.layout", "tabEmitter", "DefaultWindow", {}},
        {"particlePanel.layout", "cmboxParticleName", "AquaLook/Combobox", {kAccepted}},
        {"particlePanel.layout", "editboxParticleName", "AquaLook/Editbox", {"TextAccepted"}},
        {"particlePanel.layout", "btnParticleAdd", "AquaLook/Button", {kClicked}},
        {"particlePanel.layout", "btnParticleRemove", "AquaLook/Button", {kClicked}},
        {"particlePanel.layout", "cmboxParticleSkin", "AquaLook/Combobox", {kAccepted}},
        {"particlePanel.layout", "cmboxEmitterName", "AquaLook/Combobox", {kAccepted}},
        {"particlePanel.layout", "editboxEmitterName", "AquaLook/Editbox", {"TextAccepted"}},
        {"particlePanel.layout", "btnEmitterAdd", "AquaLook/Button", {kClicked}},
        {"particlePanel.layout", "btnEmitterRemove", "AquaLook/Button", {kClicked}},
        // The win and lose box.
        {"winBoxPanel.layout", "winBoxWnd", "AquaLook/StaticImage", {}},
        {"winBoxPanel.layout", "labelWinBox", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "labelInfoWinBox", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "labelTimerBox", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "labelParBox", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "btnReplayLevelMenu", "AquaLook/Button", {kClicked}},
        {"winBoxPanel.layout", "btnMainLevelMenu", "AquaLook/Button", {kClicked}},
        {"winBoxPanel.layout", "btnNextLevelMenu", "AquaLook/Button", {kClicked}},
        {"winBoxPanel.layout", "labelReplayLevelMenu", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "labelMainLevelMenu", "AquaLook/StaticText", {}},
        {"winBoxPanel.layout", "labelNextLevelMenu", "AquaLook/StaticText", {}},
        // The physics debug panel.
        {"debugger.layout", "debugPanel", "AquaLook/FrameWindow", {kClose}},
        {"debugger.layout", "chkDrawShapes", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkDrawJoints", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkDrawContactPoints", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkDrawPairs", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkDrawAABBs", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkDrawDetails", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "chkPauseGame", "AquaLook/Checkbox", {kSelectState}},
        {"debugger.layout", "labelHz", "AquaLook/StaticText", {}},
        {"debugger.layout", "labelVit", "AquaLook/StaticText", {}},
        {"debugger.layout", "labelPit", "AquaLook/StaticText", {}},
        {"debugger.layout", "spnHz", "AquaLook/Spinner", {"ValueChanged"}},
        {"debugger.layout", "spnVelocityIterations", "AquaLook/Spinner", {"ValueChanged"}},
        {"debugger.layout", "spnPositionIterations", "AquaLook/Spinner", {"ValueChanged"}},
        {"debugger.layout", "debugDetails", "AquaLook/StaticText", {}},
    };
    return rows;
}

// The events a widget raises: CEGUI's own event-name constants of its classes.
std::set<std::string> eventsRaisedBy(CEGUI::Window* window) {
    // Holds plain std::string names, so that rows and bindings can be looked up in it without
    // converting them to CEGUI strings each time.
    std::set<std::string> events;
    // Captures the set by reference, so each call below adds to the same result. A name that two
    // classes share, such as TextAccepted, is simply kept once.
    const auto add = [&events](std::initializer_list<CEGUI::String> names) {
        for (const CEGUI::String& name : names)
            events.insert(fromCeguiString(name));
    };
    // These come from the base class and so apply to every window. They are what lets a row ask
    // for MouseDoubleClick on a list box, Sized on a frame window or Shown and Hidden on the
    // particle panel. An event of the base class that a new row needs must be added to this list
    // first, or the row fails.
    add({CEGUI::Window::EventMouseClick, CEGUI::Window::EventMouseDoubleClick,
         CEGUI::Window::EventTextChanged, CEGUI::Window::EventShown, CEGUI::Window::EventHidden,
         CEGUI::Window::EventActivated, CEGUI::Window::EventDeactivated, CEGUI::Window::EventKeyDown,
         CEGUI::Window::EventMouseButtonDown, CEGUI::Window::EventMouseButtonUp, CEGUI::Window::EventSized});
    // The class is found by dynamic_cast and not by the type name, because AquaLook/Button names a
    // look while the object behind it is a CEGUI::PushButton. The tests are separate ifs, not an
    // else chain, so a widget collects the events of every class it derives from.
    if (dynamic_cast<CEGUI::PushButton*>(window)) add({CEGUI::PushButton::EventClicked});
    // A ToggleButton is not a PushButton in CEGUI, so check boxes and radio buttons do not get
    // Clicked. A row that asked for Clicked on one of them would fail; the tool bar's radio
    // buttons are listed with MouseClick, which the base class provides.
    if (dynamic_cast<CEGUI::ToggleButton*>(window)) add({CEGUI::ToggleButton::EventSelectStateChanged});
    if (dynamic_cast<CEGUI::FrameWindow*>(window))
        add({CEGUI::FrameWindow::EventCloseClicked, CEGUI::FrameWindow::EventRollupToggled});
    // A combo box is neither an Editbox nor a Listbox, although it contains parts of both kinds,
    // so its TextAccepted has to be added here. The row of cmboxInspectorProperty, with
    // TextAccepted and ListSelectionAccepted, depends on this branch for both names.
    if (dynamic_cast<CEGUI::Combobox*>(window))
        add({CEGUI::Combobox::EventListSelectionAccepted, CEGUI::Combobox::EventListSelectionChanged,
             CEGUI::Combobox::EventDropListDisplayed, CEGUI::Combobox::EventDropListRemoved,
             CEGUI::Combobox::EventTextAccepted});
    if (dynamic_cast<CEGUI::Listbox*>(window))
        add({CEGUI::Listbox::EventSelectionChanged, CEGUI::Listbox::EventListContentsChanged});
    // The multi-column list does not derive from Listbox, so it needs its own branch for the same
    // event name. Without it the SelectionChanged of mcListPropertyInspector would be reported as
    // unknown.
    if (dynamic_cast<CEGUI::MultiColumnList*>(window)) add({CEGUI::MultiColumnList::EventSelectionChanged});
    // ThumbTrackEnded marks the end of a drag, ValueChanged each change of value. A row with all
    // of ValueChanged, ThumbTrackEnded and MouseClick, such as sldObjectInspector, takes the first
    // two from here and the last from the base list.
    if (dynamic_cast<CEGUI::Slider*>(window))
        add({CEGUI::Slider::EventValueChanged, CEGUI::Slider::EventThumbTrackStarted,
             CEGUI::Slider::EventThumbTrackEnded});
    // Shares the name ValueChanged with the slider but not its class, so each of the two needs its
    // own branch.
    if (dynamic_cast<CEGUI::Spinner*>(window)) add({CEGUI::Spinner::EventValueChanged});
    // A MultiLineEditbox does not derive from Editbox and gets no TextAccepted here, so a row
    // asking for it on editboxInspectorProperty would fail. TextChanged needs no entry, because
    // the base list has it.
    if (dynamic_cast<CEGUI::Editbox*>(window)) add({CEGUI::Editbox::EventTextAccepted});
    return events;
}

// Fixture shared by all tests of the table. GoogleTest makes a new object for each test, but the
// CEGUI singletons, the menu and the window registry live outside it, so SetUp notes the root
// window and TearDown takes apart whatever the test has built. Tests that need windows call
// loadEverything themselves; the others load single layouts or none.
class GuiTable : public ::testing::Test {
  protected:
    void SetUp() override {
        useGameLayoutsAndLanguage();
        // Kept so that TearDown can give the GUI context its old root again and can tell this
        // window from the menu's sheet.
        testRoot = &guiRoot();
    }
    void TearDown() override {
        // Read before the menu is deleted, because the window is needed further down, after the
        // menu object is gone.
        CEGUI::Window* sheet = TMenu::sheet();
        // Deleting a null pointer does nothing, so a test that never created the menu can pass
        // through here as well.
        delete TMenu::ExistingInstance();
        // The old root goes back before any window is destroyed, so the GUI context never has one
        // of the destroyed windows as its root.
        CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(testRoot);
        // The extra roots go before the sheet. CEGUI destroys attached children along with their
        // parent, so if one of these roots had been attached to the sheet, destroying the sheet
        // first would leave this list pointing at windows already destroyed.
        for (CEGUI::Window* w : extra)
            CEGUI::WindowManager::getSingleton().destroyWindow(w);
        // The sheet is null when no menu was set up, and it may be the test root itself, which
        // this fixture does not own and has just put back as the root window. Only a separate
        // sheet is destroyed here.
        if (sheet && sheet != testRoot) CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
        // The call is static, so the tweens are held outside the fixture. Removing them here keeps
        // those of one test from running on into the next.
        TTween::removeAll();
        clearTestWindows();
    }

    // The menu as the game builds it, and every other layout of the table beside it.
    void loadEverything() {
        // The menu comes first, so that the windows it brings are already registered when the loop
        // below looks for them. In the other order the loop would load those layouts itself and
        // the names would exist twice.
        TMenu::Create();
        TMenu::Init();
        // The ASSERT macros return from the function they stand in, which is why this helper has
        // to return void. They do not end the calling test by themselves.
        ASSERT_NE(TMenu::sheet(), nullptr);
        // Names of the layouts already loaded by this call, so that each file is loaded at most
        // once even if a row names a window it does not contain.
        std::set<std::string> loaded;
        for (const GuiRow& row : guiTable()) {
            // Three reasons to skip a row: it names no layout, its window is already there (from
            // the menu or as part of a layout loaded earlier), or its layout has been loaded
            // already. If levelEditorRoot is not registered, for example, its row loads
            // levelEditor.layout, and the later row of toolBarPanel is skipped even if that window
            // is missing. The missing window is then reported by the test and not hidden by a
            // second load.
            if (!*row.layout || WindowRegistry::find(row.window) || loaded.count(row.layout)) continue;
            // Noted before the load, so the name counts as used whatever the load returns.
            loaded.insert(row.layout);
            CEGUI::Window* root = loadManagerLayout(row.layout, "GUI table");
            ASSERT_NE(root, nullptr) << row.layout;
            // Only roots loaded by this loop are noted for destruction. The windows that come with
            // the menu are left to the menu and its sheet.
            extra.push_back(root);
        }
    }

    // Not owned: the fixture only borrows it, to restore it at the end. It is null until SetUp has
    // run.
    CEGUI::Window* testRoot = nullptr;
    // Owned by the fixture, which destroys them in TearDown. It holds the root of each layout and
    // never a child, since children go with their root.
    std::vector<CEGUI::Window*> extra;
};

// Walks the folder and not the table, so a layout that no row mentions is tried too. No menu is
// created, and each file is loaded and destroyed on its own, so one layout cannot lean on windows
// left by another.
TEST_F(GuiTable, EveryLayoutLoads) {
    // The walk does not go into subfolders, and the order of files is not defined, so nothing in
    // the loop may depend on it. A missing folder throws, which GoogleTest reports as a failure.
    for (const auto& file : std::filesystem::directory_iterator(kLayouts)) {
        if (file.path().extension() != ".layout") continue;
        // Only the file name is passed on, without its folder, in the same form as the layout
        // names in the table.
        CEGUI::Window* root = loadManagerLayout(file.path().filename().string(), "GUI table");
        // Stops at the first layout that does not load, and the message names the file.
        ASSERT_NE(root, nullptr) << file.path();
        // Emptied before the windows go, so that the registry keeps no entry for a window about to
        // be destroyed and the next layout starts with no names registered.
        WindowRegistry::clear();
        CEGUI::WindowManager::getSingleton().destroyWindow(root);
        // destroyWindow only moves a window to CEGUI's dead pool. Emptying the pool here frees the
        // windows of each layout before the next one is loaded, instead of letting them pile up
        // through the loop.
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
    }
}

// Checks the table against the real windows. It needs everything loaded at once, because a window
// may come from the menu's code and not from a layout file.
TEST_F(GuiTable, EveryWindowExistsWithItsTypeAndRaisesTheEventsSubscribedOnIt) {
    loadEverything();
    for (const GuiRow& row : guiTable()) {
        CEGUI::Window* window = WindowRegistry::find(row.window);
        // An ASSERT, since the lines below use the pointer: the first missing window ends the
        // test. A wrong type or event is only an EXPECT, so all such mismatches are listed in one
        // run.
        ASSERT_NE(window, nullptr) << row.window << " of " << row.layout;
        // getType() gives the full name the window was created under, look prefix included, which
        // is the form the table uses.
        EXPECT_EQ(fromCeguiString(window->getType()), row.type) << row.window;
        const std::set<std::string> raised = eventsRaisedBy(window);
        // For listboxLevelSelection, SelectionChanged is found through the Listbox branch and
        // MouseDoubleClick through the base list, so both pass. A misspelt name is in neither and
        // fails, with the window and the event in the message.
        for (const std::string& event : row.events)
            EXPECT_TRUE(raised.count(event)) << row.window << " " << event;
    }
}

// Drives each spinner of the table through its real edit box, so that the limits and the accepted
// characters are tested as they stand after loading and not as numbers repeated here.
TEST_F(GuiTable, EverySpinnerRefusesLettersAndHoldsItsValueInItsRange) {
    loadEverything();
    // Counts the spinner rows visited, for the check after the loop.
    int spinners = 0;
    for (const GuiRow& row : guiTable()) {
        // The conversion to std::string makes this a comparison of text; comparing the two
        // pointers directly would only test addresses.
        if (std::string(row.type) != "AquaLook/Spinner") continue;
        // Adds the window name to every failure below, as the checks in this loop do not print it
        // themselves.
        SCOPED_TRACE(row.window);
        ++spinners;
        // The cast also gives null for a null window, so the check below covers both a missing
        // window and one of another class.
        auto* spinner = dynamic_cast<CEGUI::Spinner*>(WindowRegistry::find(row.window));
        ASSERT_NE(spinner, nullptr);
        // The limits are read from the spinner itself, so changing a range in a layout needs no
        // change here.
        const double low = spinner->getMinimumValue(), high = spinner->getMaximumValue();
        // An empty or reversed range fails here. The value low + 1 used below also needs room
        // above the minimum.
        EXPECT_LT(low, high);
        EXPECT_GE(spinner->getCurrentValue(), low);
        EXPECT_LE(spinner->getCurrentValue(), high);
        // This is the fixed name CEGUI gives the edit box inside a spinner. getChild throws if
        // there is no such child, so the null check below is about its class.
        auto* edit = dynamic_cast<CEGUI::Editbox*>(spinner->getChild("__auto_editbox__"));
        ASSERT_NE(edit, nullptr);

        // The value as text; a letter typed after it is refused.
        spinner->setCurrentValue(low + 1.0);
        // Taken from the edit box and not composed here, so the test need not know how the spinner
        // formats a number. For an integer spinner with a minimum of 0 the text is 1, and typing x
        // must leave it at 1 and not make it 1x.
        const CEGUI::String shown = edit->getText();
        // CEGUI does not activate a hidden window, and a spinner may start out hidden, so it is
        // shown before anything is typed into it.
        spinner->show();
        typeInto(*edit, "x");
        // The edit box and the spinner each have a text of their own, so both are compared: a
        // letter refused by one must not turn up in the other.
        EXPECT_EQ(fromCeguiString(edit->getText()), fromCeguiString(shown));
        EXPECT_EQ(fromCeguiString(spinner->getText()), fromCeguiString(shown));

        // A text beyond either end of the range is held at that end.
        spinner->setText(toCeguiString(std::to_string(static_cast<long long>(high) + 1000)));
        // With a maximum of 59 the text is 1059 and the value must come back as 59. The cast drops
        // any fraction, which the margin of 1000 more than covers, so the text is always beyond
        // the limit. Comparing doubles exactly is right here, because the expected value is the
        // limit itself.
        EXPECT_EQ(spinner->getCurrentValue(), high);
        // The same at the lower end: a minimum of 0 gives the text -1000, and the value must be 0
        // again. For a negative limit with a fraction the cast rounds towards zero, and the margin
        // still puts the text below it.
        spinner->setText(toCeguiString(std::to_string(static_cast<long long>(low) - 1000)));
        EXPECT_EQ(spinner->getCurrentValue(), low);
    }
    // The number of spinner rows in the table, to be changed whenever such a row is added or
    // removed. Without it, a change of the type name would make the loop skip every row and the
    // test pass with nothing checked.
    EXPECT_EQ(spinners, 27);
}

// The reverse of the test above: it starts from the subscriptions the menu declares and looks for
// each in the table, so a new subscription without a row fails. The list is static and nothing is
// loaded for it. Whether the window exists and raises the event is then checked through that row.
TEST_F(GuiTable, EverySubscriptionOfTheMenuIsARowOfTheTable) {
    // With an empty list the loop below would check nothing and the test would pass, so that case
    // is ruled out first.
    ASSERT_FALSE(TMenu::eventBindings().empty());
    for (const MenuEventBinding& binding : TMenu::eventBindings()) {
        bool found = false;
        // All rows are searched without stopping at the first with the right name, because the
        // events of one window may be spread over several rows. The window and the event must
        // match in the same row; the layout plays no part.
        for (const GuiRow& row : guiTable())
            if (binding.window == row.window)
                for (const std::string& event : row.events)
                    found = found || event == binding.event;
        EXPECT_TRUE(found) << binding.window << " " << binding.event;
    }
}

// CEGUI does not accept two children of the same name under one parent, so roots that may be
// attached side by side need different names. The registry also looks windows up by bare name,
// which has to lead to a single window.
TEST_F(GuiTable, RootWindowsHaveNamesOfTheirOwn) {
    // Keeps the names and not the windows, since each root is destroyed before the next layout is
    // loaded.
    std::set<std::string> roots;
    for (const auto& file : std::filesystem::directory_iterator(kLayouts)) {
        if (file.path().extension() != ".layout") continue;
        CEGUI::Window* root = loadManagerLayout(file.path().filename().string(), "GUI table");
        ASSERT_NE(root, nullptr) << file.path();
        // The second part of what insert returns is false if the name was in the set already. The
        // file reported is the later of the two that share a name, and the earlier one depends on
        // the order of the folder walk.
        EXPECT_TRUE(roots.insert(fromCeguiString(root->getName())).second) << file.path();
        // The same clean-up as in EveryLayoutLoads, in the same order: the names go first, then
        // the windows, then the dead pool.
        WindowRegistry::clear();
        CEGUI::WindowManager::getSingleton().destroyWindow(root);
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
    }
}

// The particle panel: every event the particle and emitter editors subscribe (sliders, check
// boxes, combo boxes, value labels, lists, buttons, name boxes, the panel) is raised by an
// existing window of the type the code expects; every widget of the panel's tables is bound.
TEST_F(GuiTable, ParticlePanelBindingsNameExistingWindowsThatRaiseTheirEvents) {
    // The order of these five calls matters: the windows are loaded first, then both editors are
    // initialised, then each builds its part of the panel. The bindings are read only after both
    // parts are built, since the list is expected to cover the two editors together.
    loadEverything();
    TParticleEditor::Init();
    TEmitterEditor::Init();
    TParticleEditor::buildPanel();
    TEmitterEditor::buildPanel();
    // Names of all windows with at least one subscription. The loops below use it to find widgets
    // that stand in a table but were never bound.
    std::set<std::string> bound;
    for (const particle_panel::EventBinding& binding : particle_panel::eventBindings()) {
        // Here the bindings lead to the windows, without a row of guiTable: the many sliders and
        // labels of this panel are checked from the panel's own tables, so they need no rows
        // there.
        CEGUI::Window* window = WindowRegistry::find(binding.window);
        ASSERT_NE(window, nullptr) << binding.window;
        // The same set of CEGUI names as for the table, so a misspelt event of the editors fails
        // here too.
        EXPECT_TRUE(eventsRaisedBy(window).count(binding.event)) << binding.window << " " << binding.event;
        bound.insert(binding.window);
    }
    // Each row pairs a slider with the label that shows its value. The slider must always be
    // bound, the label only in some rows.
    for (const particle_panel::ValueSlider& row : particle_panel::valueSliders()) {
        EXPECT_NE(dynamic_cast<CEGUI::Slider*>(WindowRegistry::find(row.slider)), nullptr) << row.slider;
        EXPECT_TRUE(bound.count(row.slider)) << row.slider;
        // A set counts a name as 0 or 1, so this checks both directions: a label that opens an
        // entry must have a subscription, and one that does not must have none. With opensEntry
        // false, a label that is bound gives 1 against the expected 0 and fails.
        EXPECT_EQ(bound.count(row.label), row.opensEntry ? 1u : 0u) << row.label;
        // Needed besides the check above, because a label without a subscription never passes
        // through the loop over the bindings.
        EXPECT_NE(WindowRegistry::find(row.label), nullptr) << row.label;
    }
    // The cast to ToggleButton would accept a radio button as well as a check box, as both are of
    // that class.
    for (const particle_panel::Toggle& row : particle_panel::toggles()) {
        EXPECT_NE(dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find(row.name)), nullptr) << row.name;
        EXPECT_TRUE(bound.count(row.name)) << row.name;
    }
    for (const particle_panel::Choice& row : particle_panel::choices()) {
        EXPECT_NE(dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(row.name)), nullptr) << row.name;
        EXPECT_TRUE(bound.count(row.name)) << row.name;
    }
    // These widgets are in none of the three tables above, so they are named here. They are the
    // particle panel's rows of guiTable that have events; the tab control and its two tabs have
    // none. Only some subscription is asked for, and a new widget of this kind has to be added by
    // hand.
    for (const char* row : {"particlePanel", "cmboxParticleName", "editboxParticleName", "btnParticleAdd",
                            "btnParticleRemove", "cmboxParticleSkin", "cmboxEmitterName", "editboxEmitterName",
                            "btnEmitterAdd", "btnEmitterRemove"})
        EXPECT_TRUE(bound.count(row)) << row;
}

} // namespace
