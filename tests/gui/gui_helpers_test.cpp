/*
 * Exercises the GUI helper functions against real CEGUI windows: event subscription, list item
 * colours, inspector rows, closing panels, the value edit box and images made from pixmaps. The
 * tests find windows by name through the registry and trigger handlers by firing events directly,
 * so no mouse or keyboard input is involved. The fixture removes the windows after each test, but
 * images and the accepted handler live outside the window tree, so the tests that create them also
 * undo them.
 */
#include "shell/gui/gui_helpers.hpp"

#include "gui_environment.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Clearing the windows lets tests reuse a name: two of them create their own
// "mcListPropertyInspector".
class GuiHelpersTest : public ::testing::Test {
protected:
    void TearDown() override { clearTestWindows(); }
};

// Fires the named event on the window itself, skipping hit testing and enabled or modal checks.
// Handlers run before fireEvent() returns, so a test can check their effect on the next line. The
// edit box tests use it for text accepted and deactivated events as well.
void click(CEGUI::Window* window, const CEGUI::String& event) {
    CEGUI::WindowEventArgs args(window);
    window->fireEvent(event, args);
}

TEST_F(GuiHelpersTest, SubscribeReachesAnExistingWindowAndIgnoresAMissingOne) {
    CEGUI::Window* button = addTestWindow("TaharezLook/Button", "btnSubscribed");
    int clicks = 0;
    subscribeWindowEvent("btnSubscribed", CEGUI::PushButton::EventClicked,
                         CEGUI::Event::Subscriber([&](const CEGUI::EventArgs&) {
                             ++clicks;
                             return true;
                         }));
    // There is no window of this name; the test passes this step if the call simply returns.
    subscribeWindowEvent("btnMissing", CEGUI::PushButton::EventClicked,
                         CEGUI::Event::Subscriber([&](const CEGUI::EventArgs&) { return true; }));
    click(button, CEGUI::PushButton::EventClicked);
    EXPECT_EQ(clicks, 1);
}

// One row of the colour table: the kind passed to createListItem and the text and selection
// colours expected back.
struct ColourCase {
    int kind;
    CEGUI::Colour text;
    CEGUI::Colour selection;
};

// Kind 42 stands for any unknown kind: it falls back to CEGUI's default text colour but still gets
// the faint selection. Only kind 3 is created selected, so both values of that argument are
// covered.
TEST_F(GuiHelpersTest, ListItemsAreColouredByKind) {
    const CEGUI::Colour white(1, 1, 1, 1);
    const CEGUI::Colour faint(1, 1, 1, 0.25f);
    const ColourCase cases[] = {
        // The plain item takes the look's colours: white on its dark lists, a blue selection.
        {0, white, CEGUI::Colour(0xFF2E6BC0)},
        {1, white, faint},
        {2, CEGUI::Colour(1, 0.7f, 0.7f, 1), faint},
        {3, CEGUI::Colour(0.8f, 1, 0.8f, 1), faint},
        {4, CEGUI::Colour(0.75f, 0.8f, 1, 1), faint},
        {5, CEGUI::Colour(1, 0.8f, 1, 1), faint},
        {6, CEGUI::Colour(1, 1, 0.8f, 1), faint},
        {7, CEGUI::Colour(1, 0.8f, 0.65f, 1), faint},
        {8, CEGUI::Colour(1, 0.8f, 1, 1), faint},
        {42, CEGUI::ListboxTextItem::DefaultTextColour, faint},
    };
    // Only the address of this variable matters; it shows that the user data pointer comes back
    // unchanged.
    int data = 0;
    for (const ColourCase& c : cases) {
        // The item is marked for automatic deletion by a list, but it is never added to one here,
        // so the unique_ptr is its only owner.
        std::unique_ptr<CEGUI::ListboxTextItem> item(createListItem("text", 9, &data, c.kind, c.kind == 3));
        EXPECT_EQ(item->getTextColours().d_top_left, c.text) << c.kind;
        EXPECT_EQ(item->getSelectionColours().d_top_left, c.selection) << c.kind;
        EXPECT_EQ(item->isSelected(), c.kind == 3);
        EXPECT_EQ(item->getID(), 9u);
        EXPECT_EQ(item->getUserData(), &data);
        EXPECT_EQ(item->getText(), "text");
        EXPECT_TRUE(item->isAutoDeleted());
    }
}

// Turns an sRGB channel from 0 to 1 into linear light, with the straight segment near black and
// the power curve above it. For example, 0.6 becomes about 0.319, while 0 and 1 stay as they are.
float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored; a translucent
// colour has to go through over() first.
float luminanceOf(const CEGUI::Colour& c) {
    return 0.2126f * channel(c.getRed()) + 0.7152f * channel(c.getGreen()) + 0.0722f * channel(c.getBlue());
}
// The contrast ratio of the WCAG guidelines. The order of the arguments does not matter: equal
// colours give 1, and black with white gives 1.05 / 0.05 = 21.
float contrastOf(const CEGUI::Colour& a, const CEGUI::Colour& b) {
    const float la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends a translucent colour onto an opaque one. White at alpha 0.25 over black gives 0.25 in
// each channel; at alpha 1 the top colour replaces the lower one.
CEGUI::Colour over(const CEGUI::Colour& top, const CEGUI::Colour& under) {
    const float a = top.getAlpha();
    return CEGUI::Colour(under.getRed() + (top.getRed() - under.getRed()) * a,
                         under.getGreen() + (top.getGreen() - under.getGreen()) * a,
                         under.getBlue() + (top.getBlue() - under.getBlue()) * a, 1.0f);
}

// The limit of 4.5 is the WCAG AA minimum for normal text. Items 0 to 8 in a failure message are
// the kinds, and items 9 to 12 are the level colours in table order.
TEST_F(GuiHelpersTest, WithTheGamesLookEveryListItemReadsOnTheDarkListsSelectedOrNot) {
    const auto& looks = CEGUI::WidgetLookManager::getSingleton();
    ASSERT_TRUE(looks.isWidgetLookAvailable("AquaLook/ListItem"));
    // The background is read from the loaded look, so a change to the look file is measured
    // against the same item colours.
    const CEGUI::Colour background = CEGUI::PropertyHelper<CEGUI::Colour>::fromString(
        looks.getWidgetLook("AquaLook/ListItem").findPropertyInitialiser("BackgroundColour")->getInitialiserValue());
    EXPECT_LT(luminanceOf(background), 0.1f) << "the look draws its lists dark";
    std::vector<std::unique_ptr<CEGUI::ListboxTextItem>> items;
    for (int kind = 0; kind <= 8; ++kind) items.emplace_back(createListItem("kind", 0, nullptr, kind, 0));
    // The level list's campaign, multiplayer, test and locked colours, with their selections.
    const std::pair<CEGUI::Colour, CEGUI::Colour> levelColours[] = {
        {{0, 0.6f, 0, 1}, {0.5f, 1, 0.5f, 1}},
        {{0.85f, 0.3f, 0, 1}, {1, 0.75f, 0.5f, 1}},
        {{0.6f, 0, 0.6f, 1}, {1, 0.5f, 1, 1}},
        {{0.6f, 0, 0, 1}, {1, 0.5f, 0.5f, 1}},
    };
    for (const auto& [text, selection] : levelColours) {
        items.emplace_back(createListItem("level", 0, nullptr, 0, 0));
        // The check below reads the colours the item ends up with, not those passed in. The
        // campaign green has a luminance of only 0.7152 * 0.319 = 0.228, so unchanged it would
        // reach 4.5 only on a background below about 0.012.
        colourListItem(*items.back(), text, selection);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CEGUI::Colour text = items[i]->getTextColours().d_top_left;
        EXPECT_GE(contrastOf(text, background), 4.5f) << "item " << i;
        // Most selection colours are translucent, so the text is compared with the blend of
        // selection and background that ends up behind it.
        EXPECT_GE(contrastOf(text, over(items[i]->getSelectionColours().d_top_left, background)), 4.5f)
            << "selected item " << i;
    }
    // Colours that read already are kept: the plain item is the look's white, the light kinds stay.
    EXPECT_EQ(items[0]->getTextColours().d_top_left, CEGUI::Colour(1, 1, 1, 1));
    EXPECT_EQ(items[3]->getTextColours().d_top_left, CEGUI::Colour(0.8f, 1, 0.8f, 1));
}

// The first item must be made while the image does not exist yet. The second shows that the brush
// is looked up again for a later item, not remembered as missing. The image is destroyed at the
// end because the image manager is shared by all tests.
TEST_F(GuiHelpersTest, ListItemsUseTheSkinsSelectionBrushWhenItExists) {
    std::unique_ptr<CEGUI::ListboxTextItem> before(createListItem("a", 0, nullptr, 1, 0));
    EXPECT_EQ(before->getSelectionBrushImage(), nullptr);
    auto& image = CEGUI::ImageManager::getSingleton().create("BasicImage", "AquaLook/ListboxSelectionBrush");
    std::unique_ptr<CEGUI::ListboxTextItem> after(createListItem("b", 0, nullptr, 1, 0));
    EXPECT_EQ(after->getSelectionBrushImage(), &image);
    CEGUI::ImageManager::getSingleton().destroy("AquaLook/ListboxSelectionBrush");
}

TEST_F(GuiHelpersTest, InspectorRowsCarryTheirSetter) {
    // No inspector list exists yet at this point, so the call adds nothing and returns 0.
    EXPECT_EQ(addInspectorRow(nullptr, "set", {}, "title", "1", 2, 0), 0);
    auto* list = static_cast<CEGUI::MultiColumnList*>(addTestWindow("TaharezLook/MultiColumnList",
                                                                    "mcListPropertyInspector"));
    list->addColumn("Properties", 0, CEGUI::UDim(0.55f, 0));
    list->addColumn("Values", 1, CEGUI::UDim(0.355f, 0));
    int owner = 0;
    std::string received;
    // Kind 4 gives the value the light blue text that is checked below, the same colour as in the
    // table of kinds.
    addInspectorRow(&owner, "setInspectorValor", [&](const std::string& text) { received = text; }, "[S] skin",
                    "crate", 4, 7999990);
    // The setter name is empty although a callable is passed. The row then counts as read only:
    // hasSetter() is false, the callable is never run, and the text is white instead of the green
    // of kind 3.
    addInspectorRow(&owner, "", [&](const std::string&) { received = "wrong"; }, "read only", "12", 3, 0);
    ASSERT_EQ(list->getRowCount(), 2u);

    // Grid references are row first, then column: the title is in column 0 and the value, which
    // carries the setter, in column 1.
    auto* title = list->getItemAtGridReference(CEGUI::MCLGridRef(0, 0));
    auto* value = dynamic_cast<InspectorValueItem*>(list->getItemAtGridReference(CEGUI::MCLGridRef(0, 1)));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(title->getText(), "[S] skin");
    EXPECT_EQ(title->getUserData(), &owner);
    EXPECT_EQ(title->getID(), 7999990u);
    EXPECT_EQ(value->getText(), "crate");
    EXPECT_EQ(value->setterName(), "setInspectorValor");
    EXPECT_EQ(value->getTextColours().d_top_left, CEGUI::Colour(0.75f, 0.8f, 1, 1));
    value->callSetter("barrel");
    EXPECT_EQ(received, "barrel");

    auto* readOnly = dynamic_cast<InspectorValueItem*>(list->getItemAtGridReference(CEGUI::MCLGridRef(1, 1)));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->hasSetter());
    EXPECT_EQ(readOnly->getTextColours().d_top_left, CEGUI::Colour(1, 1, 1, 1));
    readOnly->callSetter("x");
    EXPECT_EQ(received, "barrel");
}

TEST_F(GuiHelpersTest, InspectorListWithoutColumnsTakesNoRow) {
    auto* list = static_cast<CEGUI::MultiColumnList*>(addTestWindow("TaharezLook/MultiColumnList",
                                                                    "mcListPropertyInspector"));
    ::testing::internal::CaptureStderr();
    // The list exists but has no columns to hold the items. What the call writes to stderr is
    // captured and dropped, not checked.
    addInspectorRow(nullptr, "set", {}, "title", "1", 2, 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(list->getRowCount(), 0u);
}

TEST_F(GuiHelpersTest, CloseHandlerHidesThePanelOfAButtonAndEndsItsModalState) {
    CEGUI::Window* panel = addTestWindow("TaharezLook/FrameWindow", "panel");
    CEGUI::Window* ok = addTestWindow("TaharezLook/Button", "okButton", panel);
    panel->show();
    panel->setModalState(true);
    ASSERT_TRUE(panel->getModalState());
    ok->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&closeEventWindow));
    click(ok, CEGUI::PushButton::EventClicked);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->getModalState());
    // isVisible() reports the button's own flag, so this shows that the panel was hidden and not
    // the button that was clicked.
    EXPECT_TRUE(ok->isVisible());

    CEGUI::Window* other = addTestWindow("DefaultWindow", "otherPanel");
    CEGUI::WindowEventArgs args(other);
    // Unlike closeEventWindow, which hid the parent of the clicked button, this hides the window
    // named in the event itself.
    hideOwnerWindow(args);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(GuiHelpersTest, ValueEditBoxOpensOnceBesideTheLabelAndGoesAwayWhenLeft) {
    CEGUI::Window* panel = addTestWindow("DefaultWindow", "particleTestPanel");
    panel->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(0, 400), CEGUI::UDim(0, 300)));
    CEGUI::Window* label = addTestWindow("DefaultWindow", "labelParticleSpeed", panel);
    label->setArea(CEGUI::URect(CEGUI::UDim(0, 10), CEGUI::UDim(0, 50), CEGUI::UDim(0, 110), CEGUI::UDim(0, 70)));
    label->setText("Speed (12.5) :");
    int accepted = 0;
    // The handler is stored outside the test and refers to the local counter, so it must be reset
    // before the test returns.
    setValueEditBoxAcceptedHandler([&](const CEGUI::EventArgs&) {
        ++accepted;
        return true;
    });

    CEGUI::WindowEventArgs args(label);
    openValueEditBox(args);
    CEGUI::Window* box = WindowRegistry::find("TMP_labelParticleSpeed");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), panel);
    EXPECT_EQ(box->getText(), "12.5");
    // The box sits beside the label, whose right edge is at 110 and top at 50: 110 + 2 = 112 and
    // 50 - 4 = 46.
    EXPECT_FLOAT_EQ(box->getXPosition().d_offset, 112.0f);
    EXPECT_FLOAT_EQ(box->getYPosition().d_offset, 46.0f);
    EXPECT_FLOAT_EQ(box->getWidth().d_offset, 70.0f);
    EXPECT_FLOAT_EQ(box->getHeight().d_offset, 20.0f);
    EXPECT_FLOAT_EQ(box->getAlpha(), 0.9f);
    EXPECT_TRUE(box->isAlwaysOnTop());

    // Opening again while the box exists adds no second one: the panel still holds just the label
    // and the box.
    openValueEditBox(args);
    EXPECT_EQ(panel->getChildCount(), 2u);

    click(box, CEGUI::Editbox::EventTextAccepted);
    EXPECT_EQ(accepted, 1);
    // Accepting the text leaves the box open; losing activation is what removes it. The box
    // pointer must not be used after this line.
    click(box, CEGUI::Window::EventDeactivated);
    EXPECT_EQ(WindowRegistry::find("TMP_labelParticleSpeed"), nullptr);
    EXPECT_EQ(panel->getChildCount(), 1u);

    // A second box after the first is gone still reaches the handler: each box owns its own
    // subscriber (one shared between boxes was freed with the first box).
    openValueEditBox(args);
    CEGUI::Window* again = WindowRegistry::find("TMP_labelParticleSpeed");
    ASSERT_NE(again, nullptr);
    click(again, CEGUI::Editbox::EventTextAccepted);
    EXPECT_EQ(accepted, 2);
    click(again, CEGUI::Window::EventDeactivated);
    setValueEditBoxAcceptedHandler(nullptr);
}

// The text has no value in parentheses, so there is nothing to edit and no box is made.
TEST_F(GuiHelpersTest, LabelWithoutValueOpensNothing) {
    CEGUI::Window* panel = addTestWindow("DefaultWindow", "particlePanel2");
    CEGUI::Window* label = addTestWindow("DefaultWindow", "labelPlain", panel);
    label->setText("Layer :");
    CEGUI::WindowEventArgs args(label);
    openValueEditBox(args);
    EXPECT_EQ(WindowRegistry::find("TMP_labelPlain"), nullptr);
}

TEST_F(GuiHelpersTest, PixmapBecomesAnImageSetAndReplacesOneOfTheSameName) {
    std::vector<std::uint8_t> pixels(256, 0x7F);
    CEGUI::Window* image = addTestWindow("TaharezLook/StaticImage", "imgPreview");
    setWindowImageFromPixmap(*image, "thumbnail", PixmapView{4, 3, 20, pixels.data()});
    auto& images = CEGUI::ImageManager::getSingleton();
    ASSERT_TRUE(images.isDefined("thumbnail/full_image"));
    EXPECT_EQ(images.get("thumbnail/full_image").getRenderedSize(), CEGUI::Sizef(4, 3));
    EXPECT_EQ(image->getProperty("Image"), "thumbnail/full_image");

    // Using the same name again replaces the image, so its size goes from 4 by 3 to 8 by 6.
    createImagesetFromPixmap(PixmapView{8, 6, 32, pixels.data()}, "thumbnail");
    EXPECT_EQ(images.get("thumbnail/full_image").getRenderedSize(), CEGUI::Sizef(8, 6));
    // The window lets go of the image before the collection and its texture are destroyed, so it
    // never refers to a deleted image.
    image->setProperty("Image", "");
    images.destroyImageCollection("thumbnail", true);
}

TEST_F(GuiHelpersTest, APixmapNamedLikeAnInterfaceImageSetLeavesThatSetAlone) {
    std::vector<std::uint8_t> pixels(256, 0x7F);
    auto& images = CEGUI::ImageManager::getSingleton();
    // TaharezLook is loaded from the GUI's own files by the test environment.
    ASSERT_TRUE(images.isDefined("TaharezLook/MouseArrow"));
    // The address is kept as well as the size, so that an image destroyed and made again under the
    // same name could be noticed.
    const CEGUI::Image& arrow = images.get("TaharezLook/MouseArrow");
    const CEGUI::Sizef arrowSize = arrow.getRenderedSize();
    CEGUI::Window* image = addTestWindow("TaharezLook/StaticImage", "imgSkinPreview");
    image->setProperty("Image", "TaharezLook/MouseArrow");

    // Both ways in are tried with the taken name, and neither may define an image or change the
    // one the window shows.
    setWindowImageFromPixmap(*image, "TaharezLook", PixmapView{4, 3, 20, pixels.data()});
    createImagesetFromPixmap(PixmapView{8, 6, 32, pixels.data()}, "TaharezLook");
    EXPECT_TRUE(images.isDefined("TaharezLook/MouseArrow"));
    EXPECT_EQ(&images.get("TaharezLook/MouseArrow"), &arrow) << "the interface's image is untouched";
    EXPECT_EQ(images.get("TaharezLook/MouseArrow").getRenderedSize(), arrowSize);
    EXPECT_FALSE(images.isDefined("TaharezLook/full_image"));
    EXPECT_EQ(image->getProperty("Image"), "TaharezLook/MouseArrow") << "the window keeps its image";
    image->setProperty("Image", "");
}

} // namespace
