#include "editor/level_editor.hpp"

#include "editor/debugger.hpp"
#include "editor/file_requester.hpp"
#include "editor/tile_map_editor.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/b2_object.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_link.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle_editor.hpp"
#include "menus/hud.hpp"
#include "menus/menu.hpp"
#include "menus/win_box_manager.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_codes.hpp"
#include "props/ground_edges.hpp"
#include "props/super_sprite.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/view_state.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/tiles/layer.hpp"

#include <CEGUI/CEGUI.h>

#include <cmath>
#include <optional>
#include <string_view>

int editorActive = 0;

namespace {

namespace key = platform::key;

constexpr const char* kToolImages = "ToolBarLook";
// The grid switch key.
constexpr int kKeyG = key::LetterA + ('G' - 'A');

CEGUI::Window* editorWindow = nullptr;
// Whether `buildPanels` has run for this instance.
bool panelsBuilt = false;
// The selection is a weak link: an entity removed from the level (by a deletion, a level load,
// its own death) is never handed out again.
EntityLink selected;
// Screen position of the right-button press of the drag under way.
std::optional<b2Vec2> rightPress;
std::shared_ptr<platform::Image> rotationGuide;
// The tool in force. CEGUI 0.8 puts the cursor image of the window under the mouse each time
// the mouse enters another window, so the image alone would forget a tool (or a drag state)
// when the mouse crosses a panel; the image shows this value while the mouse is over the level.
std::string toolCursor = "MouseInfos";

// The tool radio buttons, the image of their tool and the panel `clickedTool` shows for them.
struct Tool {
    const char* button;
    const char* cursor;
    const char* panel;
};
constexpr Tool kTools[] = {{"btnSelectionTool", "MouseInfos", "objectInspectorPanel"},
                           {"btnObjectTool", "MouseObject", "objectInspectorPanel"},
                           {"btnPolyTool", "MousePoly", nullptr},
                           {"btnPaintTool", "MousePaint", "tileMapEditorPanel"},
                           {"btnParticleTool", "MouseParticles", "particlePanel"}};

void setEditorActive(int on) {
    editorActive = on;
    entityContext().levelEditorActive = on != 0;
}

template <typename T> T* widget(const char* name) {
    return dynamic_cast<T*>(WindowRegistry::find(name));
}

bool isSelected(const char* button) {
    const auto* toggle = widget<CEGUI::ToggleButton>(button);
    return toggle && toggle->isSelected();
}

void selectButton(const char* button) {
    if (auto* toggle = widget<CEGUI::ToggleButton>(button)) toggle->setSelected(true);
}

void showWindow(const char* name) {
    if (std::string_view(name) == "particlePanel") TLevelEditor::buildParticlePanel();
    if (CEGUI::Window* window = WindowRegistry::find(name)) {
        window->show();
        window->activate();
    }
}

void hideWindow(const char* name) {
    if (CEGUI::Window* window = WindowRegistry::find(name)) window->hide();
}

CEGUI::GUIContext* guiContext() {
    return guiRunning() ? &CEGUI::System::getSingleton().getDefaultGUIContext() : nullptr;
}

// Whether the mouse is over the level, not over a panel, a dialog, the file requester or a
// menu: the GUI's own hit test at the pointer, so that a click arriving with the motion that
// brought the pointer onto a window is the window's even before the GUI has seen that motion.
bool cursorOverLevel() {
    return !GuiCursor::mouseOverGui();
}

// Runs a CEGUI call that throws on an image or property the skin lacks; the window then keeps
// what it had.
template <typename Call> void guarded(Call&& call) {
    try {
        call();
    } catch (const CEGUI::Exception&) {
    }
}

// The GUI cursor := tool image `name`. Over a panel only the tool changes: the panel keeps its
// arrow, so that a click there cannot act on the level.
void setGuiCursor(const std::string& name) {
    toolCursor = name;
    CEGUI::GUIContext* context = guiContext();
    if (!context || !cursorOverLevel()) return;
    guarded(
        [&] { context->getMouseCursor().setImage(toCeguiString(std::string(kToolImages) + "/" + name)); });
}

// The cursor the GUI shows when the mouse enters the level: the editor root's, which lets the
// mouse through to the sheet below, and the sheet's. The GUI's default, shown by the windows
// without a cursor of their own (dialogs, the file requester, menus), is the arrow: a tool
// image there would claim a click that the window takes.
void setDefaultCursor(const std::string& name) {
    CEGUI::GUIContext* context = guiContext();
    if (!context) return;
    const CEGUI::String image = toCeguiString(std::string(kToolImages) + "/" + name);
    guarded([&] {
        if (editorWindow) editorWindow->setMouseCursor(image);
        if (CEGUI::Window* root = context->getRootWindow()) root->setMouseCursor(image);
        context->getMouseCursor().setDefaultImage("AquaLook/MouseArrow");
    });
}

void setBothCursors(const std::string& name) {
    setGuiCursor(name);
    setDefaultCursor(name);
}

// A text box has the keyboard: the editor's own keys (Delete, G) then belong to the typing.
bool typingInGui() {
    CEGUI::GUIContext* context = guiContext();
    if (!context || !context->getRootWindow()) return false;
    const CEGUI::Window* active = context->getRootWindow()->getActiveChild();
    if (!active || !active->isEffectiveVisible()) return false;
    if (const auto* edit = dynamic_cast<const CEGUI::Editbox*>(active)) return !edit->isReadOnly();
    if (const auto* edit = dynamic_cast<const CEGUI::MultiLineEditbox*>(active)) return !edit->isReadOnly();
    return false;
}

int mouseXInt() {
    return static_cast<int>(TLevelEditor::mousePosition().x);
}
int mouseYInt() {
    return static_cast<int>(TLevelEditor::mousePosition().y);
}

int wheelSign(int wheel) {
    return wheel > 0 ? 1 : -1;
}

// Inspects the entity when there is one.
void inspect(TB2Object* entity) {
    if (entity) TLevelEditor::doInspectList(entity);
}

// Left click with the selection tool, and the middle clicks that behave as it.
void selectUnderMouse() {
    TB2Object* entity = TLevelEditor::selectScreenObject(mouseXInt(), mouseYInt());
    if (entity) {
        TLevelEditor::doInspectList(entity);
        TLevelEditor::doTypeList(entity);
        selectButton("btnSelectionTool");
        setBothCursors("MouseInfos");
    }
    TLevelEditor::setSelection(entity);
}

// Right click and middle click of the polygon tool: the vertex under the mouse for dragging.
void grabVertex() {
    TB2Object* polygon = TLevelEditor::searchNearestGroundEdges(mouseXInt(), mouseYInt());
    TLevelEditor::setSelection(polygon);
    setGuiCursor("MouseMove");
    inspect(polygon);
}

void leftClick(const std::string& cursor) {
    if (cursor == "MouseInfos") {
        selectUnderMouse();
    } else if (cursor == "MouseObject") {
        TB2Object* entity = TLevelEditor::addSelectedObject();
        TLevelEditor::setSelection(entity);
        inspect(entity);
    } else if (cursor == "MousePoly") {
        const int x = mouseXInt(), y = mouseYInt();
        if (TLevelEditor::selection()) {
            TLevelEditor::addGroundEdge(x, y);
        } else {
            TLevelEditor::setSelection(TLevelEditor::searchNearestGroundEdges(x, y));
            if (!TLevelEditor::selection()) TLevelEditor::createGroundEdges(x, y);
        }
        inspect(TLevelEditor::selection());
    }
}

void rightClick(const std::string& cursor) {
    rightPress = TLevelEditor::mousePosition();
    if (cursor == "MouseInfos" || cursor == "MouseObject") {
        TB2Object* candidate = nullptr;
        TB2Object* current = TLevelEditor::selection();
        if (platform::keyDown(key::Alt) && current)
            candidate = EntitiesFile::cloneEntity(*current).get();
        else
            candidate = TLevelEditor::selectScreenObject(mouseXInt(), mouseYInt());
        if (candidate) {
            TLevelEditor::doInspectList(candidate);
            TLevelEditor::doTypeList(candidate);
            selectButton(cursor == "MouseInfos" ? "btnSelectionTool" : "btnObjectTool");
            setBothCursors("MouseMove");
        }
        TLevelEditor::setSelection(candidate);
    } else if (cursor == "MouseParticles") {
        TParticleEditor::createPreviewEmitter("", "");
    } else if (cursor == "MousePoly") {
        grabVertex();
    }
}

void middleClick(const std::string& cursor) {
    if (cursor == "MouseInfos" || cursor == "MouseParticles" || cursor == "MousePaint") {
        selectUnderMouse();
    } else if (cursor == "MousePoly") {
        grabVertex();
    } else if (cursor == "MouseObject") {
        TB2Object* entity = TLevelEditor::selectScreenObject(mouseXInt(), mouseYInt());
        if (entity) {
            TLevelEditor::doInspectList(entity);
            TLevelEditor::doTypeList(entity);
            selectButton("btnObjectTool");
            setBothCursors("MouseObject");
        }
        TLevelEditor::setSelection(entity);
    }
}

void rightHeld(const std::string& cursor) {
    TB2Object* current = TLevelEditor::selection();
    const int x = mouseXInt(), y = mouseYInt();
    const bool control = platform::keyDown(key::Control);
    if (cursor == "MouseInfos" || cursor == "MousePoly") {
        setGuiCursor("MouseMove");
    } else if (cursor == "MouseMove") {
        if (control) {
            setGuiCursor("MouseResize");
        } else if (current) {
            TLevelEditor::moveObject(current, x, y);
            TLevelEditor::updateSpacialInspectorProperties();
        }
    } else if (cursor == "MouseRotate") {
        if (current) {
            TLevelEditor::rotateObject(current, x, y);
            TLevelEditor::updateSpacialInspectorProperties();
        }
    } else if (cursor == "MouseResize") {
        if (!control) {
            setGuiCursor("MouseMove");
        } else if (current) {
            TLevelEditor::resizeObject(current, x, y);
            TLevelEditor::updateSpacialInspectorProperties();
        }
    } else if (cursor == "MousePaint") {
        TTileMapEditor::pickTileInMap();
    } else if (cursor == "MouseParticles") {
        TParticleEditor::moveEmitter(TLevelEditor::mousePosition().x, TLevelEditor::mousePosition().y);
    }
}

void rightReleased(const std::string& cursor) {
    if (cursor == "MouseRotate") {
        if (TLevelEditor::isMouseOverRotationGuide()) return;
        if (rightPress) {
            rightPress.reset();
            TLevelEditor::endMouseEditing(0);
        }
        setGuiCursor(isSelected("btnObjectTool") ? "MouseObject" : "MouseInfos");
    } else if (cursor == "MouseResize" || cursor == "MouseMove") {
        if (rightPress) {
            rightPress.reset();
            TLevelEditor::endMouseEditing(1);
        } else if (cursor == "MouseMove") {
            TLevelEditor::restoreMouseTool();
        }
    }
}

bool editsEntities(const std::string& cursor) {
    return cursor == "MouseObject" || cursor == "MouseInfos";
}

// Shift and the wheel: a decoration sprite's drawing order; Control and the wheel: a quarter
// turn. Wheel motion made before the modifier went down is thrown away.
void modifiedWheel(const std::string& cursor) {
    const bool shiftHit = (platform::keyHit(key::LeftShift) + platform::keyHit(key::RightShift)) > 0;
    const bool controlHit = (platform::keyHit(key::LeftControl) + platform::keyHit(key::RightControl)) > 0;
    const bool overLevel = cursor != "MouseArrow";
    if (shiftHit && platform::mouseZ() != 0 && overLevel) platform::flushMouse();
    if (platform::keyDown(key::Shift) && platform::mouseZ() != 0 && overLevel) {
        TB2Object* current = TLevelEditor::selection();
        auto* sprite = dynamic_cast<TSuperSprite*>(current);
        if (sprite && editsEntities(cursor)) {
            sprite->zOrdering.Set(sprite->zOrdering.Get() + wheelSign(platform::mouseZ()));
            TLevelEditor::endMouseEditing(1);
            platform::flushMouse();
        }
    }
    if (controlHit && platform::mouseZ() != 0 && overLevel) platform::flushMouse();
    if (platform::keyDown(key::Control) && platform::mouseZ() != 0 && overLevel) {
        TB2Object* current = TLevelEditor::selection();
        if (current && editsEntities(cursor)) {
            if (current->unRotable == 0) {
                current->rotate(current->angle.Get() +
                                90.0f * static_cast<float>(wheelSign(platform::mouseZ())));
                TLevelEditor::endMouseEditing(1);
            }
            platform::flushMouse();
        }
    }
}

void setProperty(CEGUI::Window& window, const char* name, const std::string& value) {
    guarded([&] { window.setProperty(name, toCeguiString(value)); });
}

CEGUI::Window* makeWindow(const char* type, const char* name, CEGUI::Window* parent) {
    CEGUI::Window* window = WindowRegistry::createWindow(type, name);
    if (window && parent) parent->addChild(window);
    return window;
}

// The help panel, made in code: a frame with the help text and two buttons.
void createHelpPanel() {
    CEGUI::Window* panel = makeWindow("AquaLook/FrameWindow", "helpPanel", editorWindow);
    if (!panel) return;
    panel->setText("Help Panel");
    if (auto* frame = dynamic_cast<CEGUI::FrameWindow*>(panel)) {
        // The title bar has its own font in this skin version.
        guarded([&] { frame->getTitlebar()->setFont("BlueHighway-12"); });
    }
    setProperty(*panel, "MaxSize", "{{1,0},{1,0}}");
    setProperty(*panel, "MinSize", "{{0,320},{0,240}}");
    setProperty(*panel, "TitlebarEnabled", "True");
    setProperty(*panel, "Area", "{{0,200},{0,200},{1,-200},{1,-200}}");
    setProperty(*panel, "MouseCursorImage", "AquaLook/MouseArrow");

    if (CEGUI::Window* text = makeWindow("AquaLook/MultiLineEditbox", "textboxHelp", panel)) {
        guarded([&] { text->setFont("BlueHighway-12"); });
        text->setText(toCeguiString(GetLocaleText("textboxHelp", "")));
        setProperty(*text, "ReadOnly", "True");
        setProperty(*text, "MaxTextLength", "1073741823");
        setProperty(*text, "MaxSize", "{{1,0},{1,0}}");
        setProperty(*text, "Area", "{{0,10},{0,30},{1,-10},{1,-40}}");
        setProperty(*text, "MouseCursorImage", "AquaLook/MouseArrow");
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"btnHelpClose", "{{1,-135},{1,-37},{1,-15},{1,-10}}"},
        {"btnHelpMaximize", "{{0,15},{1,-37},{0,135},{1,-10}}"}};
    for (const auto& [name, area] : buttons) {
        CEGUI::Window* button = makeWindow("AquaLook/Button", name, panel);
        if (!button) continue;
        button->setText(toCeguiString(GetLocaleText(name, "")));
        setProperty(*button, "MaxSize", "{{1,0},{1,0}}");
        setProperty(*button, "Area", area);
        setProperty(*button, "MouseCursorImage", "AquaLook/MouseArrow");
    }
}

using Handler = bool (*)(const CEGUI::EventArgs&);

void subscribe(const char* window, const CEGUI::String& event, Handler handler) {
    subscribeWindowEvent(window, event, CEGUI::Event::Subscriber(handler));
}

void subscribeEvents() {
    using CEGUI::Combobox;
    using CEGUI::FrameWindow;
    using CEGUI::PushButton;
    using CEGUI::Window;
    subscribe("helpPanel", FrameWindow::EventCloseClicked, &closeEventWindow);
    subscribe("btnHelpClose", PushButton::EventClicked, &closeEventWindow);
    subscribe("btnHelpMaximize", PushButton::EventClicked, &TLevelEditor::maximizeHelpPanel);
    subscribe("toolBarPanel", FrameWindow::EventCloseClicked, &TLevelEditor::closeWindow);
    // The inspector's and the file panels' own widgets are bound by their sources
    // (`subscribeInspectorEvents`, `bindFilePanels`), the file panels' close and cancel buttons
    // included, which also end the panels' modal state.
    TLevelEditor::subscribeInspectorEvents();
    TLevelEditor::bindFilePanels();
    for (const char* panel : {"objectInspectorPanel", "tileMapEditorPanel", "skinPanel", "audioPanel",
                              "layerPropertiesPanel"})
        subscribe(panel, FrameWindow::EventCloseClicked, &closeEventWindow);
    subscribe("btnCancelLayerChange", PushButton::EventClicked, &closeEventWindow);
    subscribe("cmboxLoadMap", Combobox::EventTextAccepted, &TLevelEditor::confirmMap);
    subscribe("lstboxObjectType", CEGUI::Listbox::EventSelectionChanged, &TLevelEditor::clickedTool);
    for (const Tool& tool : kTools)
        subscribe(tool.button, Window::EventMouseClick, &TLevelEditor::clickedTool);
    subscribe("btnSkinTool", PushButton::EventClicked, &TLevelEditor::clickedTool);
    subscribe("btnOpenMap", PushButton::EventClicked, &TLevelEditor::openLoadMapPanel);
    subscribe("btnSaveMap", PushButton::EventClicked, &TLevelEditor::openSaveMapPanel);
    subscribe("btnNewMap", PushButton::EventClicked, &TLevelEditor::openNewMapPanel);
}

TLayer* mainLayer() {
    return entityContext().mainLayer;
}

// CEGUI 0.8 gives a window without a cursor of its own the GUI's default cursor, which in the
// editor is the tool's: every window inside a panel (title bars, scroll bars, the widgets
// themselves) takes the panel's arrow, so that no click on a panel reaches the level.
void spreadCursor(CEGUI::Window& window, const CEGUI::Image* image) {
    for (std::size_t i = 0; i < window.getChildCount(); ++i) {
        CEGUI::Window* child = window.getChildAtIdx(i);
        const CEGUI::Image* own = child->getMouseCursor(false);
        if (!own) child->setMouseCursor(image);
        spreadCursor(*child, own ? own : image);
    }
}

void spreadPanelCursors() {
    if (!editorWindow) return;
    for (std::size_t i = 0; i < editorWindow->getChildCount(); ++i) {
        CEGUI::Window* panel = editorWindow->getChildAtIdx(i);
        // A group window without a cursor of its own (it only holds panels) passes nothing down;
        // the panels inside it spread their own arrows.
        spreadCursor(*panel, panel->getMouseCursor(false));
    }
}

} // namespace

TLevelEditor::~TLevelEditor() {
    editorWindow = nullptr;
    panelsBuilt = false;
    selected.reset();
    rightPress.reset();
    rotationGuide.reset();
    toolCursor = "MouseInfos";
    entityContext().selectedEntity = nullptr;
    setEditorActive(0);
}

TLevelEditor* TLevelEditor::Create() {
    return GetInstance();
}

void TLevelEditor::Init() {
    // The editor's windows, image and lists cost a good part of the start-up and its memory:
    // they are built when the editor first opens (`buildPanels`).
    logInitAttempt("Level Editor");
    logInitSuccess("Level Editor");
}

void TLevelEditor::buildPanels() {
    if (panelsBuilt) return;
    panelsBuilt = true;
    buildOwnPanels();
    TTileMapEditor::buildPanel();
    TSkinEditor::buildPanel();
    TAudioEditor::buildPanel();
    TFileRequester::buildPanel();
    translateEditorPanels();
    // The new panels show what is loaded already: the catalogues, the layers' sheets, the
    // layers' visibility and the gravity. The particle panel waits until it is first shown.
    TSkinEditor::renewSkinList("");
    TAudioEditor::renewAudioList("");
    if (TLevel::ExistingInstance()) {
        TTileMapEditor::loadImageSetEditor();
        restoreLevelEditorInterface();
    }
}

bool TLevelEditor::arePanelsBuilt() {
    return panelsBuilt;
}

void TLevelEditor::buildParticlePanel() {
    // Its windows are more than all the other panels' together: loaded once, kept when hidden.
    if (!editorWindow || WindowRegistry::find("particlePanel")) return;
    CEGUI::Window* panel = loadManagerLayout("particlePanel.layout", "Level Editor");
    if (!panel) return;
    attachWindow(editorWindow, panel);
    spreadCursor(*panel, panel->getMouseCursor(false));
    subscribe("particlePanel", CEGUI::FrameWindow::EventCloseClicked, &closeEventWindow);
    TParticleEditor::buildPanel();
    TEmitterEditor::buildPanel();
    TSkinEditor::takeParticleSkinList();
    translateParticlePanel();
    TEmitterEditor::renewEmittersList("");
    TParticleEditor::renewParticlesList("");
}

void TLevelEditor::buildOwnPanels() {
    rotationGuide = platform::loadImage("incbin::data\\img\\rotationGuide.png");
    if (rotationGuide) rotationGuide->midHandle();

    editorWindow = loadManagerLayout("levelEditor.layout", "Level Editor");
    if (editorWindow) {
        CEGUI::Window* sheet = TMenu::sheet();
        if (!sheet && guiContext()) sheet = guiContext()->getRootWindow();
        attachWindow(sheet, editorWindow);
        editorWindow->hide();
    }
    if (CEGUI::Window* inspector = WindowRegistry::find("objectInspectorPanel"))
        inspector->setHeight(CEGUI::UDim(0.0f, virtualHeight - 413.0f));
    if (editorWindow) createHelpPanel();
    spreadPanelCursors();

    // The inspector's validation string, its hidden text box and its removal listener.
    findInspectorWidgets();
    renewObjectTypeList();
    // A change of language fills the kind list again in the new language.
    interfaceTranslationHooks().renewObjectTypeList = &TLevelEditor::renewObjectTypeList;

    subscribeEvents();
    for (const char* panel : {"newMapPanel", "fileMapPanel", "layerPropertiesPanel"})
        hideWindow(panel);
}

std::string TLevelEditor::cursorName() {
    return cursorOverLevel() ? toolCursor : std::string("MouseArrow");
}

b2Vec2 TLevelEditor::mousePosition() {
    // The input state sees the same motion events as the window; scaled as the drawing layer
    // scales the window to the virtual resolution.
    const int width = platform::graphicsWidth(), height = platform::graphicsHeight();
    const float x = static_cast<float>(platform::mouseX()), y = static_cast<float>(platform::mouseY());
    return b2Vec2(width > 0 ? x * platform::virtualResolutionWidth() / static_cast<float>(width) : x,
                  height > 0 ? y * platform::virtualResolutionHeight() / static_cast<float>(height) : y);
}

int TLevelEditor::gridSnap() {
    return isSelected("chkGrid") ? 1 : 0;
}

const b2Vec2* TLevelEditor::pressPosition() {
    return rightPress ? &*rightPress : nullptr;
}

TB2Object* TLevelEditor::selection() {
    return selected.get();
}

void TLevelEditor::setSelection(TB2Object* entity) {
    selected = EntityLink(entity);
    entityContext().selectedEntity = selected.get();
}

void TLevelEditor::Update() {
    if (!isWindowVisible()) {
        setEditorActive(0);
        return;
    }
    setEditorActive(1);
    entityContext().selectedEntity = selection();
    if (const auto* box = widget<CEGUI::ToggleButton>("chkObjectVisibility"))
        objectVisibility = box->isSelected() ? 1 : 0;
    const std::string cursor = cursorName();
    // The image shows the tool in force while the mouse is over the level.
    if (cursorOverLevel()) setGuiCursor(toolCursor);

    // Rotation hint.
    TB2Object* current = selection();
    if (editsEntities(cursor) && current && current->fixedRotation.Get() == 0 && current->unRotable == 0 &&
        isMouseOverRotationGuide())
        setGuiCursor("MouseRotate");

    // Delete.
    const bool typing = typingInGui();
    if (platform::keyHit(key::Delete) && !typing) {
        if (current && editsEntities(cursor)) {
            deleteCurrentObjectSelection();
        } else if (cursor == "MousePoly" && dynamic_cast<TGroundEdges*>(current)) {
            setSelection(DeleteNearestGroundEdges(mouseXInt(), mouseYInt()));
            endMouseEditing(1);
        } else if (cursor == "MousePaint") {
            TTileMapEditor::changeSelectedTile(0);
        }
    }

    // One click per tick; a later kind of click waits for the next tick.
    if (platform::mouseHit(1))
        leftClick(cursor);
    else if (platform::mouseHit(2))
        rightClick(cursor);
    else if (platform::mouseHit(3))
        middleClick(cursor);

    if (platform::mouseDown(1)) {
        if (cursor == "MousePaint") TTileMapEditor::paintTileInMap();
        if (cursor == "MouseParticles") TParticleEditor::emiteParticle();
    }
    if (platform::mouseDown(2))
        rightHeld(cursor);
    else
        rightReleased(cursor);

    modifiedWheel(cursor);

    if (platform::keyHit(kKeyG) && !typing)
        if (auto* grid = widget<CEGUI::ToggleButton>("chkGrid")) grid->setSelected(!grid->isSelected());
}

void TLevelEditor::updateScrollPosition(int force) {
    TLayer* layer = mainLayer();
    if (!layer || !(force != 0 || cursorOverLevel())) return;
    int x = layer->ScrollX, y = layer->ScrollY;
    int step = EDITOR_SCROLLING_SPEED;
    if (platform::keyDown(key::Shift)) step = step * 2;
    if (platform::keyDown(key::Alt)) step = step / 4;
    if (platform::keyDown(EDITOR_SCROLL_KEY_UP)) y -= step;
    if (platform::keyDown(EDITOR_SCROLL_KEY_DOWN)) y += step;
    if (platform::keyDown(EDITOR_SCROLL_KEY_LEFT)) x -= step;
    if (platform::keyDown(EDITOR_SCROLL_KEY_RIGHT)) x += step;
    layer->ScrollTo(x, y);
    // The conversions of this tick read the view state; the camera keeps it at each frame.
    ViewState::current().scrollX = layer->ScrollX;
    ViewState::current().scrollY = layer->ScrollY;
}

void TLevelEditor::endMouseEditing(int restoreTool) {
    if (restoreTool != 0) restoreMouseTool();
    TB2Object* current = selection();
    if (!current) return;
    if (auto* polygon = dynamic_cast<TGroundEdges*>(current)) polygon->selectedEdge.reset();
    current->Init();
    // Init may have found the entity unfit to live; it is inspected only while it lives.
    if (selection()) doInspectList(current);
}

void TLevelEditor::switchEditor() {
    if (isWindowVisible())
        deactivateEditor();
    else
        activeEditor();
}

void TLevelEditor::switchHelpPanel() {
    if (!isWindowVisible()) activeEditor();
    CEGUI::Window* help = WindowRegistry::find("helpPanel");
    if (help) {
        if (help->isVisible()) {
            help->hide();
        } else {
            help->show();
            help->activate();
        }
    }
    if (auto* text = widget<CEGUI::MultiLineEditbox>("textboxHelp")) text->ensureCaretIsVisible();
}

bool TLevelEditor::maximizeHelpPanel(const CEGUI::EventArgs& args) {
    const auto& event = static_cast<const CEGUI::WindowEventArgs&>(args);
    if (event.window && event.window->getParent())
        event.window->getParent()->setArea(
            CEGUI::URect(CEGUI::UDim(0, 5), CEGUI::UDim(0, 5), CEGUI::UDim(1, -5), CEGUI::UDim(1, -5)));
    return true;
}

void TLevelEditor::activeEditor() {
    buildPanels();
    setEditorActive(1);
    platform::flushMouse();
    if (const TLevel* level = TLevel::ExistingInstance(); level && level->physicsSettings.pause == 0)
        TLevel::switchPause();
    if (TDebugger::isPanelVisible()) TDebugger::switchDebugger();
    if (TMenu::isMenuVisible()) TMenu::closeMenuWnd();
    if (TMenu::isSubMenuVisible()) TMenu::closeSubMenuWnd();
    centerScreenPosition();
    TLevel::switchPlayer(5);
    renewPropertyInspector();
    setSelection(nullptr);
    if (auto* list = widget<CEGUI::Listbox>("lstboxObjectType")) {
        // A reset, not a choice of the user: the tool stays as it is.
        const bool muted = list->isMuted();
        list->setMutedState(true);
        list->clearAllSelections();
        list->setMutedState(muted);
    }
    setBothCursors("MouseInfos");
    if (editorWindow) {
        editorWindow->show();
        editorWindow->activate();
    }
    hideWindow("dialogBoxWnd");
    TWinBoxManager::hide();
    TParticleEditor::activeEditor();
    TTileMapEditor::activeEditor();
    THud::showParInterface(0);
}

void TLevelEditor::deactivateEditor() {
    setEditorActive(0);
    platform::flushMouse();
    if (editorWindow) editorWindow->hide();
    for (const char* panel : {"newMapPanel", "fileMapPanel", "layerPropertiesPanel"})
        if (CEGUI::Window* window = WindowRegistry::find(panel)) {
            window->setModalState(false);
            window->hide();
        }
    rightPress.reset();
    TLevel::switchPlayer(-1);
    GuiCursor::setImage("AquaLook", "MouseTarget");
    TTileMapEditor::deactiveEditor();
    TParticleEditor::deactivateEditor();
    const TLevel* level = TLevel::ExistingInstance();
    THud::showParInterface(level ? level->activePlayerCount : 0);
    if (level && level->physicsSettings.pause != 0) TLevel::switchPause();
}

void TLevelEditor::centerScreenPosition() {
    const LevelHooks& hooks = levelHooks();
    if (!hooks.players || !hooks.playerNumber) return;
    for (TB2Object* player : hooks.players())
        if (player && player->body && hooks.playerNumber(*player) == 1) {
            TLevel::moveViewport(player, 0, 0, static_cast<int>(virtualWidth),
                                 static_cast<int>(virtualHeight));
            return;
        }
}

void TLevelEditor::restoreLevelEditorInterface() {
    TTileMapEditor::restoreTileMapEditorInterface();
}

bool TLevelEditor::closeWindow(const CEGUI::EventArgs&) {
    switchEditor();
    return true;
}

bool TLevelEditor::clickedTool(const CEGUI::EventArgs& args) {
    const auto& event = static_cast<const CEGUI::WindowEventArgs&>(args);
    const std::string sender = event.window ? fromCeguiString(event.window->getName()) : std::string();
    if (event.window && dynamic_cast<CEGUI::RadioButton*>(event.window)) {
        for (const Tool& tool : kTools)
            if (sender == tool.button && tool.panel) showWindow(tool.panel);
    } else if (sender == "btnSkinTool") {
        showWindow("skinPanel");
        showWindow("audioPanel");
    } else if (sender == "lstboxObjectType") {
        selectButton("btnObjectTool");
    }
    resetMouseTool();
    setSelection(nullptr);
    return true;
}

namespace {
const char* selectedToolImage() {
    for (const Tool& tool : kTools)
        if (isSelected(tool.button)) return tool.cursor;
    return "MouseInfos";
}
} // namespace

void TLevelEditor::restoreMouseTool() {
    setGuiCursor(selectedToolImage());
}

void TLevelEditor::resetMouseTool() {
    // The tool in force follows the buttons even while the mouse is still over the tool bar.
    toolCursor = selectedToolImage();
    setDefaultCursor(toolCursor);
}

void TLevelEditor::draw() {
    if (!isWindowVisible()) return;
    drawLevelEditorCamera(0, 0, 0, 0);
    TTileMapEditor::drawGrid();
    drawRotationGuide();
}

void TLevelEditor::drawLevelEditorCamera(int x, int y, int width, int height) {
    TLevel::drawCamera(nullptr, x, y, width != 0 ? width : static_cast<int>(virtualWidth),
                       height != 0 ? height : static_cast<int>(virtualHeight));
}

void TLevelEditor::drawRotationGuide() {
    TB2Object* current = selection();
    if (!current || current->OType == OTYPE_GROUND_EDGES || !rotationGuide) return;
    const ViewState& view = ViewState::current();
    const float x = current->center.x * 12.0f * view.zoomScaleX - static_cast<float>(view.scrollX);
    const float y = current->center.y * -12.0f * view.zoomScaleY - static_cast<float>(view.scrollY);
    const int blend = platform::getBlend();
    const float rotation = platform::getRotation();
    platform::setBlend(platform::LIGHTBLEND);
    platform::setRotation(-current->angle.Get());
    platform::drawImage(*rotationGuide, x, y, 0);
    platform::setRotation(rotation);
    platform::setBlend(blend);
}

CEGUI::Window* TLevelEditor::window() {
    return editorWindow;
}

bool TLevelEditor::isWindowVisible() {
    return editorWindow && editorWindow->isVisible();
}
