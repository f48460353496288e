// The level editor's shell on CEGUI's Null renderer: its window tree and help panel, switching it
// on and off, the tools and the cursor they show, the tick's dispatch by the cursor's name (a
// click over a panel does nothing to the level), the grid and object-visibility boxes and the
// keyboard scrolling.
#include "editor_support.hpp"

#include "entities/assets/skin_editor.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/particle_editor.hpp"
#include "platform/input/key_codes.hpp"
#include "props/simple_prop.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/gui_cursor.hpp"

#include <fstream>
#include <iterator>
#include <set>

namespace {

using editor_test::EditorTest;
namespace key = platform::key;
constexpr int kKeyG = key::LetterA + ('G' - 'A');

std::string property(const char* window, const char* name) {
    CEGUI::Window* w = WindowRegistry::find(window);
    EXPECT_NE(w, nullptr) << window;
    return w ? fromCeguiString(w->getProperty(name)) : std::string();
}

void fireClicked(const char* button) {
    CEGUI::Window* w = WindowRegistry::find(button);
    ASSERT_NE(w, nullptr) << button;
    CEGUI::WindowEventArgs args(w);
    w->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

// The GUI tests' log file as written so far.
std::string guiLogText() {
    std::ifstream log(guiTestLogFile());
    return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
}

class EditorShell : public EditorTest {};

// The editor's windows are not made at start-up: opening the editor builds its panels once, in
// the language in force, listing the catalogues loaded before; the particle panel waits until it
// is first shown and is built then the same way, once. A language change before that warns about
// none of the windows not built yet, and after it reaches them.
TEST_F(EditorShell, ItsPanelsAreBuiltWhenItFirstOpensInTheLanguageInForceWithWhatIsLoaded) {
    // A fresh editor, as the start-up makes it.
    CEGUI::WindowManager::getSingleton().destroyWindow(TLevelEditor::window());
    delete TLevelEditor::ExistingInstance();
    TLevelEditor::Create();
    TLevelEditor::Init();
    EXPECT_FALSE(TLevelEditor::arePanelsBuilt());
    for (const char* panel : {"toolBarPanel", "skinPanel", "particlePanel", "fileRequesterPanel", "helpPanel"})
        EXPECT_EQ(WindowRegistry::find(panel), nullptr) << panel;

    createDefaultParticles();
    const std::size_t logBefore = guiLogText().size();
    translateInterface("de");
    {
        const std::string text = guiLogText();
        const std::string added = text.size() > logBefore ? text.substr(logBefore) : std::string();
        EXPECT_EQ(added.find("'chkGrid' not found"), std::string::npos);
        EXPECT_EQ(added.find("'btnParticleAdd' not found"), std::string::npos);
    }

    TLevelEditor::activeEditor();
    ASSERT_TRUE(TLevelEditor::arePanelsBuilt());
    for (const char* panel : {"toolBarPanel", "tileMapEditorPanel", "skinPanel", "audioPanel", "fileRequesterPanel",
                              "helpPanel"})
        EXPECT_NE(WindowRegistry::find(panel), nullptr) << panel;
    EXPECT_EQ(WindowRegistry::find("particlePanel"), nullptr) << "built when first shown";
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("chkGrid")->getText()), GetLocaleText("chkGrid", "de"));
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("btnSkinAdd")->getText()), "Hinzuf\u00fcgen");
    auto* skins = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxSkin"));
    ASSERT_TRUE(skins);
    EXPECT_GT(TSkinEditor::GetInstance()->Count(), 0);
    EXPECT_EQ(static_cast<int>(skins->getItemCount()), TSkinEditor::GetInstance()->Count());

    // A language change while the particle panel does not exist warns about none of its windows.
    const std::size_t logBeforeParticles = guiLogText().size();
    translateInterface("de");
    {
        const std::string text = guiLogText();
        const std::string added = text.size() > logBeforeParticles ? text.substr(logBeforeParticles) : std::string();
        for (const char* name : {"'particlePanel' not found", "'btnParticleAdd' not found", "'cmboxParticleBlend' not found"})
            EXPECT_EQ(added.find(name), std::string::npos) << name;
    }

    // The particle tool shows its panel: built now, in the language in force, with its lists.
    const std::size_t windowsBeforeParticles = WindowRegistry::size();
    selectTool("btnParticleTool");
    CEGUI::Window* particles = WindowRegistry::find("particlePanel");
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isVisible());
    EXPECT_EQ(particles->getParent(), TLevelEditor::window());
    EXPECT_GT(WindowRegistry::size(), windowsBeforeParticles);
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("btnParticleAdd")->getText()), "Hinzuf\u00fcgen");
    auto* emitters = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxEmitterName"));
    auto* presets = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxParticleName"));
    auto* particleSkins = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxParticleSkin"));
    ASSERT_TRUE(emitters && presets && particleSkins);
    EXPECT_GT(TEmitterEditor::getInstance().Count(), 0);
    EXPECT_EQ(static_cast<int>(emitters->getItemCount()), TEmitterEditor::getInstance().Count());
    EXPECT_EQ(static_cast<int>(presets->getItemCount()), TParticleEditor::getInstance().Count());
    EXPECT_EQ(static_cast<int>(particleSkins->getItemCount()), TSkinEditor::GetInstance()->Count());
    // Its close button hides it; shown again, it is the same panel.
    {
        CEGUI::WindowEventArgs args(particles);
        particles->fireEvent(CEGUI::FrameWindow::EventCloseClicked, args, CEGUI::FrameWindow::EventNamespace);
    }
    EXPECT_FALSE(particles->isVisible());
    const std::size_t windowsWithParticles = WindowRegistry::size();
    selectTool("btnSelectionTool");
    selectTool("btnParticleTool");
    EXPECT_EQ(WindowRegistry::find("particlePanel"), particles);
    EXPECT_TRUE(particles->isVisible());
    EXPECT_EQ(WindowRegistry::size(), windowsWithParticles);

    // Closing and opening again builds nothing twice.
    const std::size_t windows = WindowRegistry::size();
    CEGUI::Window* toolBar = WindowRegistry::find("toolBarPanel");
    TLevelEditor::deactivateEditor();
    TLevelEditor::activeEditor();
    EXPECT_EQ(WindowRegistry::size(), windows);
    EXPECT_EQ(WindowRegistry::find("toolBarPanel"), toolBar);
    EXPECT_EQ(WindowRegistry::find("particlePanel"), particles);

    translateInterface("en");
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("chkGrid")->getText()), GetLocaleText("chkGrid", "en"));
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("btnParticleAdd")->getText()), GetLocaleText("add", "en"));
    TLevelEditor::deactivateEditor();
}

TEST_F(EditorShell, InitBuildsTheHelpPanelInCode) {
    CEGUI::Window* help = WindowRegistry::find("helpPanel");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(fromCeguiString(help->getType()), "AquaLook/FrameWindow");
    EXPECT_EQ(help->getParent(), TLevelEditor::window());
    EXPECT_TRUE(help->isVisible()) << "shown the first time the editor opens";
    EXPECT_FALSE(TLevelEditor::window()->isVisible());
    EXPECT_EQ(property("helpPanel", "Area"), "{{0,200},{0,200},{1,-200},{1,-200}}");
    EXPECT_EQ(property("helpPanel", "MinSize"), "{{0,320},{0,240}}");
    EXPECT_EQ(property("helpPanel", "TitlebarEnabled"), "true");

    struct Row {
        const char* window;
        const char* type;
        const char* area;
    };
    const Row rows[] = {{"textboxHelp", "AquaLook/MultiLineEditbox", "{{0,10},{0,30},{1,-10},{1,-40}}"},
                        {"btnHelpClose", "AquaLook/Button", "{{1,-135},{1,-37},{1,-15},{1,-10}}"},
                        {"btnHelpMaximize", "AquaLook/Button", "{{0,15},{1,-37},{0,135},{1,-10}}"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        CEGUI::Window* w = WindowRegistry::find(row.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(fromCeguiString(w->getType()), row.type);
        EXPECT_EQ(w->getParent(), help);
        EXPECT_EQ(property(row.window, "Area"), row.area);
        std::string text = fromCeguiString(w->getText());
        if (!text.empty() && text.back() == '\n') text.pop_back(); // the multi-line box adds one
        EXPECT_EQ(text, GetLocaleText(row.window, ""));
    }
    EXPECT_EQ(property("textboxHelp", "ReadOnly"), "true");
    EXPECT_EQ(property("textboxHelp", "MaxTextLength"), "1073741823");
    const std::string helpText = GetLocaleText("textboxHelp", "");
    for (const char* mention : {"F8", "F12", "Delete", "Ctrl", "Alt", "Shift", "wheel", "G "})
        EXPECT_NE(helpText.find(mention), std::string::npos) << mention;
    for (const char* locale : {"fr", "de"})
        EXPECT_NE(GetLocaleText("textboxHelp", locale), helpText) << locale;
}

TEST_F(EditorShell, HelpPanelButtonsAndF12) {
    fireClicked("btnHelpMaximize");
    EXPECT_EQ(property("helpPanel", "Area"), "{{0,5},{0,5},{1,-5},{1,-5}}");
    fireClicked("btnHelpClose");
    EXPECT_FALSE(WindowRegistry::find("helpPanel")->isVisible());

    // F12 with the editor off opens it, with its help shown; again hides the help only.
    TLevelEditor::switchHelpPanel();
    EXPECT_TRUE(TLevelEditor::isWindowVisible());
    EXPECT_TRUE(WindowRegistry::find("helpPanel")->isVisible());
    TLevelEditor::switchHelpPanel();
    EXPECT_TRUE(TLevelEditor::isWindowVisible());
    EXPECT_FALSE(WindowRegistry::find("helpPanel")->isVisible());
}

TEST_F(EditorShell, InitSizesTheInspectorAndFillsTheKindList) {
    auto* list = dynamic_cast<CEGUI::Listbox*>(WindowRegistry::find("lstboxObjectType"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 42u);
    std::set<int> listed;
    for (std::size_t i = 0; i < list->getItemCount(); ++i) {
        const CEGUI::ListboxItem* item = list->getListboxItemFromIndex(i);
        listed.insert(static_cast<int>(item->getID()));
        const std::string text = fromCeguiString(item->getText());
        EXPECT_FALSE(text.empty() || text[0] == '@') << "kind " << item->getID() << " has a name: " << text;
    }
    EXPECT_EQ(list->getListboxItemFromIndex(0)->getID(), static_cast<unsigned>(OTYPE_PLAYER));
    EXPECT_EQ(list->getListboxItemFromIndex(41)->getID(), static_cast<unsigned>(OTYPE_STARTING_POINT));
    // Every registered entity type but terrain (the polygon tool's) is offered once.
    std::set<int> registered;
    for (const EntityFactory::Entry& entry : EntityFactory::instance().entries())
        if (entry.kind != OTYPE_GROUND_EDGES) registered.insert(entry.kind);
    EXPECT_EQ(listed, registered);

    // A change of language names the kinds anew.
    SetCurrentLocale("fr");
    interfaceTranslationHooks().renewObjectTypeList();
    EXPECT_EQ(fromCeguiString(list->getListboxItemFromIndex(0)->getText()),
              GetLocaleText("objPlayerType", "fr"));
    SetCurrentLocale("en");

    // The inspector panel fills the screen's height under the tool bar (when its layout has it).
    if (CEGUI::Window* inspector = WindowRegistry::find("objectInspectorPanel")) {
        EXPECT_FLOAT_EQ(inspector->getHeight().d_offset, virtualHeight - 413.0f);
    }
}

TEST_F(EditorShell, SwitchingOnFreezesPlayAndOffLetsItGo) {
    ASSERT_EQ(level->physicsSettings.pause, 0);
    TLevelEditor::switchEditor();
    EXPECT_TRUE(TLevelEditor::isWindowVisible());
    EXPECT_EQ(editorActive, 1);
    EXPECT_TRUE(entityContext().levelEditorActive);
    EXPECT_EQ(level->physicsSettings.pause, 1);
    EXPECT_EQ(GuiCursor::imageName(), "ToolBarLook/MouseInfos");
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos");

    TLevelEditor::switchEditor();
    EXPECT_FALSE(TLevelEditor::isWindowVisible());
    EXPECT_EQ(editorActive, 0);
    EXPECT_FALSE(entityContext().levelEditorActive);
    EXPECT_EQ(level->physicsSettings.pause, 0);
    EXPECT_EQ(GuiCursor::imageName(), "AquaLook/MouseTarget");

    // The tool bar's close button switches it too; a tick with the window hidden clears the flag.
    openEditor();
    CEGUI::Window* bar = WindowRegistry::find("toolBarPanel");
    ASSERT_NE(bar, nullptr);
    CEGUI::WindowEventArgs args(bar);
    bar->fireEvent(CEGUI::FrameWindow::EventCloseClicked, args, CEGUI::FrameWindow::EventNamespace);
    EXPECT_FALSE(TLevelEditor::isWindowVisible());
    editorActive = 1;
    TLevelEditor::Update();
    EXPECT_EQ(editorActive, 0);
}

TEST_F(EditorShell, EachToolButtonSetsItsCursor) {
    openEditor();
    mouseTo(600, 400);
    struct Case {
        const char* button;
        const char* cursor;
        const char* panel; // the panel the button shows ("" none)
    };
    const Case cases[] = {{"btnObjectTool", "MouseObject", "objectInspectorPanel"},
                          {"btnPolyTool", "MousePoly", ""},
                          {"btnPaintTool", "MousePaint", "tileMapEditorPanel"},
                          {"btnParticleTool", "MouseParticles", "particlePanel"},
                          {"btnSelectionTool", "MouseInfos", "objectInspectorPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        selectTool(c.button);
        if (*c.panel) {
            CEGUI::Window* panel = WindowRegistry::find(c.panel);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible());
            panel->hide(); // out of the mouse's way
        }
        mouseTo(610, 410);
        mouseTo(600, 400);
        EXPECT_EQ(TLevelEditor::cursorName(), c.cursor);
        TLevelEditor::Update();
        EXPECT_EQ(GuiCursor::imageName(), std::string("ToolBarLook/") + c.cursor)
            << "the image shows the tool";
    }
    // The skin button shows the skin and sound panels and keeps the tool.
    fireClicked("btnSkinTool");
    EXPECT_TRUE(WindowRegistry::find("skinPanel")->isVisible());
    EXPECT_TRUE(WindowRegistry::find("audioPanel")->isVisible());
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseInfos");
    // Choosing a kind in the list takes the object tool.
    for (const char* panel : {"skinPanel", "audioPanel", "objectInspectorPanel"})
        WindowRegistry::find(panel)->hide();
    chooseKind(OTYPE_CUBE);
    mouseTo(610, 410);
    mouseTo(600, 400);
    EXPECT_TRUE(dynamic_cast<CEGUI::RadioButton*>(WindowRegistry::find("btnObjectTool"))->isSelected());
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseObject");
}

TEST_F(EditorShell, AClickOverAPanelDoesNothingToTheLevel) {
    openEditor();
    chooseKind(OTYPE_CUBE);
    // Over the tool bar the cursor is the panel's arrow, which is no tool: nothing is placed.
    for (const auto& [x, y] : {std::pair{150, 20}, {150, 200}, {20, 380}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        mouseTo(x, y);
        const CEGUI::Window* under =
            CEGUI::System::getSingleton().getDefaultGUIContext().getWindowContainingMouse();
        EXPECT_EQ(TLevelEditor::cursorName(), "MouseArrow")
            << (under ? fromCeguiString(under->getNamePath()) : std::string("none")) << " "
            << GuiCursor::imageName();
        clickAt(1, x, y);
        EXPECT_EQ(TB2Object::Count(), 0);
    }
    // The same click over the level places the chosen kind.
    clickAt(1, 500, 300);
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseObject");
    ASSERT_EQ(TB2Object::Count(), 1);
    EXPECT_EQ(TB2Object::objects()[0]->OType, OTYPE_CUBE);
    EXPECT_EQ(TLevelEditor::selection(), TB2Object::objects()[0]);
}

TEST_F(EditorShell, OneClickPerTickInOrderOfPrecedence) {
    openEditor();
    chooseKind(OTYPE_CUBE);
    mouseTo(500, 300);
    // Left and right pressed together: the left one places, the right one waits a tick.
    platform::mouse().press(1);
    platform::mouse().release(1);
    platform::mouse().press(2);
    TLevelEditor::Update();
    EXPECT_EQ(TB2Object::Count(), 1);
    EXPECT_EQ(TLevelEditor::pressPosition(), nullptr);
    TLevelEditor::Update();
    ASSERT_NE(TLevelEditor::pressPosition(), nullptr);
    EXPECT_EQ(TLevelEditor::cursorName(), "MouseMove") << "the right click grabbed the crate";
}

TEST_F(EditorShell, GridAndObjectVisibilityBoxes) {
    openEditor();
    // The boxes of the tile-map panel, which the editor's layout holds.
    auto* grid = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find("chkGrid"));
    auto* objects = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find("chkObjectVisibility"));
    ASSERT_TRUE(grid && objects);
    ASSERT_FALSE(grid->isSelected());
    EXPECT_EQ(TLevelEditor::gridSnap(), 0) << "grid box cleared: no snapping";
    mouseTo(600, 400);
    press(kKeyG);
    release(kKeyG);
    TLevelEditor::Update();
    EXPECT_TRUE(grid->isSelected());
    EXPECT_EQ(TLevelEditor::gridSnap(), 1);
    press(kKeyG);
    TLevelEditor::Update();
    EXPECT_FALSE(grid->isSelected());

    objects->setSelected(false);
    TLevelEditor::Update();
    EXPECT_EQ(objectVisibility, 0);
    objects->setSelected(true);
    TLevelEditor::Update();
    EXPECT_EQ(objectVisibility, 1);
}

TEST_F(EditorShell, ScrollingStepsByModifier) {
    openEditor();
    mouseTo(600, 400);
    struct Case {
        bool shift, alt;
        int step;
    };
    const Case cases[] = {{false, false, 16}, {true, false, 32}, {false, true, 4}, {true, true, 8}};
    struct Arrow {
        int code, dx, dy;
    };
    const Arrow arrows[] = {{key::Up, 0, -1}, {key::Down, 0, 1}, {key::Left, -1, 0}, {key::Right, 1, 0}};
    for (const Case& c : cases)
        for (const Arrow& a : arrows) {
            SCOPED_TRACE(std::to_string(c.step) + " arrow " + std::to_string(a.code));
            platform::resetInput();
            mouseTo(600, 400);
            layer.ScrollTo(1000, 800);
            if (c.shift) press(key::LeftShift);
            if (c.alt) press(key::RightAlt);
            press(a.code);
            TLevelEditor::updateScrollPosition(0);
            EXPECT_EQ(layer.ScrollX, 1000 + a.dx * c.step);
            EXPECT_EQ(layer.ScrollY, 800 + a.dy * c.step);
            EXPECT_EQ(ViewState::current().scrollX, layer.ScrollX) << "conversions see the new scroll";
        }
    // Opposite keys cancel.
    platform::resetInput();
    layer.ScrollTo(1000, 800);
    press(key::Left);
    press(key::Right);
    mouseTo(600, 400);
    TLevelEditor::updateScrollPosition(0);
    EXPECT_EQ(layer.ScrollX, 1000);
    // Over a panel only a forced scroll moves.
    release(key::Left);
    mouseTo(150, 200);
    TLevelEditor::updateScrollPosition(0);
    EXPECT_EQ(layer.ScrollX, 1000);
    TLevelEditor::updateScrollPosition(1);
    EXPECT_EQ(layer.ScrollX, 1016);
}

TEST_F(EditorShell, KeysTypedIntoATextBoxAreNotEditorKeys) {
    openEditor();
    const b2Vec2 at(500, 300);
    auto crate = TCube::Create(nullptr, &at);
    ASSERT_TRUE(crate);
    TLevelEditor::setSelection(crate.get());
    CEGUI::Window* edit = addTestWindow("AquaLook/Editbox", "editboxTyping");
    edit->activate();
    mouseTo(500, 300);
    press(key::Delete);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), crate.get()) << "Delete in a text box edits the text";
    release(key::Delete);
    edit->deactivate();
    edit->hide();
    press(key::Delete);
    TLevelEditor::Update();
    EXPECT_EQ(TLevelEditor::selection(), nullptr);
    EXPECT_FALSE(TB2Object::isListed(crate.get()));
}

} // namespace
