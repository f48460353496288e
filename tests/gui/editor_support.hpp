#pragma once
// The level editor on CEGUI's Null renderer over a real level: the editor's layout loaded by its
// own `Init`, the built-in skins and every entity type, a real main physics world behind the
// level, the view at scroll 0 and zoom 1, and the mouse and keyboard driven through the
// platform's input state. The GUI cursor follows the window under the mouse as in the game.

#include "gui_environment.hpp"

#include "editor/level_editor.hpp"
#include "platform/input/input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/mouse.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/view_state.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "unit/players/players_fixture.hpp"

#include <CEGUI/CEGUI.h>

#include <string>

namespace editor_test {

inline const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

class EditorTest : public players_test::PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        useGameLayoutsAndLanguage();
        // The cursor images the editor names (the game draws them; here they only need names).
        for (const char* image :
             {"AquaLook/MouseArrow", "AquaLook/MouseTarget", "ToolBarLook/MouseInfos",
              "ToolBarLook/MouseObject", "ToolBarLook/MousePoly", "ToolBarLook/MousePaint",
              "ToolBarLook/MouseParticles", "ToolBarLook/MouseMove", "ToolBarLook/MouseRotate",
              "ToolBarLook/MouseResize"})
            if (!CEGUI::ImageManager::getSingleton().isDefined(image))
                CEGUI::ImageManager::getSingleton().create("BasicImage", image);
        // The level behind the editor: the fixture's layer and world are the level's.
        layer.world = std::shared_ptr<PhysicsWorld>(world.get(), [](PhysicsWorld*) {});
        level->mainLayer = std::shared_ptr<TLayer>(&layer, [](TLayer*) {});
        ViewState::current() = ViewState();
        ViewState::current().maxLevelW = static_cast<float>(layer.maxLevelW);
        ViewState::current().maxLevelH = static_cast<float>(layer.maxLevelH);
        platform::resetInput();
        // The GUI sheet covers a display of the virtual screen's size, so that the window under
        // the mouse is found.
        displaySize = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
        CEGUI::System::getSingleton().notifyDisplaySizeChanged(CEGUI::Sizef(1024.0f, 768.0f));
        guiRoot().setArea(
            CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        CEGUI::MouseCursor& cursor = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor();
        const CEGUI::Rectf screen(0.0f, 0.0f, 1024.0f, 768.0f);
        cursor.setConstraintArea(&screen);
        cursor.setPosition(CEGUI::Vector2f(0, 0));
        CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().setDefaultImage(nullptr);
        TLevelEditor::Create();
        TLevelEditor::Init();
        TLevelEditor::buildPanels();
        ASSERT_NE(TLevelEditor::window(), nullptr);
    }

    void TearDown() override {
        TB2Object::removeAll();
        TLevelEditor::setSelection(nullptr);
        if (CEGUI::Window* root = TLevelEditor::window())
            CEGUI::WindowManager::getSingleton().destroyWindow(root);
        delete TLevelEditor::ExistingInstance();
        interfaceTranslationHooks() = InterfaceTranslationHooks{};
        clearTestWindows();
        platform::resetInput();
        layer.world.reset();
        level->mainLayer.reset();
        ViewState::current() = ViewState();
        CEGUI::System::getSingleton().notifyDisplaySizeChanged(displaySize);
        PlayersTest::TearDown();
    }

    CEGUI::Sizef displaySize;

    /// Opens the editor and hides its help panel (it would cover the middle of the level).
    void openEditor() {
        TLevelEditor::activeEditor();
        if (CEGUI::Window* help = WindowRegistry::find("helpPanel")) help->hide();
    }

    /// Moves the mouse to (x, y) for the platform and for the GUI (which picks its cursor).
    void mouseTo(int x, int y) {
        platform::mouse().moveTo(x, y);
        CEGUI::System::getSingleton().getDefaultGUIContext().injectMousePosition(static_cast<float>(x),
                                                                                 static_cast<float>(y));
    }
    /// A click of button (1 left, 2 right, 3 middle) at (x, y), handled by one editor tick.
    void clickAt(int button, int x, int y) {
        mouseTo(x, y);
        platform::mouse().press(button);
        platform::mouse().release(button);
        TLevelEditor::Update();
    }
    static void press(int code) { platform::keyboard().press(code); }
    static void release(int code) { platform::keyboard().release(code); }

    /// Chooses kind `kind` in the object tool's list (as a click on it does).
    static void chooseKind(int kind) {
        auto* list = dynamic_cast<CEGUI::Listbox*>(WindowRegistry::find("lstboxObjectType"));
        ASSERT_NE(list, nullptr);
        for (std::size_t i = 0; i < list->getItemCount(); ++i) {
            CEGUI::ListboxItem* item = list->getListboxItemFromIndex(i);
            if (static_cast<int>(item->getID()) == kind) {
                list->setItemSelectState(item, true);
                return;
            }
        }
        FAIL() << "kind " << kind << " is not in the list";
    }
    static void selectTool(const char* button) {
        auto* radio = dynamic_cast<CEGUI::RadioButton*>(WindowRegistry::find(button));
        ASSERT_NE(radio, nullptr) << button;
        radio->setSelected(true);
        CEGUI::WindowEventArgs args(radio);
        TLevelEditor::clickedTool(args);
    }
};

} // namespace editor_test
