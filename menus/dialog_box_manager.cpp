/*
 * Keeps one CEGUI speech bubble and lends it to one dialog box at a time. A function-local state
 * holds the current owner and the two size tweens, and the static methods work on it, so callers
 * need no instance at hand. The constructor makes the tweens and the destructor drops them, while
 * Init builds the hidden bubble with its text and picture. A click on the bubble goes through
 * onBubbleClicked to instantPopOut, which ends the tweens and hands the closing back to the owner.
 */
#include "menus/dialog_box_manager.hpp"

#include "entities/tweens/tween.hpp"
#include "menus/dialog_bubble_user.hpp"
#include "menus/menu.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

#include <initializer_list>
#include <utility>

namespace {
struct BubbleState {
    // A plain pointer that the manager never deletes. It must be replaced or set to null before
    // the dialog box dies, since instantPopOut calls through it.
    DialogBubbleUser* current = nullptr;
    std::shared_ptr<TTween> width, height;
};

BubbleState& state() {
    static BubbleState s;
    return s;
}

using Properties = std::initializer_list<std::pair<const char*, const char*>>;

// Returns null when the registry makes no window. Each property is set in its own try block
// because CEGUI throws for a property the widget lacks: one bad name is logged and the others
// still apply. The window joins its parent after its properties are set.
CEGUI::Window* makeWindow(const char* type, const char* name, CEGUI::Window* parent, Properties properties) {
    CEGUI::Window* window = WindowRegistry::createWindow(type, name);
    if (!window) return nullptr;
    for (const auto& [property, value] : properties) {
        try {
            window->setProperty(property, value);
        } catch (const CEGUI::Exception&) {
            logMessage(std::string("Dialog Box Manager: ") + name + " has no property " + property, 1);
        }
    }
    attachWindow(parent, window);
    return window;
}

// Properties the text and the picture share: centred, unframed, drawn at full opacity over the
// half-transparent bubble, and letting clicks through to it.
constexpr const char* kCentredArea = "{{0.5,0},{0.5,0},{0.5,0},{0.5,0}}";
} // namespace

TDialogBoxManager::TDialogBoxManager() {
    state().width = TTween::New();
    state().height = TTween::New();
}

TDialogBoxManager::~TDialogBoxManager() {
    // The tweens are ended before the state is cleared, because clearing only drops this manager's
    // shared pointers and another holder could keep a tween alive.
    for (auto* tween : {state().width.get(), state().height.get()})
        if (tween) tween->Remove();
    state() = BubbleState{};
}

TDialogBoxManager* TDialogBoxManager::Create() { return GetInstance() ? GetInstance() : new TDialogBoxManager(); }

void TDialogBoxManager::Init() {
    logInitAttempt("Dialog Box Manager");
    if (guiRunning()) {
        CEGUI::Window* bubble = makeWindow("AquaLook/StaticImage", "dialogBoxWnd", TMenu::sheet(),
                                           {{"AlwaysOnTop", "true"},
                                            {"Area", "{{0.5,-191},{0.5,-143},{0.5,191},{0.5,143}}"},
                                            {"FrameEnabled", "false"},
                                            {"BackgroundEnabled", "false"},
                                            {"MaxSize", "{{1,0},{1,0}}"}});
        if (bubble) {
            bubble->setAlpha(0.75f);
            bubble->hide();
            makeWindow("AquaLook/StaticText", "labelDialogBox", bubble,
                       {{"Font", "BlueHighway-13"},
                        {"TextColours", "tl:FF000000 tr:FF000000 bl:FF000000 br:FF000000"},
                        {"FrameEnabled", "false"},
                        {"HorzFormatting", "CentreAligned"},
                        {"MaxSize", "{{1,0},{1,0}}"},
                        {"Area", kCentredArea},
                        {"BackgroundEnabled", "false"},
                        {"InheritsAlpha", "false"},
                        {"MousePassThroughEnabled", "true"}});
            makeWindow("AquaLook/StaticImage", "imageDialogBox", bubble,
                       {{"Image", ""},
                        {"FrameEnabled", "false"},
                        {"MaxSize", "{{1,0},{1,0}}"},
                        {"Area", kCentredArea},
                        {"BackgroundEnabled", "false"},
                        {"InheritsAlpha", "false"},
                        {"MousePassThroughEnabled", "true"}});
            bubble->subscribeEvent(CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&onBubbleClicked));
        }
    }
    logInitSuccess("Dialog Box Manager");
}

DialogBubbleUser* TDialogBoxManager::getDialogBox() { return state().current; }

void TDialogBoxManager::setDialogBox(DialogBubbleUser* box) { state().current = box; }

TTween* TDialogBoxManager::widthTween() { return state().width.get(); }

TTween* TDialogBoxManager::heightTween() { return state().height.get(); }

int TDialogBoxManager::instantPopOut() {
    CEGUI::Window* bubble = WindowRegistry::find("dialogBoxWnd");
    BubbleState& s = state();
    if (!bubble || !bubble->isVisible() || !s.current) return 0;
    // Removing the tweens ends a growth still running.
    if (s.width) s.width->Remove();
    if (s.height) s.height->Remove();
    // The owner is called last because its closing may use the same two tweens, which a later
    // Remove would cut short.
    s.current->popoutDialogBox();
    return 1;
}

// True tells CEGUI that the click was handled; false, when the bubble is hidden or has no owner,
// leaves it unhandled.
bool TDialogBoxManager::onBubbleClicked(const CEGUI::EventArgs&) { return instantPopOut() != 0; }
