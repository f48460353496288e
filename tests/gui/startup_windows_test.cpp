// The start-up's own windows on CEGUI's Null renderer: the warning dialog's layout and the
// dialog bubble, with the types the code expects and the behaviour of their events.

#include "gui_environment.hpp"

#include "entities/tweens/tween.hpp"
#include "menus/dialog_box_manager.hpp"
#include "menus/dialog_bubble_user.hpp"
#include "menus/warning_dialog.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

struct Named {
    const char* name;
    const char* type;
};

// A missing window ends this function at once, before its pointer is used, but the calling test
// goes on. Tests that use a window afterwards have to look it up for themselves.
void expectWindows(std::initializer_list<Named> windows) {
    for (const Named& w : windows) {
        CEGUI::Window* window = WindowRegistry::find(w.name);
        ASSERT_NE(window, nullptr) << w.name;
        // The type is compared by name with its look, so a layout that uses another skin or widget
        // class fails here.
        EXPECT_EQ(fromCeguiString(window->getType()), w.type) << w.name;
    }
}

class StartupWindows : public ::testing::Test {
protected:
    void SetUp() override {
        useGameLayoutsAndLanguage();
    }
    // Managers, tweens and windows outlive a single test. All of them are dropped here, so that
    // the next test can call Create and Init on a clean state.
    void TearDown() override {
        delete TWarningDialog::GetInstance();
        delete TDialogBoxManager::GetInstance();
        TTween::removeAll();
        clearTestWindows();
    }
};

TEST_F(StartupWindows, WarningDialogLayoutLoadsWithTheNamedWindows) {
    CEGUI::Window* root = loadManagerLayout("warningDialog.layout", "Warning Dialog");
    ASSERT_NE(root, nullptr);
    guiRoot().addChild(root);
    expectWindows({{"warningDialogWnd", "AquaLook/FrameWindow"},
                   {"labelWarningDialog", "AquaLook/StaticText"},
                   {"okWarningDialogBtn", "AquaLook/Button"}});
    // Beyond the type name, this checks the C++ class behind the window, which the code needs for
    // frame functions such as the title bar's.
    auto* frame = dynamic_cast<CEGUI::FrameWindow*>(root);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->isAlwaysOnTop());
    EXPECT_TRUE(frame->isTitleBarEnabled());
    EXPECT_NE(dynamic_cast<CEGUI::PushButton*>(WindowRegistry::find("okWarningDialogBtn")), nullptr);
    // Offsets of -200 to 200 and -60 to 60 around the middle give a dialog of 400 x 120 pixels
    // that stays centred at every screen size.
    EXPECT_EQ(root->getProperty("Area"), "{{0.5,-200},{0.5,-60},{0.5,200},{0.5,60}}");
}

TEST_F(StartupWindows, AWarningShowsModallyWithTheLastMessageAndClosesByEitherButton) {
    TWarningDialog::Create();
    TWarningDialog::Init();
    CEGUI::Window* window = WindowRegistry::find("warningDialogWnd");
    ASSERT_NE(window, nullptr);
    guiRoot().addChild(window);

    TWarningDialog::warning("First", "first message", "");
    // Called while the first warning is still open. The newer message takes its place; the two are
    // not queued.
    TWarningDialog::warning("Second", "second message", "");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fromCeguiString(window->getText()), "Second");
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("labelWarningDialog")->getText()), "second message");
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("okWarningDialogBtn")->getText()), GetLocaleText("ok", ""));
    EXPECT_EQ(CEGUI::System::getSingleton().getDefaultGUIContext().getModalWindow(), window);

    CEGUI::WindowEventArgs fromButton(WindowRegistry::find("okWarningDialogBtn"));
    WindowRegistry::find("okWarningDialogBtn")->fireEvent(CEGUI::PushButton::EventClicked, fromButton);
    EXPECT_FALSE(window->isVisible());
    // Hiding is not enough. A hidden window that stayed modal would keep the input from the rest
    // of the interface.
    EXPECT_EQ(CEGUI::System::getSingleton().getDefaultGUIContext().getModalWindow(), nullptr);

    TWarningDialog::warning("Third", "third", "Understood");
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("okWarningDialogBtn")->getText()), "Understood");
    CEGUI::WindowEventArgs fromFrame(window);
    // The close button in the title bar is the second way out and has to release the modal state
    // just as the OK button does.
    window->fireEvent(CEGUI::FrameWindow::EventCloseClicked, fromFrame);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(CEGUI::System::getSingleton().getDefaultGUIContext().getModalWindow(), nullptr);
}

TEST_F(StartupWindows, ErrorsReachThePlayerThroughTheDialogTitledWithTheLocalisedError) {
    TWarningDialog::Create();
    TWarningDialog::Init();
    CEGUI::Window* window = WindowRegistry::find("warningDialogWnd");
    ASSERT_NE(window, nullptr);
    guiRoot().addChild(window);
    // Level 0 goes from the log to the dialog without the caller knowing about windows.
    logMessage("the level file is broken", 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fromCeguiString(window->getText()), GetLocaleText("assertError", ""));
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("labelWarningDialog")->getText()), "the level file is broken");
    // Hidden by hand, so that a dialog shown again by the next message could be told from one left
    // open.
    window->hide();
    // Level 2 stays in the log and does not interrupt the player.
    logMessage("only information", 2);
    EXPECT_FALSE(window->isVisible());
}

/// A dialog box that records being asked to close its bubble.
struct FakeDialogBox : DialogBubbleUser {
    // Counts the requests, so the test can tell a single closing from none or a repeated one.
    int popouts = 0;
    int popoutDialogBox() override {
        ++popouts;
        // Hides the bubble itself, since the manager leaves the closing to the owner of the
        // bubble.
        if (CEGUI::Window* bubble = WindowRegistry::find("dialogBoxWnd")) bubble->hide();
        return 0;
    }
};

TEST_F(StartupWindows, TheDialogBubbleIsMadeHiddenAndAClickClosesItAtOnce) {
    TDialogBoxManager::Create();
    TDialogBoxManager::Init();
    expectWindows({{"dialogBoxWnd", "AquaLook/StaticImage"},
                   {"labelDialogBox", "AquaLook/StaticText"},
                   {"imageDialogBox", "AquaLook/StaticImage"}});
    CEGUI::Window* bubble = WindowRegistry::find("dialogBoxWnd");
    guiRoot().addChild(bubble);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(bubble->isAlwaysOnTop());
    EXPECT_FLOAT_EQ(bubble->getAlpha(), 0.75f);
    EXPECT_EQ(bubble->getChild("labelDialogBox")->getProperty("HorzFormatting"), "CentreAligned");
    // The picture is drawn at full strength although the bubble around it has an alpha of 0.75.
    EXPECT_FALSE(bubble->getChild("imageDialogBox")->inheritsAlpha());

    FakeDialogBox box;
    EXPECT_EQ(TDialogBoxManager::instantPopOut(), 0) << "no owner yet";
    TDialogBoxManager::setDialogBox(&box);
    EXPECT_EQ(TDialogBoxManager::getDialogBox(), &box);
    // An owner alone is not enough: while the bubble is hidden there is nothing to close and the
    // owner is not asked.
    EXPECT_EQ(TDialogBoxManager::instantPopOut(), 0) << "the bubble is hidden";

    // A click while the bubble still grows ends both tweens and closes it.
    bubble->show();
    // Both tweens are started but not advanced, so they are still running when the click arrives.
    TDialogBoxManager::widthTween()->Initialize(nullptr, {}, 0, 382, 500, 0, 0, 0, 1, 0);
    TDialogBoxManager::heightTween()->Initialize(nullptr, {}, 0, 286, 500, 0, 0, 0, 1, 0);
    CEGUI::MouseEventArgs click(bubble);
    bubble->fireEvent(CEGUI::Window::EventMouseClick, click);
    // The count is 1, which also proves that the two earlier calls did not reach the owner.
    EXPECT_EQ(box.popouts, 1);
    EXPECT_EQ(TDialogBoxManager::widthTween()->GetStatut(), TWEEN_REMOVED);
    EXPECT_EQ(TDialogBoxManager::heightTween()->GetStatut(), TWEEN_REMOVED);
    EXPECT_FALSE(bubble->isVisible());
    // The manager keeps a plain pointer to box, a local object. It is cleared here because the
    // manager is deleted in TearDown, after box has gone.
    TDialogBoxManager::setDialogBox(nullptr);
}

} // namespace
