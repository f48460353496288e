// The level panel: the level list, the thumbnail, the level parameters and the starts of a
// level from the menu and from the sub menu.

#include "menus/menu.hpp"

#include "entities/entity_context.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/save_game_file.hpp"
#include "menus/level_list.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/menu_widgets.hpp"
#include "platform/gfx/pixmap.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/level/level.hpp"
#include "shell/tiles/layer.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace menu_detail;

namespace {

// The position in this array is the id of the combo item and the value kept in golfBallType, so
// reordering the entries changes what stored parameters mean. For example, golfBallType 2 is
// "magicBall".
constexpr const char* kBallKinds[] = {"golfBall",  "hedgehogBall", "magicBall", "deathBall",
                                      "rugbyBall", "cubicBall",    "stickyBall"};
// Position is the item id here too, and setGameType hands that number on to TLevel::setGAMEMODE.
constexpr const char* kGameTypes[] = {"regularGolf", "rollingStones", "captureTheRabbit"};

// The single test for whether a level may be started; the level list, the start label and both
// starts go through it, so they agree on what is locked.
bool playable(const std::string& name) {
    return SaveGameFile::isLevelUnlock(name) != 0;
}

// Text made only of blanks gives an empty string; otherwise blanks inside the text stay, so " my
// level\n" becomes "my level".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

CEGUI::Colour colourOf(const ListColour& c) {
    return CEGUI::Colour(c.r, c.g, c.b, c.a);
}

// The par value, minutes and seconds are number fields: edit boxes holding a whole number
// (CEGUI's spinner needs a regular-expression module the installed library lacks). A text that
// is no number reads as 0; values are kept within the field's range.
struct NumberField {
    const char* name;
    int minimum;
    int maximum;
};
constexpr NumberField kParField{"spnParMenu", 1, 99};
constexpr NumberField kMinuteField{"spnMinuteMenu", 0, 59};
constexpr NumberField kSecondField{"spnSecondMenu", 0, 59};

// The fallback is returned as it is when the window is missing; only text read from a window is
// clamped. In the par field "abc" reads as 0 and comes out as 1, and "75" in the minute field
// comes out as 59.
int numberValue(const NumberField& field, int fallback) {
    CEGUI::Window* w = window(field.name);
    if (!w) return fallback;
    return std::clamp(platform::textToInt(fromCeguiString(w->getText())), field.minimum, field.maximum);
}

// The window is muted around the change so that a value set by the program does not raise the
// event a typed value would. The value is written without clamping; the range is applied when the
// field is read back.
void setNumber(const NumberField& field, int value) {
    if (CEGUI::Window* w = window(field.name)) {
        w->setMutedState(true);
        w->setText(toCeguiString(std::to_string(value)));
        w->setMutedState(false);
    }
}

// Selects by position without raising the combo box's events, so showing parameters does not look
// like a choice made by the player.
void setComboMuted(const std::string& name, int index) {
    auto* box = widget<CEGUI::Combobox>(name);
    if (!box) return;
    box->setMutedState(true);
    selectComboIndex(box, index);
    box->setMutedState(false);
}

// The no-gravity switch also acts on the running level: no gravity at once, or the gravity the
// tile-map editor's gravity fields hold (the level's gravity as read from its file).
void applyNoGravity(int on) {
    // There may be no main layer; the switch then only lives in the parameters.
    TLayer* layer = entityContext().mainLayer;
    if (!layer) return;
    if (on) {
        layer->GravityX = 0;
        layer->GravityY = 0;
        return;
    }
    layer->GravityX = entityContext().gravitySpinnerX;
    layer->GravityY = entityContext().gravitySpinnerY;
}

// The first selected item of the level list, or null.
CEGUI::ListboxItem* selectedLevelItem() {
    auto* list = widget<CEGUI::Listbox>("listboxLevelSelection");
    return list ? list->getFirstSelectedItem() : nullptr;
}

} // namespace

namespace menu_detail {

// Builds the message in code as a child of the sub menu, and leaves it hidden until a parameter
// changes. Without a sub menu there is nothing to attach it to, so no label is made.
void createUnlockingLevelMessage() {
    MenuState& s = state();
    if (!s.subMenu) return;
    CEGUI::Window* label = WindowRegistry::createWindow("AquaLook/StaticText", "labelUnlockingLevelMessage");
    if (!label) return;
    label->setProperty("Font", "BlueHighway-10");
    label->setProperty("TextColours", "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF");
    label->setProperty("BackgroundColours", "tl:AA222222 tr:AA222222 bl:AA222222 br:AA222222");
    label->setProperty("FrameEnabled", "False");
    label->setProperty("BackgroundEnabled", "True");
    label->setProperty("HorzFormatting", "CentreAligned");
    label->setProperty("MaxSize", "{{1,0},{1,0}}");
    // Each pair is a share of the parent plus a pixel offset, in the order left, top, right,
    // bottom. The label keeps 60 pixels from both sides and fills a strip 20 pixels high that ends
    // 5 pixels above the bottom edge; in a parent 800 wide it runs from 60 to 740.
    label->setProperty("Area", "{{0,60},{1,-25},{1,-60},{1,-5}}");
    label->setProperty("InheritsAlpha", "True");
    // Mouse input goes through the label to whatever lies beneath it.
    label->setProperty("MousePassThroughEnabled", "True");
    label->setText(toCeguiString(text("labelUnlockingLevelMessage")));
    label->hide();
    s.subMenu->addChild(label);
}

// Besides setting the first values, this registers two callbacks: one refills the combo boxes when
// the interface translation asks for it, the other brings the widgets in line after the menu's
// parameters have been read from a file.
void defaultLevelParameters() {
    TMenu::setupLevelParameters();
    interfaceTranslationHooks().renewFeaturesList = [] { TMenu::renewFeaturesList(); };
    // A settings file read into the menu's parameters shows in the widgets.
    setMenuLevelParametersListener([] { TMenu::showLevelParameters(menuLevelParameters()); });
}

void defaultLevelSetup() {
    TMenu::setupLevelList();
    // The lists are filled, then show the parameters in force.
    const LevelParameters inForce = menuLevelParameters();
    // Refilling puts the combo boxes back on their first items and writes those into the
    // parameters. That is why the values in force were copied before this call and are shown again
    // after it.
    TMenu::renewFeaturesList();
    TMenu::showLevelParameters(inForce);
    // With flag 0 only the thumbnail and the start label are brought up to date; the level's
    // settings file is not read, so the parameters just shown stay.
    TMenu::loadLevelSettingsFromName("", 0);
}

// The empty name stands for the selected list item, and flag 1 also reads that level's settings
// file.
bool onLoadLevelSettings(const CEGUI::EventArgs&) {
    TMenu::loadLevelSettingsFromName("", 1);
    return true;
}

bool onStartSelectedLevel(const CEGUI::EventArgs&) {
    TMenu::startSelectedLevel();
    return true;
}

bool onStartSubLevel(const CEGUI::EventArgs&) {
    TMenu::startSubLevel();
    return true;
}

// Reads all the widgets again whichever one sent the event, so one handler can serve every switch.
// The old parameters are copied first because the gravity test needs both states.
bool onLevelParameterChange(const CEGUI::EventArgs& args) {
    const LevelParameters before = menuLevelParameters();
    menuLevelParameters() = TMenu::widgetLevelParameters();
    if (senderName(args) == "chkNoGravityMenu" || before.noGravity != menuLevelParameters().noGravity)
        applyNoGravity(menuLevelParameters().noGravity);
    TMenu::ShowUnlockingLevelMessage();
    play(UiSound::Clic);
    return true;
}

// The quiet counterpart of onLevelParameterChange: it takes the widgets over without touching
// gravity, showing the message or playing a sound.
bool onLevelValueChange(const CEGUI::EventArgs&) {
    menuLevelParameters() = TMenu::widgetLevelParameters();
    return true;
}

} // namespace menu_detail

// Rebuilds the list from the maps folder. Item pointers taken from the list earlier must not be
// used after this, since the reset drops the old items.
void TMenu::setupLevelList() {
    auto* list = widget<CEGUI::Listbox>("listboxLevelSelection");
    if (!list) return;
    // Muted for the whole rebuild, so that clearing, adding and selecting do not set off the
    // selection handlers on a half-filled list.
    list->setMutedState(true);
    list->resetList();
    const TLevel* level = TLevel::ExistingInstance();
    // Without a running level the name is empty.
    const std::string current = level ? level->currentLevelName : std::string();
    CEGUI::ListboxItem* firstSelected = nullptr;
    for (const LevelListEntry& entry : listLevels(mapsDir, current, playable)) {
        CEGUI::ListboxTextItem* item = createListItem(entry.name, 0, nullptr, 0, 0);
        if (entry.coloured) colourListItem(*item, colourOf(entry.text), colourOf(entry.selection));
        item->setSelected(entry.selected);
        list->addItem(item);
        if (entry.selected && !firstSelected) firstSelected = item;
    }
    // Scrolling waits until the list is complete, because the item's place is only final then.
    if (firstSelected) list->ensureItemIsVisible(firstSelected);
    list->setMutedState(false);
}

// Starts from the parameters in force, so ball type and game type survive, while the switches go
// back to the values of a freshly built LevelParameters.
void TMenu::setupLevelParameters() {
    LevelParameters defaults = menuLevelParameters();
    const LevelParameters fresh;
    defaults.noGravity = fresh.noGravity;
    defaults.autoShoot = fresh.autoShoot;
    defaults.creatures = fresh.creatures;
    defaults.par = fresh.par;
    defaults.bigHole = fresh.bigHole;
    defaults.golfBallContact = fresh.golfBallContact;
    // With both time flags at 0, showLevelParameters selects the "unlimited" radio button.
    defaults.timeAttack = 0;
    defaults.timeLimit = 0;
    // The number fields keep what the layout gives them.
    defaults.parTime = numberValue(kParField, defaults.parTime);
    defaults.timeMinute = numberValue(kMinuteField, defaults.timeMinute);
    defaults.timeSecond = numberValue(kSecondField, defaults.timeSecond);
    showLevelParameters(defaults);
}

// Fills both combo boxes with texts in the current language. Items are added in id order, so an
// item's position and its id are the same number, which the selection by index elsewhere relies
// on.
void TMenu::renewFeaturesList() {
    auto* balls = widget<CEGUI::Combobox>("cmboxGolfBallTypeSelection");
    auto* games = widget<CEGUI::Combobox>("cmboxGameTypeSelection");
    clearCombo(balls);
    for (unsigned id = 0; id < std::size(kBallKinds); ++id)
        addComboItem(balls, text(kBallKinds[id]), id);
    selectComboIndex(balls, 0);
    clearCombo(games);
    for (unsigned id = 0; id < std::size(kGameTypes); ++id)
        addComboItem(games, text(kGameTypes[id]), id);
    selectComboIndex(games, 0);
    // If neither combo box exists, the parameters keep their types instead of being reset to 0.
    if (balls || games) {
        menuLevelParameters().golfBallType = selectedComboId(balls, 0);
        menuLevelParameters().gameType = selectedComboId(games, 0);
    }
}

// An empty name means the selected list item, and a non-zero flag also reads the level's
// settings.xml. The result is 0 in every case, so it tells the caller nothing about success.
int TMenu::loadLevelSettingsFromName(const std::string& requested, int flag) {
    std::string thumbnail = imagesetsFolder + defaultThumbnail + ".png";
    std::string name = requested;
    if (name.empty())
        if (CEGUI::ListboxItem* item = selectedLevelItem()) name = fromCeguiString(item->getText());
    // A playable level gets the label's own translated text back, since an earlier locked level
    // may have left the "lock" text there.
    if (CEGUI::Window* start = window("labelStartSubMenu")) {
        if (playable(name))
            translateWindow("labelStartSubMenu");
        else
            start->setText(toCeguiString(text("lock")));
    }
    if (!name.empty()) {
        // Names come from level boxes and files: only folders inside maps/ are read.
        if (const auto folder = TLevel::levelFolder(name)) {
            const std::string own = *folder + "/" + defaultThumbnail + ".png";
            std::error_code ec;
            // The level's own picture replaces the default one only if it exists as a regular
            // file. The error code overload turns a file system error into "no" instead of an
            // exception.
            if (std::filesystem::is_regular_file(own, ec)) thumbnail = own;
            if (flag != 0) LevelSettingsFile::loadSettings(*folder + "/settings.xml", 0);
        }
    }
    loadThumbnail(thumbnail);
    return 0;
}

void TMenu::loadThumbnail(const std::string& path) {
    CEGUI::Window* preview = window("imgPreviewLevelSelection");
    if (!preview) return;
    // The window lets go of the old picture before its image set is replaced: CEGUI would
    // otherwise draw an image that no longer exists.
    preview->setProperty("Image", "");
    std::optional<platform::Pixmap> picture = platform::Pixmap::load(path);
    // The old image has already been cleared, so a picture that fails to load leaves the preview
    // blank rather than showing another level's thumbnail.
    if (!picture || picture->empty()) {
        logMessage("Thumbnail " + path + " cannot be read: no preview", 1);
        return;
    }
    const PixmapView view{picture->width(), picture->height(), picture->pitch(), picture->pixels()};
    // Each preview is stored under the same name, defaultThumbnail, whichever file it came from,
    // so a new one takes the place of the last.
    setWindowImageFromPixmap(*preview, defaultThumbnail, view);
}

void TMenu::startSelectedLevel() {
    auto* list = widget<CEGUI::Listbox>("listboxLevelSelection");
    if (!list) return;
    CEGUI::ListboxItem* item = list->getFirstSelectedItem();
    // With nothing selected the first item is started; an empty list starts nothing.
    if (!item && list->getItemCount() > 0) item = list->getListboxItemFromIndex(0);
    if (!item) return;
    const std::string name = trimmed(fromCeguiString(item->getText()));
    if (playable(name)) {
        play(UiSound::Validation);
        // The hook is tested first because calling an empty std::function throws.
        if (menuHooks().fadeOutLevel) menuHooks().fadeOutLevel(name);
    } else {
        play(UiSound::Invalidation);
    }
}

void TMenu::startSubLevel() {
    if (!menuHooks().subMenuLevel) return;
    // The box's name and sounds are held here by value, so they can still be used after the sub
    // menu has been closed below.
    const std::optional<SubMenuLevel> box = menuHooks().subMenuLevel();
    if (!box) return;
    if (playable(box->levelName)) {
        if (box->playValidation) box->playValidation();
        // The sub menu closes only for a playable level; a locked one leaves it open and plays the
        // box's invalidation sound.
        closeSubMenuWnd();
        if (menuHooks().fadeOutLevel) menuHooks().fadeOutLevel(box->levelName);
    } else if (box->playInvalidation) {
        box->playInvalidation();
    }
}

void TMenu::setGameType() {
    TLevel::setGAMEMODE(menuLevelParameters().gameType);
}

// Starts from the parameters in force, so a switch or number field whose window is missing keeps
// its value; the combo boxes fall back to 0 instead.
LevelParameters TMenu::widgetLevelParameters() {
    LevelParameters p = menuLevelParameters();
    p.golfBallType = selectedComboId(widget<CEGUI::Combobox>("cmboxGolfBallTypeSelection"), 0);
    p.gameType = selectedComboId(widget<CEGUI::Combobox>("cmboxGameTypeSelection"), 0);
    const auto flag = [](const char* name, int current) {
        return window(name) ? (isSelected(name) ? 1 : 0) : current;
    };
    p.noGravity = flag("chkNoGravityMenu", p.noGravity);
    p.autoShoot = flag("chkAutoShootMenu", p.autoShoot);
    p.creatures = flag("chkCreaturesMenu", p.creatures);
    p.par = flag("chkParMenu", p.par);
    p.bigHole = flag("chkBigHoleMenu", p.bigHole);
    p.golfBallContact = flag("chkGolfBallContactMenu", p.golfBallContact);
    p.parTime = numberValue(kParField, p.parTime);
    p.timeMinute = numberValue(kMinuteField, p.timeMinute);
    p.timeSecond = numberValue(kSecondField, p.timeSecond);
    // The "unlimited" button is not read: it is the state in which both time flags are 0.
    p.timeLimit = flag("radTimeLimitMenu", p.timeLimit);
    p.timeAttack = flag("radTimeAttackMenu", p.timeAttack);
    return p;
}

void TMenu::showLevelParameters(const LevelParameters& parameters) {
    // Kept before the parameters are overwritten below, so gravity is only applied when the value
    // differs.
    const int noGravityBefore = menuLevelParameters().noGravity;
    setComboMuted("cmboxGolfBallTypeSelection", parameters.golfBallType);
    setComboMuted("cmboxGameTypeSelection", parameters.gameType);
    setSelected("chkNoGravityMenu", parameters.noGravity != 0, true);
    setSelected("chkAutoShootMenu", parameters.autoShoot != 0, true);
    setSelected("chkCreaturesMenu", parameters.creatures != 0, true);
    setSelected("chkParMenu", parameters.par != 0, true);
    setSelected("chkBigHoleMenu", parameters.bigHole != 0, true);
    setSelected("chkGolfBallContactMenu", parameters.golfBallContact != 0, true);
    setNumber(kParField, parameters.parTime);
    setNumber(kMinuteField, parameters.timeMinute);
    setNumber(kSecondField, parameters.timeSecond);
    const bool limit = parameters.timeLimit != 0;
    // The time limit wins if both flags are set: timeLimit 1 and timeAttack 1 select the limit
    // button alone. Exactly one of the three buttons ends up selected.
    const bool attack = !limit && parameters.timeAttack != 0;
    // Selecting one radio button deselects the others of its group: all three stay quiet.
    const char* radios[] = {"radTimeUnlimitedMenu", "radTimeAttackMenu", "radTimeLimitMenu"};
    for (const char* name : radios)
        if (CEGUI::Window* w = window(name)) w->setMutedState(true);
    setSelected("radTimeLimitMenu", limit);
    setSelected("radTimeAttackMenu", attack);
    setSelected("radTimeUnlimitedMenu", !limit && !attack);
    for (const char* name : radios)
        if (CEGUI::Window* w = window(name)) w->setMutedState(false);
    menuLevelParameters() = parameters;
    if (noGravityBefore != parameters.noGravity) applyNoGravity(parameters.noGravity);
}

// Does nothing until createUnlockingLevelMessage has made the label.
void TMenu::ShowUnlockingLevelMessage() {
    CEGUI::Window* label = window("labelUnlockingLevelMessage");
    if (label && !label->isVisible()) label->show();
}

void TMenu::HideUnlockingLevelMessage() {
    CEGUI::Window* label = window("labelUnlockingLevelMessage");
    if (label && label->isVisible()) label->hide();
}
