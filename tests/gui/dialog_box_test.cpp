// In-level dialog boxes on CEGUI's Null renderer with a real physics world: the language
// fallback, the bubble's layout rectangles and placement, the bubble kept open while a player
// keeps touching, and the removal of a box that owns the bubble.
#include "menus/dialog_box.hpp"

#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "gui_environment.hpp"
#include "menus/dialog_box_manager.hpp"
#include "platform/clock.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

TEST(DialogBoxText, EachLanguageFallsBackInItsOwnOrder) {
    struct Case {
        std::string locale, en, fr, de, es, shown;
    };
    // For English the rows fix the order English, Spanish, German, French: with English blank,
    // Hola wins over Hallo, and Hallo over Bonjour. Text of spaces counts as empty, the chosen
    // text is trimmed, the locale's case is ignored, and an unknown locale such as "it" shows
    // nothing even when texts exist.
    const std::vector<Case> cases{
        {"en", "Hello", "Bonjour", "Hallo", "Hola", "Hello"},
        {"en", "", "Bonjour", "", "", "Bonjour"},
        {"en", "  ", "Bonjour", "Hallo", "", "Hallo"},
        {"en", "", "Bonjour", "Hallo", "Hola", "Hola"},
        {"FR", "Hello", "  Bonjour ", "Hallo", "Hola", "Bonjour"},
        {"fr", "Hello", "", "Hallo", "Hola", "Hello"},
        {"de", "", "Bonjour", "", "Hola", "Hola"},
        {"es", "", "Bonjour", "Hallo", "", "Hallo"},
        {"it", "Hello", "Bonjour", "Hallo", "Hola", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDialogBox::languageText(c.locale, c.en, c.fr, c.de, c.es), c.shown)
            << c.locale << "/" << c.en;
}

TEST(DialogBoxLayout, TextAndPictureShareTheBubbleByTheLayoutStyle) {
    struct Case {
        bool picture, text;
        int style;
        BubbleLayout expected;
    };
    // A 300 by 200 bubble with a border of 15 leaves 270 by 170, measured from the centre as -135
    // to 135 and -85 to 85. When text and picture share it, each stops 3.75 from the middle, a gap
    // of half the border.
    const BubbleRect whole{-135, -85, 135, 85};
    // y grows downwards, so style 0 puts the text under the picture and style 1 above it; style 2
    // puts it left and style 3 right. Text or picture alone takes the whole area whatever the
    // style.
    const std::vector<Case> cases{
        {true, true, 0, {true, true, {-135, 3.75f, 135, 85}, {-135, -85, 135, -3.75f}}},
        {true, true, 1, {true, true, {-135, -85, 135, -3.75f}, {-135, 3.75f, 135, 85}}},
        {true, true, 2, {true, true, {-135, -85, -3.75f, 85}, {3.75f, -85, 135, 85}}},
        {true, true, 3, {true, true, {3.75f, -85, 135, 85}, {-135, -85, -3.75f, 85}}},
        {false, true, 2, {true, false, whole, {}}},
        {true, false, 1, {false, true, {}, whole}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        const BubbleLayout got = TDialogBox::layout(300, 200, 15, c.picture, c.text, c.style);
        EXPECT_EQ(got.showText, c.expected.showText);
        EXPECT_EQ(got.showPicture, c.expected.showPicture);
        if (got.showText) {
            EXPECT_EQ(TDialogBox::areaText(got.text), TDialogBox::areaText(c.expected.text));
        }
        if (got.showPicture) {
            EXPECT_EQ(TDialogBox::areaText(got.picture), TDialogBox::areaText(c.expected.picture));
        }
    }
    // The scale 0.5 ties each edge to the middle of the bubble, so the offsets can stay relative
    // to the centre.
    EXPECT_EQ(TDialogBox::areaText({-135, -85, 135, -3.75f}), "{{0.5,-135},{0.5,-85},{0.5,135},{0.5,-3.75}}");
    EXPECT_EQ(TDialogBox::imagesetName("Dialog Box Panel "), "DialogBox_DialogBoxPanel");
}

// Shares one bubble window and one manager among the boxes of a test. Time comes from the manual
// clock, so tweens advance by exact amounts and not by the speed of the machine.
class DialogBoxBubble : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Dialog Box", "Crate"}, {"Opening", "Closing"}); }
    void SetUp() override {
        EntityWorldTest::SetUp();
        TTween::removeAll();
        TDialogBoxManager::Create();
        TDialogBoxManager::Init();
        bubble = WindowRegistry::find("dialogBoxWnd");
        ASSERT_NE(bubble, nullptr);
        if (!bubble->getParent()) guiRoot().addChild(bubble);
        // The hook reads the member on each call, so a test can change the number of active
        // players between two triggers.
        levelHooks().activePlayers = [this] { return players; };
        levelHooks().playerNumber = [](TB2Object&) { return 1; };
    }
    void TearDown() override {
        // The world is torn down while the manager still exists, since removing a box can have to
        // release the bubble. The hooks capture this fixture and are cleared before it goes.
        EntityWorldTest::TearDown();
        levelHooks().activePlayers = nullptr;
        levelHooks().playerNumber = nullptr;
        delete TDialogBoxManager::GetInstance();
        TTween::removeAll();
        clearTestWindows();
    }
    std::shared_ptr<TDialogBox> box(b2Vec2 at) {
        auto made = TDialogBox::Create(nullptr, &at);
        made->dialogBoxPanelSkin.Set("Crate");
        made->dialogBoxSize.Set(b2Vec2(300, 200));
        made->labelDialogBoxEN.Set("Mind the spikes");
        // Init comes after the fields, so the box is set up with this skin, size and text.
        made->Init();
        return made;
    }
    // One level step with the player's contact (when touching) delivered first.
    void stepTouching(TDialogBox& target, KindStandIn* player) {
        // The contact is handed over before the updates, so the box already knows of the touch
        // when its own update runs. A null player means a step without any touch.
        if (player) {
            ContactPoint point;
            point.shape2 = player->GetShape();
            point.State = e_contactPersisted;
            point.isSolid = 1;
            target.ProcessContactPoint(point);
        }
        TTween::UpdateAll();
        TB2Object::UpdateAll();
        // 17 milliseconds is about one frame at 60 per second; 60 steps make 1020 milliseconds.
        clock.advance(17);
    }

    platform::ManualClock clock{1000};
    CEGUI::Window* bubble = nullptr;
    int players = 1;
};

TEST_F(DialogBoxBubble, ATouchingPlayerKeepsTheBubbleOpenAndLeavingClosesIt) {
    auto b = box({300, 300});
    b->openOnTouch.Set(1);
    // The player is placed 200 pixels from the box, so the touch comes from the contact passed to
    // stepTouching and not from the bodies meeting.
    auto player = KindStandIn::Create(OTYPE_PLAYER, {500, 300});
    for (int i = 0; i < 120; ++i)
        stepTouching(*b, player.get()); // two seconds
    EXPECT_TRUE(bubble->isVisible());
    // The manager holds the owner as a DialogBubbleUser, so the box is converted to that base
    // before the pointers are compared.
    EXPECT_EQ(TDialogBoxManager::getDialogBox(), static_cast<DialogBubbleUser*>(b.get()));
    EXPECT_NEAR(bubble->getPixelSize().d_width, 300.0f, 0.5f);
    EXPECT_EQ(fromCeguiString(WindowRegistry::find("labelDialogBox")->getText()), "Mind the spikes");
    EXPECT_EQ(fromCeguiString(bubble->getProperty("Image")), "DialogBox_Crate/full_image");
    // 40 steps without contact are 680 milliseconds, enough for the box to notice the player has
    // left and for the closing to finish.
    for (int i = 0; i < 40; ++i)
        stepTouching(*b, nullptr);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(b->isTriggering, 0);
}

TEST_F(DialogBoxBubble, NoBubbleOpensWithTwoActivePlayers) {
    auto b = box({300, 300});
    players = 2;
    b->trigger();
    EXPECT_FALSE(bubble->isVisible());
    players = 1;
    // The same box is triggered again, so the refused attempt must not leave it marked as already
    // open.
    b->trigger();
    EXPECT_TRUE(bubble->isVisible());
}

TEST_F(DialogBoxBubble, TheBubbleIsPlacedAroundItsCentre) {
    auto b = box({300, 300});
    // An x of -1 centres the bubble across the screen: half the width, offset by -300 / 2 = -150.
    // The y of 100 is the centre, so the top edge lies at 100 - 200 / 2 = 0.
    b->dialogBoxPos.Set(b2Vec2(-1, 100));
    b->popupDialogBox();
    // Gives the opening animation time to reach full size, as the expected offsets are half of 300
    // and 200.
    for (int i = 0; i < 60; ++i)
        stepTouching(*b, nullptr);
    b->placeDialogBox();
    const CEGUI::UVector2 at = bubble->getPosition();
    EXPECT_FLOAT_EQ(at.d_x.d_scale, 0.5f);
    EXPECT_NEAR(at.d_x.d_offset, -150.0f, 0.5f);
    EXPECT_FLOAT_EQ(at.d_y.d_scale, 0.0f);
    EXPECT_NEAR(at.d_y.d_offset, 0.0f, 0.5f) << "centre 100 pixels from the top";
}

TEST_F(DialogBoxBubble, RemovingTheOwnerFreesTheBubbleAndAnotherBoxLeavesItAlone) {
    auto owner = box({300, 300});
    auto other = box({600, 300});
    owner->popupDialogBox();
    ASSERT_TRUE(bubble->isVisible());
    other->Remove();
    EXPECT_TRUE(bubble->isVisible()) << "another box's removal does not hide the bubble";
    EXPECT_EQ(TDialogBoxManager::getDialogBox(), static_cast<DialogBubbleUser*>(owner.get()));
    owner->Remove();
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(TDialogBoxManager::getDialogBox(), nullptr);
    // The tween must end with its owner, or a later update could still act for a box that is gone.
    EXPECT_EQ(TDialogBoxManager::widthTween()->GetStatut(), TWEEN_REMOVED);
    EXPECT_EQ(TDialogBoxManager::instantPopOut(), 0);
    // The released boxes are destroyed; nothing calls them afterwards.
    owner.reset();
    other.reset();
    TB2Object::releaseRemoved();
    auto later = box({100, 100});
    // About one second of tween updates runs after the destruction, so a leftover callback to an
    // old box would be reached here, and a leftover opening would show the bubble.
    for (int i = 0; i < 60; ++i)
        stepTouching(*later, nullptr);
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(DialogBoxBubble, AutoPopupOpensAfterItsDelayButNotInTheEditorOrWhilePaused) {
    struct Case {
        bool editor, paused, opens;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.editor ? "editor " : "") + (c.paused ? "paused" : ""));
        entityContext().levelEditorActive = c.editor;
        entityContext().physicsPaused = c.paused;
        auto b = box({300, 300});
        b->autoPopupAtStart.Set(3000);
        // The delay is set after box() has already run Init, so Init runs again to take it up. It
        // succeeds in the editor and while paused too; just the opening is held back.
        ASSERT_EQ(b->Init(), 1);
        TTween::UpdateAll();
        clock.advance(2900);
        TTween::UpdateAll();
        EXPECT_FALSE(bubble->isVisible());
        // The clock now stands 3100 milliseconds on, past the delay of 3000, where the check
        // before it was made at 2900.
        clock.advance(200);
        TTween::UpdateAll();
        EXPECT_EQ(bubble->isVisible(), c.opens);
        // Removing the box frees the bubble, so the next case starts with it hidden.
        b->Remove();
        entityContext().levelEditorActive = false;
        entityContext().physicsPaused = false;
    }
}

TEST_F(DialogBoxBubble, ImageSetsTakeTheirOwnPrefixAndAShownSetIsKept) {
    auto b = box({300, 300});
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("DialogBox_Crate/full_image"));
    b->popupDialogBox();
    const CEGUI::Image* shown = &CEGUI::ImageManager::getSingleton().get("DialogBox_Crate/full_image");
    auto second = box({600, 300}); // registers the same skin again while it is shown
    // An equal address shows the image was not destroyed and created again, which would leave the
    // visible bubble with a pointer to a destroyed image.
    EXPECT_EQ(&CEGUI::ImageManager::getSingleton().get("DialogBox_Crate/full_image"), shown);
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Crate/full_image"));
}

} // namespace
