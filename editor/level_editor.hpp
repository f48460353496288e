#pragma once
// TLevelEditor: the in-game level editor. Its window ("levelEditor.layout", root
// "levelEditorRoot") lies over the running level, freezes play and shows the whole level
// through one full-screen camera; it also holds the panels of the tile-map and asset editors.
// The tool in force is the name of the GUI cursor image, read every tick.
//
// The operations are spread over four sources by concern:
//   level_editor.cpp            construction, activation, the per-tick input, scrolling, drawing
//   level_editor_placement.cpp  the kind list, placement, selection, move, rotate, resize,
//                               deletion, terrain-polygon vertices
//   level_editor_inspector.cpp  the property inspector
//   level_editor_files.cpp      new level, save, load and the two file panels

#include "shell/core/singleton.hpp"

#include <box2d/b2_math.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CEGUI {
class Combobox;
class EventArgs;
class Window;
} // namespace CEGUI

class TB2Object;
class TOI;

/// Where the inspector's slider stands for one row: its click step and position (both in the
/// slider's 0-1 range), and whether it may be moved at all.
struct InspectorSliderPlace {
    bool enabled = false;
    float clickStep = 0.0f;
    float position = 0.5f;
};

/// 1 while the level editor's window is shown (it then draws the frame instead of the level).
extern int editorActive;

/// The level editor singleton; all operations are type-level.
class TLevelEditor : public TSingleton<TLevelEditor> {
  public:
    TLevelEditor() = default;
    /// Forgets the editor's windows and selection and clears editorActive.
    ~TLevelEditor();

    /// The instance, created on first use.
    static TLevelEditor* Create();

    static constexpr int EDITOR_SCROLL_KEY_UP = 38;
    static constexpr int EDITOR_SCROLL_KEY_DOWN = 40;
    static constexpr int EDITOR_SCROLL_KEY_LEFT = 37;
    static constexpr int EDITOR_SCROLL_KEY_RIGHT = 39;
    /// Keyboard scrolling, pixels per tick.
    static constexpr int EDITOR_SCROLLING_SPEED = 16;

    // ---- Shell and tools (level_editor.cpp) ----

    /// Start-up, once, before the tile-map and asset editors and the file requester: writes the
    /// initialisation log lines. The windows wait for `buildPanels`.
    static void Init();
    /// When the editor first opens (`activeEditor` calls it; later calls do nothing until the
    /// instance is deleted): loads the layout, builds the help panel, looks up the widgets and
    /// subscribes their events, then builds the tile-map, skin and sound panels and the file
    /// requester (the particle panel waits for `buildParticlePanel`), captions them in the current language and fills them
    /// with what is already loaded (catalogues, layer sheets, layer visibility, gravity).
    static void buildPanels();
    /// Whether `buildPanels` has run.
    static bool arePanelsBuilt();
    /// The first time the particle panel is to be shown, once `buildPanels` has run: loads
    /// "particlePanel.layout" into the editor's window, hidden, with the panels' arrow cursor,
    /// binds it (close button, particle and emitter halves), captions it in the current
    /// language and fills its lists (particles, emitters, skins). Later calls do nothing: a
    /// hidden panel keeps its windows.
    static void buildParticlePanel();
    /// One tick of editor input; called every fixed step after the input, before the level.
    static void Update();
    /// Keyboard scrolling of the main layer; called by the level's scroll update while the
    /// editor is active (force 0), acting only while the mouse is over the level.
    static void updateScrollPosition(int force);
    /// Ends an edit: restores the tool cursor when asked, resets a polygon's selected vertex,
    /// rebuilds the selection through its `Init` and inspects it again.
    static void endMouseEditing(int restoreTool);
    /// F8: `deactivateEditor` when the editor is shown, else `activeEditor`.
    static void switchEditor();
    /// F12: opens the editor when needed, then shows or hides the help panel.
    static void switchHelpPanel();
    static bool maximizeHelpPanel(const CEGUI::EventArgs& args);
    static void activeEditor();
    static void deactivateEditor();
    /// Centres the main layer on player 1 when it has a body.
    static void centerScreenPosition();
    /// After every level load: forwards to the tile-map editor's interface restore.
    static void restoreLevelEditorInterface();
    /// Close button of "toolBarPanel": `switchEditor`.
    static bool closeWindow(const CEGUI::EventArgs& args);
    /// A tool button or an object kind was clicked.
    static bool clickedTool(const CEGUI::EventArgs& args);
    /// GUI cursor := the image of the selected tool.
    static void restoreMouseTool();
    /// The editor root window's default cursor := the image of the selected tool.
    static void resetMouseTool();
    /// Each frame while the editor is shown, instead of the level's camera drawing.
    static void draw();
    /// The level through one camera; a width or height of 0 means the virtual screen's.
    static void drawLevelEditorCamera(int x, int y, int width, int height);
    static void drawRotationGuide();

    /// The editor's root window (null without its layout).
    static CEGUI::Window* window();
    /// Whether the editor's window is shown (the editor's on/off state).
    static bool isWindowVisible();

    /// The name the tick dispatches on: the tool in force (the cursor image the editor last set,
    /// "MouseInfos", "MouseMove", ...) while the mouse is over the level; "MouseArrow", which
    /// matches no tool, while the GUI's hit test puts it over any GUI window (panels, dialogs,
    /// the file requester, menus), so that clicks there never act on the level.
    static std::string cursorName();
    /// The mouse over the window in virtual pixels (not truncated), from the input state.
    static b2Vec2 mousePosition();
    /// 1 while "chkGrid" is selected (positions snap to the tile grid); 0 without the box.
    static int gridSnap();
    /// Screen position (virtual pixels) of the right-button press of the drag under way; null
    /// when there is none.
    static const b2Vec2* pressPosition();

    /// The selected entity, or null (a removed entity is never returned).
    static TB2Object* selection();
    /// Makes `entity` (or nothing, for null) the selection.
    static void setSelection(TB2Object* entity);

    // ---- Placement, selection and geometry (level_editor_placement.cpp) ----

    /// Fills "lstboxObjectType" with the placeable kinds (text: language key, id: kind number).
    static void renewObjectTypeList();
    /// Selects and shows the item of "lstboxObjectType" whose id is the entity's kind.
    static void doTypeList(TB2Object* entity);
    /// A new entity of the kind selected in the list at the mouse; null when none is selected
    /// or the type refuses it.
    static TB2Object* addSelectedObject();
    /// The selectable entity under a screen point, or null.
    static TB2Object* selectScreenObject(int x, int y);
    /// The first selectable entity whose shape holds the point (metres), or null.
    static TB2Object* selectWorldObject(const b2Vec2& point);
    /// Removes the selection from the level and clears the inspector.
    static void deleteCurrentObjectSelection();
    static void moveObject(TB2Object* entity, int x, int y);
    static void rotateObject(TB2Object* entity, int x, int y);
    static void resizeObject(TB2Object* entity, int x, int y);
    /// Whether the mouse is on the ring around the selection.
    static int isMouseOverRotationGuide();
    /// Clamps a zoomed-level point into the level.
    static void lockPositionInBoundaries(b2Vec2& point);
    /// Clamps a level point into the level.
    static void lockPositionInScalledBoundaries(b2Vec2& point);
    static void addGroundEdge(int x, int y);
    static void createGroundEdges(int x, int y);
    static TB2Object* searchNearestGroundEdges(int x, int y);
    static TB2Object* DeleteNearestGroundEdges(int x, int y);

    // ---- Property inspector (level_editor_inspector.cpp) ----

    /// Shows the entity's rows in the inspector.
    static void doInspectList(TB2Object* entity);
    /// Clears the inspector list and makes its two columns again.
    static void renewPropertyInspector();
    static bool showProperty(const CEGUI::EventArgs& args);
    static bool setInspectorProperty(const CEGUI::EventArgs& args);
    static bool clearInspectorProperty(const CEGUI::EventArgs& args);
    static void setObjectInspectorSlider();
    static bool changeObjectInspectorSlider(const CEGUI::EventArgs& args);
    /// Refreshes the position, size, scaling and angle rows from the live entity.
    static void updateSpacialInspectorProperties();
    /// Lists the names of the level's named entities that have a body.
    static void addObjectNameToCmbox(CEGUI::Combobox* combo, const std::string& currentName);
    static bool rollUpObjectInspectorPane(const CEGUI::EventArgs& args);
    /// From `buildPanels`: checks the inspector's widgets by name, gives the combo box its
    /// validation string, hides the text box and its clear button, makes the list's columns and
    /// has the inspector follow entity removals.
    static void findInspectorWidgets();
    /// The level editor's own part of `buildPanels`: layout, help panel, rotation guide image,
    /// inspector, object-type list and event subscriptions.
    static void buildOwnPanels();
    /// From `buildPanels`, after `findInspectorWidgets`: subscribes the inspector's handlers
    /// on the list, the combo box, the two buttons, the slider and the panel.
    static void subscribeInspectorEvents();
    /// Empties the inspector (rows, edited texts, choices; slider disabled) and forgets the
    /// inspected entity. Deleting an entity calls it; so does the removal of the inspected
    /// entity by any other way (a terrain polygon losing its last vertex, a level load).
    static void clearInspector();
    /// The entity whose rows are shown, or null (never a removed one).
    static TB2Object* inspectedEntity();
    /// The slider's place for a row of `wrapper` titled `rowTitle` showing `value`: the value's
    /// share of the row's range (minimum to maximum), a click step of the row kind's unit.
    /// Disabled (position 0.5) for a row of no numeric kind and for an empty range.
    static InspectorSliderPlace inspectorSliderPlace(const TOI* wrapper, const std::string& rowTitle,
                                                     float value);
    /// The value text the slider position `position` (0-1) stands for on that row, with the
    /// row kind's decimals; "" for a row the slider does not edit.
    static std::string inspectorSliderText(const TOI* wrapper, const std::string& rowTitle, float position);

    // ---- Level files (level_editor_files.cpp) ----

    /// Subscribes the widgets of "newMapPanel" and "fileMapPanel" (confirm, cancel, accept,
    /// close); `buildPanels` calls it once the editor's layout is loaded.
    static void bindFilePanels();
    static bool openNewMapPanel(const CEGUI::EventArgs& args);
    static bool openSaveMapPanel(const CEGUI::EventArgs& args);
    static bool openLoadMapPanel(const CEGUI::EventArgs& args);
    /// Lists the level folders (and the levels one folder down inside a level).
    static void populateCmboxWithMap(CEGUI::Combobox* combo);
    /// The names `populateCmboxWithMap` lists, in its order: every folder of the maps folder
    /// holding "entities.xml", each followed by its own sub-folders holding one.
    static std::vector<std::string> levelNames();
    static bool confirmNewMap(const CEGUI::EventArgs& args);
    /// Saves or loads, as the panel was opened for (save form or load form).
    static bool confirmMap(const CEGUI::EventArgs& args);
    /// Writes a new level of `width` x `height` tiles and loads it when `load` is 1. False when
    /// nothing was done (empty or refused name, size of 0 or less) or a file could not be
    /// written (reported).
    static bool newMap(const std::string& name, int load, int width, int height);
    /// Writes the level's eight files ("_" working copies with `workingCopy` 1) all or none:
    /// each goes to a temporary name first and replaces the old file only once every one was
    /// written. False, reported at error level with nothing replaced, when the name is refused
    /// or a write failed. A final save then removes the level's "_" working copies.
    static bool saveMap(const std::string& name, int workingCopy);
    /// Loads a level (its working copies with `workingCopy` 1) and opens the editor on it. A
    /// name that leaves the maps folder is refused.
    static void loadLevel(const std::string& name, int workingCopy);
    static bool createDefaultTileMap(const std::string& path, int width, int height);
    static bool createDefaultEntities(const std::string& path);
    /// The level name as the editor uses it (normalizePath, no trailing "/"), or nothing for an
    /// empty name; a name that is absolute or holds a ".." part is refused with an error.
    static std::optional<std::string> checkedLevelName(const std::string& typed);
    /// The loader's screen transition, installed by the program (`TLoader.transition`).
    static std::function<void(int full)>& loaderTransition();
};
