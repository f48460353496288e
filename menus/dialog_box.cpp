/*
 * Runs an in-level message icon and fills, opens and closes the one speech bubble that the boxes
 * share. Init builds the body, the bobbing wave and the optional start timer; touches, triggers,
 * clicks and that timer all lead to popupDialogBox, which fills the windows through setupDialogBox
 * and starts the manager's width and height tweens. Those tweens call back by method name,
 * placeDialogBox while they run and hideDialogBox when the shrinking ends, so registerType must
 * have run first. Update ages the open request in isTriggering and closes the bubble once nothing
 * renews it. Since windows and size tweens are shared, the manager's current box decides who may
 * shrink or clear them.
 */
#include "menus/dialog_box.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/dialog_box_manager.hpp"
#include "menus/win_box_manager.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/reflect/type_builder.hpp"
#include "props/free_body.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/pixmap_view.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/input/control.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <CEGUI/CEGUI.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <mutex>
#include <sstream>

namespace {

constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;
// Box2D lets two fixtures meet only if each one's mask holds the other's category. ICON_MASK keeps
// 0x01, 0x20 and 0x0100 to 0x8000 but not 0x08, so by these masks a sensor icon gets no contacts
// from another icon.
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// Player bodies (0x20) touch the icon.
constexpr std::uint16_t ICON_MASK = 0xFF21;
constexpr double GROW_MS = 750.0;
constexpr double SHRINK_MS = 250.0;
// The closing tweens stop at this size rather than at zero; hideDialogBox then takes the bubble
// away.
constexpr float SHRUNK_PX = 10.0f;
constexpr const char* BUBBLE = "dialogBoxWnd";
constexpr const char* LABEL = "labelDialogBox";
constexpr const char* PICTURE = "imageDialogBox";

// The property value is the index into these tables, so reordering an entry changes how existing
// boxes look. Adding one also means widening the range in the constructor and the clamp in
// setupDialogBox.
const char* const HORZ_FORMATS[] = {"WordWrapCentreAligned", "WordWrapLeftAligned", "WordWrapRightAligned",
                                    "WordWrapJustified"};
const char* const VERT_FORMATS[] = {"CentreAligned", "TopAligned", "BottomAligned"};
const char* const FONTS[] = {"BlueHighway-13", "BlueHighway-12", "BlueHighway-10", "BlueHighway-9"};

std::string title(const char* key) {
    return localisedText(key);
}

// Cuts white space at both ends and keeps it inside. For text of spaces only, `first` is the end
// and `last.base()` the beginning, so the comparison fails and the result is empty instead of an
// inverted range.
std::string trimmed(const std::string& text) {
    const auto first =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    return first < last.base() ? std::string(first, last.base()) : std::string();
}

// Drops each blank, while tabs and line breaks go only at the ends: "Stone Wall" becomes
// "StoneWall".
std::string withoutSpaces(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != ' ') result += c;
    return trimmed(result);
}

// Null while the GUI is not running as well as for an unknown name, so callers have to test the
// result or pass it to setProperty, which accepts null.
CEGUI::Window* window(const char* name) {
    return guiRunning() ? WindowRegistry::find(name) : nullptr;
}

// A property that CEGUI refuses is logged and skipped, so one bad name or value does not stop the
// rest of the bubble from being filled.
void setProperty(CEGUI::Window* target, const char* property, const std::string& value) {
    if (!target) return;
    try {
        target->setProperty(property, toCeguiString(value));
    } catch (const CEGUI::Exception&) {
        logMessage(std::string("Dialog box: no property ") + property, 1);
    }
}

// Asked before an image is assigned, so that setupDialogBox names only images that exist.
bool imageDefined(const std::string& image) {
    return guiRunning() && CEGUI::ImageManager::getSingletonPtr() &&
           CEGUI::ImageManager::getSingleton().isDefined(toCeguiString(image));
}

// True when one of the bubble's windows shows an image of that set.
bool bubbleShows(const std::string& setName) {
    const std::string image = setName + "/full_image";
    for (const char* name : {BUBBLE, PICTURE}) {
        CEGUI::Window* shown = window(name);
        if (shown && fromCeguiString(shown->getProperty("Image")) == image) return true;
    }
    return false;
}

// The skin's first frame as an image set of the dialog prefix. A set a bubble window shows is
// left as it is: replacing it would destroy the image under the window.
void registerImageset(T_Skin& skin) {
    if (!guiRunning()) return;
    const std::shared_ptr<TSkin> picture = skin.skin;
    if (!picture || !picture->image) return;
    const std::string name = TDialogBox::imagesetName(picture->name);
    // Both sides go through imagesetName, so blanks in the skin name do not matter. "Default" gets
    // no image set, because for the picture it means that there is none.
    if (name == TDialogBox::imagesetName("Default") || bubbleShows(name)) return;
    const platform::Pixmap& pixels = picture->image->pixmap(0);
    if (pixels.width() <= 0 || pixels.height() <= 0) return;
    createImagesetFromPixmap(PixmapView{pixels.width(), pixels.height(), pixels.pitch(), pixels.pixels()},
                             name);
}

// A connected hook takes precedence over the level's own count. Without hook and level the result
// is 0, which keeps popupDialogBox from opening anything.
int activePlayers() {
    const LevelHooks& hooks = levelHooks();
    if (hooks.activePlayers) return hooks.activePlayers();
    const TLevel* level = TLevel::ExistingInstance();
    return level ? level->activePlayerCount : 0;
}

} // namespace

// The ranges given here are relied on further down: −1 is the lowest size and position because it
// stands for automatic, and the upper bounds of the two formattings and the font size are the last
// indexes of their tables.
TDialogBox::TDialogBox()
    : dialogBoxSkin(this, "Dialog Box", "dialogBoxSkin", title("dialogBoxSkin")),
      dialogBoxPanelSkin(this, "Dialog Box Panel", "dialogBoxPanelSkin", title("dialogBoxPanelSkin")),
      imageSkin(this, "Default", "imageSkin", title("imageSkin")),
      dialogBoxPanelAlpha(this, 0.8f, 0.0f, 1.0f, "dialogBoxPanelAlpha", title("dialogBoxPanelAlpha")),
      labelDialogBoxEN(this, "", "labelDialogBoxEN", "[T] " + title("labelDialogBoxEN")),
      labelDialogBoxFR(this, "", "labelDialogBoxFR", "[T] " + title("labelDialogBoxFR")),
      labelDialogBoxDE(this, "", "labelDialogBoxDE", "[T] " + title("labelDialogBoxDE")),
      labelDialogBoxES(this, "", "labelDialogBoxES", "[T] " + title("labelDialogBoxES")),
      waveHeight(this, 5.0f, 0.0f, 256.0f, "waveHeight", title("waveHeight")),
      waveDuration(this, 750.0f, 0.0f, 10000.0f, "waveDuration", title("waveDuration")),
      dialogBoxSize(this, b2Vec2(-1.0f, -1.0f), b2Vec2(-1.0f, -1.0f), b2Vec2(2048.0f, 2048.0f),
                    "dialogBoxSize", title("dialogBoxXSize"), title("dialogBoxYSize")),
      dialogBoxPos(this, b2Vec2(-1.0f, -1.0f), b2Vec2(-1.0f, -1.0f), b2Vec2(2048.0f, 2048.0f), "dialogBoxPos",
                   title("dialogBoxXPos"), title("dialogBoxYPos")),
      openOnTouch(this, 0, 0, 1, "openOnTouch", title("openOnTouch")),
      horzFormatting(this, 0, 0, 3, "horzFormatting", "[HF] " + title("horzFormatting")),
      vertFormatting(this, 0, 0, 2, "vertFormatting", "[VF] " + title("vertFormatting")),
      fontSize(this, 0, 0, 3, "fontSize", title("fontSize")),
      marginSize(this, 15.0f, 0.0f, 100.0f, "marginSize", title("marginSize")),
      layoutStyle(this, 0, 0, 3, "layoutStyle", "[L] " + title("layoutStyle")),
      autoPopupAtStart(this, 0, 0, 3600000, "autoPopupAtStart", title("autoPopupAtStart")),
      openingAudio(this, "Opening", 0.65f, SOUND_INTERFACE, 1.0f, 1.0f, "opening", title("opening")),
      closingAudio(this, "Closing", 0.65f, SOUND_INTERFACE, 1.0f, 1.0f, "closing", title("closing")),
      wavyTween(TTween::New()) {
    // Runs before a tween can be pointed at this box, since tweens find their callbacks by
    // registered name.
    registerType();
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    // Zero density is what makes Init build a bobbing sensor; with another value the icon becomes
    // a solid body without the wave.
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.75f, 0.0f, 0.0f);
    buoyancyForce.Init(12.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
    shift.Init(b2Vec2(16.0f, 16.0f), {}, {}, title("shiftX"), title("shiftY"));
}

TDialogBox::~TDialogBox() {
    // A box that goes without its Remove still lets go of the bubble.
    if (TDialogBoxManager::getDialogBox() == static_cast<DialogBubbleUser*>(this))
        TDialogBoxManager::setDialogBox(nullptr);
}

// The strings must match the names handed to the tweens in Init, popupDialogBox and
// popoutDialogBox. Renaming a method here without changing them there would break the callback
// with no compile error.
void TDialogBox::registerType() {
    static std::once_flag once;
    std::call_once(once, [] {
        TB2Object::registerType();
        platform::registerType<TDialogBox>("TDialogBox")
            .base<TB2Object>()
            .method("popupDialogBox", &TDialogBox::popupDialogBox)
            .method("popoutDialogBox", &TDialogBox::popoutDialogBox)
            .method("setupDialogBox", &TDialogBox::setupDialogBox)
            .method("hideDialogBox", &TDialogBox::hideDialogBox)
            .method("placeDialogBox", &TDialogBox::placeDialogBox);
    });
}

// Only a box that createEntity really returned enters the list; Remove takes it out again.
std::shared_ptr<TDialogBox> TDialogBox::Create(xmlNode* element, const b2Vec2* position) {
    auto box = createEntity<TDialogBox>(element, [position](TDialogBox& made) {
        if (position) made.Pos.Set(*position);
    });
    if (box) dialogBoxList().append(box);
    return box;
}

EntityList<TDialogBox>& TDialogBox::dialogBoxList() {
    static EntityList<TDialogBox> list;
    return list;
}

// Used both when an image set is made and when it is looked up, so the two names agree: "Stone
// Wall" gives "DialogBox_StoneWall". Names already stripped of blanks pass through unchanged.
std::string TDialogBox::imagesetName(const std::string& skinName) {
    return IMAGESET_PREFIX + withoutSpaces(skinName);
}

// Each known language has its own order of fallbacks. With locale "FR" and only the German and
// Spanish texts filled, the order fr, en, es, de returns the Spanish one. Texts of white space
// only count as empty.
std::string TDialogBox::languageText(const std::string& locale, const std::string& en, const std::string& fr,
                                     const std::string& de, const std::string& es) {
    std::string code;
    for (char c : locale)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::array<const std::string*, 4> order{};
    if (code == "en")
        order = {&en, &es, &de, &fr};
    else if (code == "fr")
        order = {&fr, &en, &es, &de};
    else if (code == "de")
        order = {&de, &en, &es, &fr};
    else if (code == "es")
        order = {&es, &en, &de, &fr};
    // For another locale code the order still holds null pointers, so the loop skips them all and
    // the result is empty.
    for (const std::string* text : order) {
        if (!text) continue;
        const std::string t = trimmed(*text);
        if (!t.empty()) return t;
    }
    return {};
}

// Works in pixels from the bubble's centre. For 400 × 200 with margin 20 the usable area runs from
// −180 to 180 and from −80 to 80, and q is 5. By default the picture then takes −80 to −5 and the
// text 5 to 80, which leaves a gap of half a margin between them.
BubbleLayout TDialogBox::layout(float w, float h, float margin, bool hasPicture, bool hasText, int style) {
    const float L = -w / 2.0f + margin, T = -h / 2.0f + margin;
    const float R = w / 2.0f - margin, B = h / 2.0f - margin;
    const float q = margin / 4.0f;
    BubbleLayout result;
    const BubbleRect whole{L, T, R, B};
    if (!hasPicture && hasText) {
        result.showText = true;
        result.text = whole;
        return result;
    }
    if (hasPicture && !hasText) {
        result.showPicture = true;
        result.picture = whole;
        return result;
    }
    // Reached with both contents but also with neither; in that case both areas are shown and
    // divided by style as well.
    result.showText = result.showPicture = true;
    switch (style) {
    case 1:
        result.text = {L, T, R, -q};
        result.picture = {L, q, R, B};
        break;
    case 2:
        result.text = {L, T, -q, B};
        result.picture = {q, T, R, B};
        break;
    case 3:
        result.picture = {L, T, -q, B};
        result.text = {q, T, R, B};
        break;
    default:
        result.picture = {L, T, R, -q};
        result.text = {L, q, R, B};
        break;
    }
    return result;
}

// Each edge is half of the parent plus a pixel offset, as in
// "{{0.5,-180},{0.5,-80},{0.5,180},{0.5,80}}". The contents thus stay centred at their final size
// while the bubble around them grows or shrinks.
std::string TDialogBox::areaText(const BubbleRect& rect) {
    std::ostringstream text;
    text << "{{0.5," << rect.left << "},{0.5," << rect.top << "},{0.5," << rect.right << "},{0.5,"
         << rect.bottom << "}}";
    return text.str();
}

void TDialogBox::Remove() {
    // Only the owner touches the bubble: removing another box never hides it.
    if (TDialogBoxManager::getDialogBox() == static_cast<DialogBubbleUser*>(this)) {
        // The size tweens go first, because they would otherwise keep calling placeDialogBox or
        // hideDialogBox on a box that is being removed.
        for (TTween* size : {TDialogBoxManager::widthTween(), TDialogBoxManager::heightTween()})
            if (size) size->Remove();
        hideDialogBox();
        // Once the images are cleared, bubbleShows no longer counts these sets as in use, and
        // registerImageset may replace them.
        setProperty(window(BUBBLE), "Image", "");
        setProperty(window(PICTURE), "Image", "");
        TDialogBoxManager::setDialogBox(nullptr);
    }
    // The wave tween is removed but its pointer is kept, since Init and Update use it without a
    // null test. The timer is dropped entirely and made anew by Init.
    for (std::shared_ptr<TTween>* own : {&wavyTween, &autoPopupAtStartTween})
        if (*own) (*own)->Remove();
    autoPopupAtStartTween.reset();
    removeFromLevel();
    RemoveSuper();
    // Lists the properties declared in this class; a new one has to be added here too.
    for (TOI* own : std::initializer_list<TOI*>{
             &dialogBoxSkin,    &dialogBoxPanelSkin, &imageSkin,        &dialogBoxPanelAlpha,
             &labelDialogBoxEN, &labelDialogBoxFR,   &labelDialogBoxDE, &labelDialogBoxES,
             &waveHeight,       &waveDuration,       &dialogBoxSize,    &dialogBoxPos,
             &openOnTouch,      &horzFormatting,     &vertFormatting,   &fontSize,
             &marginSize,       &layoutStyle,        &autoPopupAtStart, &openingAudio,
             &closingAudio})
        own->Remove();
    shape = nullptr;
    isTriggering = 0;
    dialogBoxList().remove(this);
}

// Can run again on a living box: the old body is handed over for destruction and the definitions
// are reset before new ones are filled in, so nothing of the former shape carries over.
int TDialogBox::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "DialogBox";
    OType = OTYPE_DIALOG_BOX;
    oldScaling = scaling.Get();
    isTriggering = 0;
    dialogBoxSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);

    const std::shared_ptr<TSkin> icon = dialogBoxSkin.Get();
    const float iconW = icon ? static_cast<float>(icon->width) : 0.0f;
    const float iconH = icon ? static_cast<float>(icon->Height) : 0.0f;
    // Half the box, from the icon less the shift. A 64 pixel icon with shift 16 and scaling 1
    // gives 24; a sensor then adds the unscaled shift and reaches 40, so a player is noticed
    // slightly outside the picture. A missing icon counts as size 0.
    b2Vec2 half((iconW - shift.Get().x) * scaling.Get() / 2.0f,
                (iconH - shift.Get().y) * scaling.Get() / 2.0f);
    // Stopped in every case, so a box that has since been given a density or a wave height of 0
    // does not go on with its earlier wave.
    wavyTween->Stop();
    std::uint16_t mask = 0xFFFF;
    if (density.Get() == 0.0f) {
        shapeDef.fixture.isSensor = true;
        half += shift.Get();
        mask = ICON_MASK;
        // The box itself holds the value: a tween without a target never takes one.
        if (waveHeight.Get() > 0.0f)
            wavyTween->Initialize(platform::ObjectRef(this), {}, -waveHeight.Get(), waveHeight.Get(),
                                  waveDuration.Get(), TWEEN_PINGPONG, 2, 0, 1, 0.0);
    }
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, 0, density.Get(),
                   friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(),
                   OBJECT_CATEGORY, 0, mask);
    initSpacialCoordinates();

    // The results are not used; the calls come ahead of registerImageset, which reads the `skin`
    // field directly instead of calling Get.
    dialogBoxPanelSkin.Get();
    imageSkin.Get();
    registerImageset(dialogBoxPanelSkin);
    registerImageset(imageSkin);
    // A bubble another box shows stays with it.
    CEGUI::Window* bubble = window(BUBBLE);
    if (!(bubble && bubble->isVisible()) ||
        TDialogBoxManager::getDialogBox() == static_cast<DialogBubbleUser*>(this))
        TDialogBoxManager::setDialogBox(nullptr);

    // An earlier timer is removed first, so running Init twice does not leave two pending
    // openings.
    if (autoPopupAtStartTween) autoPopupAtStartTween->Remove();
    autoPopupAtStartTween.reset();
    // The timer starts only in running play, not in the editor or while physics is paused. It is a
    // tween whose value nobody reads: a setting of 3000 runs from 0 to 3000 in 3000 ms, and its
    // end calls popupDialogBox.
    if (autoPopupAtStart.Get() > 0 && !entityContext().physicsPaused && !entityContext().levelEditorActive) {
        const float delay = static_cast<float>(autoPopupAtStart.Get());
        autoPopupAtStartTween = TTween::Create(platform::ObjectRef(this), {}, 0.0f, delay, delay,
                                               TWEEN_PROGRESSIVE, 0, 0, 1, 0.0, {"", "", "popupDialogBox"});
    }
    return 1;
}

void TDialogBox::Update() {
    storeSpacialCoordinates();
    // Moves only `center`, after the body's position was stored; the body itself is not shifted.
    // Dividing by the zoom keeps the height steady on the screen: a wave value of 6 moves it by
    // −0.5 at zoom 1 and by −0.25 at zoom 2.
    center.y += wavyTween->getCurrentValue() / (-12.0f * entityContext().zoomScaleY);
    if (body) applyLevelGravity(*body, center);
    // A request lasts two steps: the first Update turns 1 into 2, the next one closes, unless a
    // touch has set it back to 1 in between. In state 2 the closing is tried at each step, because
    // popoutDialogBox refuses while the bubble grows; hideDialogBox ends this with 0. A bubble
    // opened by click or timer leaves the state at 0 and is not closed here.
    if (isTriggering == 1) {
        isTriggering = 2;
    } else if (isTriggering == 2) {
        popoutDialogBox();
    }
}

void TDialogBox::requestOpen() {
    // A touch in every step keeps the request armed, so the bubble stays open while the player
    // touches and closes once the touches stop. (Dropping the request back to 0 instead, as a
    // sound-timed refresh would, can leave it at 0 when the player walks away: open for ever.)
    if (isTriggering == 0) {
        isTriggering = 1;
        popupDialogBox();
    } else {
        isTriggering = 1;
    }
}

// Takes only solid fixtures of player entities. Touching is enough with openOnTouch; otherwise the
// player must hold the button. When both apply, the second requestOpen merely renews the first.
int TDialogBox::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || !isPlayerKind(other->OType)) return 0;
    if (openOnTouch.Get() == 1) requestOpen();
    const LevelHooks& hooks = levelHooks();
    const int number = hooks.playerNumber ? hooks.playerNumber(*other) : 0;
    // Player numbers start at 1 and table rows at 0, so player 1 reads row 0. Without the hook the
    // number is 0, and the range test keeps the index from going below the table.
    if (number >= 1 && number <= kInputPlayers &&
        inputBtn0[static_cast<std::size_t>(number - 1)][kHeldColumn] != 0)
        requestOpen();
    return 0;
}

// Arms the same request as a touch, so Update closes the bubble on the second step after the last
// call unless it is renewed.
int TDialogBox::trigger() {
    isTriggering = 1;
    popupDialogBox();
    return 0;
}

// If the bubble is still growing, the closing is refused here; the request armed by trigger makes
// Update try again.
int TDialogBox::unTrigger() {
    popoutDialogBox();
    return 0;
}

// Each axis is decided on its own: a setting of 300 by −1 with a panel of 256 × 128 gives 300 ×
// 128. Without a panel an automatic axis is 0.
b2Vec2 TDialogBox::bubbleSize() {
    const std::shared_ptr<TSkin> panel = dialogBoxPanelSkin.Get();
    const b2Vec2 wanted = dialogBoxSize.Get();
    const float w = wanted.x == -1.0f ? (panel ? static_cast<float>(panel->width) : 0.0f) : wanted.x;
    const float h = wanted.y == -1.0f ? (panel ? static_cast<float>(panel->Height) : 0.0f) : wanted.y;
    return b2Vec2(w, h);
}

int TDialogBox::popupDialogBox() {
    const bool winBox = TWinBoxManager::isVisible() != 0;
    if (activePlayers() != 1 || winBox) return 0;
    // Comes before the visibility test on purpose of effect: if the bubble is already open, this
    // box still takes it over with its own text and pictures, but growth and sound do not start
    // again.
    setupDialogBox();
    CEGUI::Window* bubble = window(BUBBLE);
    if (!bubble || bubble->isVisible()) return 0;
    bubble->show();
    const b2Vec2 size = bubbleSize();
    const platform::ObjectRef self(this);
    TDialogBoxManager::widthTween()->Initialize(self, {}, 0.0f, size.x, GROW_MS, TWEEN_PROGRESSIVE, 1, 2, 1,
                                                0.0, {"", "placeDialogBox", ""});
    TDialogBoxManager::heightTween()->Initialize(self, {}, 0.0f, size.y, GROW_MS, TWEEN_PROGRESSIVE, 1, 2, 1,
                                                 0.0, {"", "placeDialogBox", ""});
    // Applies the tweens' new start values at once instead of waiting for their first callback;
    // the placing inside setupDialogBox still used the values of the previous run.
    placeDialogBox();
    openingAudio.PlayAudioGUI(0);
    return 0;
}

int TDialogBox::setupDialogBox() {
    placeDialogBox();
    // Ownership is taken even when there is no bubble window; popoutDialogBox and Remove compare
    // against it.
    TDialogBoxManager::setDialogBox(this);
    CEGUI::Window* bubble = window(BUBBLE);
    if (!bubble) return 0;
    const std::shared_ptr<TSkin> panel = dialogBoxPanelSkin.Get();
    const std::string panelSet = imagesetName(panel ? panel->name : "");
    // If the panel's image set does not exist, the bubble keeps the background it had.
    if (imageDefined(panelSet + "/full_image")) setProperty(bubble, "Image", panelSet + "/full_image");
    const std::string pictureName = imageSkin.skin ? withoutSpaces(imageSkin.skin->name) : "Default";
    const bool hasPicture = pictureName != "Default";
    const std::string pictureSet = imagesetName(pictureName);
    CEGUI::Window* picture = window(PICTURE);
    // A chosen picture whose image is not defined shows nothing, yet hasPicture stays true and the
    // layout still reserves its area.
    setProperty(picture, "Image",
                hasPicture && imageDefined(pictureSet + "/full_image") ? pictureSet + "/full_image" : "");
    bubble->setAlpha(dialogBoxPanelAlpha.Get());
    CEGUI::Window* label = window(LABEL);
    setProperty(label, "HorzFormatting", HORZ_FORMATS[std::clamp(horzFormatting.Get(), 0, 3)]);
    setProperty(label, "VertFormatting", VERT_FORMATS[std::clamp(vertFormatting.Get(), 0, 2)]);
    setProperty(label, "Font", FONTS[std::clamp(fontSize.Get(), 0, 3)]);
    const std::string text = languageText(GetCurrentLocale(), labelDialogBoxEN.Get(), labelDialogBoxFR.Get(),
                                          labelDialogBoxDE.Get(), labelDialogBoxES.Get());
    if (label) label->setText(toCeguiString(text));

    // The areas are computed for the final size, not for the current one of the growing bubble, so
    // they need setting only once per opening.
    const b2Vec2 size = bubbleSize();
    const BubbleLayout areas =
        layout(size.x, size.y, marginSize.Get(), hasPicture, !text.empty(), layoutStyle.Get());
    if (label) {
        label->setVisible(areas.showText);
        if (areas.showText) setProperty(label, "Area", areaText(areas.text));
    }
    if (picture) {
        picture->setVisible(areas.showPicture);
        if (areas.showPicture) setProperty(picture, "Area", areaText(areas.picture));
    }
    return 0;
}

int TDialogBox::placeDialogBox() {
    CEGUI::Window* bubble = window(BUBBLE);
    if (!bubble) return 0;
    // Negative tween values are cut to 0, so the window never gets a negative size.
    const float w = std::max(TDialogBoxManager::widthTween()->getCurrentValue(), 0.0f);
    const float h = std::max(TDialogBoxManager::heightTween()->getCurrentValue(), 0.0f);
    bubble->setSize(CEGUI::USize(CEGUI::UDim(0.0f, w), CEGUI::UDim(0.0f, h)));
    const b2Vec2 p = dialogBoxPos.Get();
    CEGUI::UDim x(0.5f, -w / 2.0f);
    CEGUI::UDim y(0.5f, -h / 2.0f);
    // Two negative coordinates centre the bubble; otherwise only an axis of exactly −1 stays
    // centred. With position 300, −1 and a current size of 200 × 100 the left edge is at 200 and
    // the height is centred. Half the current size is taken off each time, so the centre stays put
    // during growth.
    if (!(p.x < 0.0f && p.y < 0.0f)) {
        if (p.x != -1.0f) x = CEGUI::UDim(0.0f, p.x - w / 2.0f);
        if (p.y != -1.0f) y = CEGUI::UDim(0.0f, p.y - h / 2.0f);
    }
    bubble->setPosition(CEGUI::UVector2(x, y));
    return 0;
}

int TDialogBox::popoutDialogBox() {
    CEGUI::Window* bubble = window(BUBBLE);
    TTween* width = TDialogBoxManager::widthTween();
    TTween* height = TDialogBoxManager::heightTween();
    // Besides ownership and visibility, the width tween must have finished. That blocks closing
    // during growth, and also keeps repeated calls from Update from restarting a shrink already
    // under way.
    if (TDialogBoxManager::getDialogBox() != static_cast<DialogBubbleUser*>(this) || !bubble ||
        !bubble->isVisible() || !width || !height || width->GetStatut() != TWEEN_REMOVED)
        return 0;
    const platform::ObjectRef self(this);
    const CEGUI::Sizef pixels = bubble->getPixelSize();
    // Starts from the size really on screen. Only the width tween ends in hideDialogBox; the
    // height tween has the same duration, and one call is enough.
    width->Initialize(self, {}, pixels.d_width, SHRUNK_PX, SHRINK_MS, TWEEN_PROGRESSIVE, 1, 10, 1, 0.0,
                      {"", "placeDialogBox", "hideDialogBox"});
    height->Initialize(self, {}, pixels.d_height, SHRUNK_PX, SHRINK_MS, TWEEN_PROGRESSIVE, 1, 10, 1, 0.0,
                       {"", "placeDialogBox", ""});
    TControl::resetMouseBtn();
    closingAudio.PlayAudioGUI(0);
    return 0;
}

// Does not check ownership itself: Remove tests it before calling, and popoutDialogBox before
// starting the tween that ends here. Resetting isTriggering is what lets the next touch open the
// bubble again.
int TDialogBox::hideDialogBox() {
    CEGUI::Window* bubble = window(BUBBLE);
    if (!bubble || !bubble->isVisible()) return 0;
    bubble->setSize(CEGUI::USize(CEGUI::UDim(0.0f, 0.0f), CEGUI::UDim(0.0f, 0.0f)));
    bubble->hide();
    isTriggering = 0;
    TControl::resetMouseBtn();
    return 0;
}

// A fully transparent icon is queued only in the level editor, where it must remain visible to
// work on. This concerns drawing alone; its body still receives contacts.
void TDialogBox::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (shape && TCS::frustrumCullingPolygon(center, shape, 1)) addToDrawList(DrawPass::Before);
}

void TDialogBox::draw() {
    float angleDeg = 0.0f, x = 0.0f, y = 0.0f;
    interpolateSpacialCoordinates(angleDeg, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    // The box's scaling multiplies the view zoom, so the icon follows both; the transform and
    // opacity have to be set before drawImage.
    platform::setTransform(angleDeg, context.zoomScaleX * scaling.Get(), context.zoomScaleY * scaling.Get());
    const std::shared_ptr<TSkin> icon = dialogBoxSkin.Get();
    if (icon && icon->image) platform::drawImage(*icon->image, x, y, dialogBoxSkin.getCurrentFrame());
}

void TDialogBox::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    for (const TOI* row : std::initializer_list<const TOI*>{
             &layoutStyle, &labelDialogBoxEN, &labelDialogBoxFR, &labelDialogBoxDE, &labelDialogBoxES,
             &horzFormatting, &vertFormatting, &fontSize, &marginSize})
        row->Add(8, 0);
    // The two-part properties stay outside the loops because their Add takes one more argument.
    dialogBoxSize.Add(8, 1, 0);
    dialogBoxPos.Add(8, 1, 0);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&waveHeight, &waveDuration, &openOnTouch, &autoPopupAtStart})
        row->Add(8, 0);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&opacity, &animationSpeed, &imageSkin, &dialogBoxSkin,
                                           &dialogBoxPanelSkin, &dialogBoxPanelAlpha})
        row->Add(3, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                            &angularDamping})
        row->Add(2, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                            &XBuoyancyAtom, &YBuoyancyAtom})
        row->Add(6, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    shift.Add(7, 1, 0);
    openingAudio.Add(5, 0);
    closingAudio.Add(5, 0);
}

// Each call wraps the handler found at that moment and keeps it in `previous`, so calling this
// twice adds a second layer.
void connectDialogBoxHooks() {
    ControlHooks& hooks = controlHooks();
    // Clicks the dialog boxes do not take go to the handling connected before.
    hooks.selectScreenObject = [previous = hooks.selectScreenObject](int x, int y) {
        TB2Object* picked = TLevel::selectScreenObject(x, y, 1);
        if (auto* box = dynamic_cast<TDialogBox*>(picked)) {
            ControlHooks::ClickTarget target;
            target.kind = ControlHooks::ClickTarget::Kind::DialogBox;
            target.openOnTouch = box->openOnTouch.Get();
            // The popup may be called after the click was resolved, when the box could be gone.
            // The weak pointer neither keeps the box alive nor dangles: in that case the call does
            // nothing.
            std::weak_ptr<TB2Object> held = box->weak_from_this();
            target.popup = [held] {
                if (auto alive = std::dynamic_pointer_cast<TDialogBox>(held.lock())) alive->popupDialogBox();
            };
            return target;
        }
        return previous ? previous(x, y) : ControlHooks::ClickTarget{};
    };
}
