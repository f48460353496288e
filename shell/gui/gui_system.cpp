#include "shell/gui/gui_system.hpp"

// The GUI renderer brings GLEW, which must come before any other OpenGL header.
#include "shell/gui/gui_renderer.hpp"

#include "platform/clock.hpp"
#include "platform/events.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image_font.hpp"
#include "platform/input/gui_input_events.hpp"
#include "platform/input/input.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_image_codec.hpp"
#include "shell/gui/gui_keys.hpp"
#include "shell/gui/mapped_font_files.hpp"
#include "shell/gui/validated_editbox.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {
GuiRenderer* renderer = nullptr;
// Owned here, not by CEGUI: the fonts give their faces back to it while the system goes.
std::unique_ptr<MappedFontFilesProvider> resources;
// Owned here too: plain PNG files are decoded without the image library, others through CEGUI's
// FreeImage codec loaded when one comes.
std::unique_ptr<GuiImageCodec> imageCodec;
int keyboardHook = 0;
int lastWheel = 0;
int lastPulseMs = 0;

// Mouse button events wait for the frame's mouse hand-over, so that the GUI sees the pointer
// where it was pressed.
std::vector<platform::GuiInputEvent> pendingButtons;

CEGUI::GUIContext& context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

CEGUI::MouseButton guiButton(int button) {
    switch (button) {
    case 1: return CEGUI::LeftButton;
    case 2: return CEGUI::RightButton;
    default: return CEGUI::MiddleButton;
    }
}

// A GUI failure during a frame is logged; the game goes on.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const CEGUI::Exception& e) {
        logMessage(std::string("GUI: ") + what + ": " + fromCeguiString(e.getMessage()), 1);
    }
}

void injectEvent(const platform::GuiInputEvent& event) {
    using Kind = platform::GuiInputEvent::Kind;
    switch (event.kind) {
    case Kind::KeyDown:
        if (event.keyCode) context().injectKeyDown(guiScanCode(event.keyCode));
        break;
    case Kind::KeyUp:
        if (event.keyCode) context().injectKeyUp(guiScanCode(event.keyCode));
        break;
    case Kind::Text:
        for (char32_t c : platform::ImageFont::decodeUtf8(event.text)) context().injectChar(c);
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        pendingButtons.push_back(event);
        break;
    }
}

void onInput(const platform::GuiInputEvent& event) {
    if (guiRunning()) guarded("input", [&] { injectEvent(event); });
}

// Runs one step of the skin set-up; a failure is logged and the GUI goes on without it.
void attempt(const std::string& what, const std::function<void()>& step) {
    try {
        step();
    } catch (const CEGUI::Exception& e) {
        logMessage("GUI: cannot set " + what + ": " + fromCeguiString(e.getMessage()), 0);
    }
}

void setResourceGroups() {
    CEGUI::DefaultResourceProvider* provider = resources.get();
    provider->setResourceGroupDirectory("schemes", toCeguiString(schemesFolder));
    provider->setResourceGroupDirectory("imagesets", toCeguiString(imagesetsFolder));
    provider->setResourceGroupDirectory("fonts", toCeguiString(fontsFolder));
    provider->setResourceGroupDirectory("layouts", toCeguiString(layoutsFolder));
    provider->setResourceGroupDirectory("looknfeels", toCeguiString(looknfeelFolder));
    CEGUI::Scheme::setDefaultResourceGroup("schemes");
    CEGUI::ImageManager::setImagesetDefaultResourceGroup("imagesets");
    CEGUI::Font::setDefaultResourceGroup("fonts");
    CEGUI::WindowManager::setDefaultResourceGroup("layouts");
    CEGUI::WidgetLookManager::setDefaultResourceGroup("looknfeels");
}
} // namespace

bool startGui() {
    if (guiRunning()) return true;
    // The GUI's logger stamps each line with the local time. Without TZ the C library reads the
    // zone file again for every line; naming the zone file it would read (the same zone) lets it
    // read it once.
    if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
    try {
        CEGUI::System::setDefaultXMLParserName("LibXMLParser");
        renderer = &GuiRenderer::create();
        resources = std::make_unique<MappedFontFilesProvider>();
        imageCodec = std::make_unique<GuiImageCodec>();
        CEGUI::System::create(*renderer, resources.get(), nullptr, imageCodec.get(), nullptr, "",
                              toCeguiString(logFile));
    } catch (const CEGUI::Exception& e) {
        logMessage("GUI: cannot start: " + fromCeguiString(e.getMessage()), 0);
        if (renderer) GuiRenderer::destroy(*renderer);
        renderer = nullptr;
        resources.reset();
        imageCodec.reset();
        return false;
    }
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(
        CEGUI::Sizef(static_cast<float>(platform::graphicsWidth()), static_cast<float>(platform::graphicsHeight())));
    setResourceGroups();
    if (!keyboardHook) keyboardHook = platform::addGuiInputListener(onInput);

    // Before any window: every edit box the looks make carries a matcher for its validation
    // string (spinners cannot be made without one).
    attempt("the edit box type", [] { ValidatedEditbox::registerWindowType(); });
    attempt("the scheme AquaLookSkin.scheme",
            [] { CEGUI::SchemeManager::getSingleton().createFromFile("AquaLookSkin.scheme"); });
    attempt("the mouse cursor AquaLook/MouseArrow",
            [] { context().getMouseCursor().setDefaultImage("AquaLook/MouseArrow"); });
    attempt("the tooltip type AquaLook/Tooltip", [] {
        // The context makes its tooltip only when the mouse first enters a window: a type that
        // is not known by then would throw there, in the middle of a frame.
        auto& factories = CEGUI::WindowFactoryManager::getSingleton();
        if (!factories.isFactoryPresent("AquaLook/Tooltip") && !factories.isFalagardMappedType("AquaLook/Tooltip"))
            throw CEGUI::UnknownObjectException("the window type AquaLook/Tooltip is not defined");
        context().setDefaultTooltipType("AquaLook/Tooltip");
    });
    attempt("the font BlueHighway-12", [] { context().setDefaultFont("BlueHighway-12"); });
    context().getMouseCursor().hide();

    lastWheel = platform::mouseZ();
    lastPulseMs = platform::millisecs();
    pendingButtons.clear();
    return true;
}

bool guiRunning() { return CEGUI::System::getSingletonPtr() != nullptr; }

namespace {
void injectMouse() {
    CEGUI::GUIContext& gui = context();
    const int wheel = platform::mouseZ();
    const int y = platform::mouseY();
    const int x = platform::mouseX();
    if (wheel != lastWheel) gui.injectMouseWheelChange(static_cast<float>(wheel - lastWheel));
    lastWheel = wheel;
    // Presses first where they happened, then the pointer where it is now.
    std::vector<platform::GuiInputEvent> buttons;
    buttons.swap(pendingButtons);
    for (const auto& b : buttons) {
        gui.injectMousePosition(static_cast<float>(b.x), static_cast<float>(b.y));
        if (b.kind == platform::GuiInputEvent::Kind::MouseDown)
            gui.injectMouseButtonDown(guiButton(b.button));
        else
            gui.injectMouseButtonUp(guiButton(b.button));
    }
    gui.injectMousePosition(static_cast<float>(x), static_cast<float>(y));

    const int now = platform::millisecs();
    const float elapsedSeconds = static_cast<float>(now - lastPulseMs) / 1000.0f;
    lastPulseMs = now;
    if (elapsedSeconds > 0) {
        CEGUI::System::getSingleton().injectTimePulse(elapsedSeconds);
        gui.injectTimePulse(elapsedSeconds);
    }
}
} // namespace

void injectGuiMouse() {
    if (guiRunning()) guarded("mouse", injectMouse);
}

void renderGui() {
    if (!guiRunning()) return;
    guarded("rendering", [] { CEGUI::System::getSingleton().renderAllGUIContexts(); });
    // A pass cut short by a failure still gives back what it saved and the 2D layer's state.
    if (renderer && renderer->rendering()) renderer->endRendering();
}

void setGuiCursorVisible(bool visible) {
    if (!guiRunning()) return;
    if (visible)
        context().getMouseCursor().show();
    else
        context().getMouseCursor().hide();
}

std::string guiCursorImageName() {
    if (!guiRunning()) return {};
    const CEGUI::Image* image = context().getMouseCursor().getImage();
    return image ? fromCeguiString(image->getName()) : std::string();
}

void stopGui() {
    if (keyboardHook) platform::removeEventListener(keyboardHook);
    keyboardHook = 0;
    pendingButtons.clear();
    WindowRegistry::clear();
    if (CEGUI::System::getSingletonPtr()) CEGUI::System::destroy();
    if (renderer) GuiRenderer::destroy(*renderer);
    renderer = nullptr;
    resources.reset();
    imageCodec.reset();
}
