/*
 * Starts one CEGUI system for the whole test process and gives the tests small functions to make,
 * fill and destroy windows in it. A global gtest environment sets up the system, its skins and an
 * empty root window before the first test and takes them down after the last. The window functions
 * reach that state through CEGUI's singletons, so they work only between those two points. Windows
 * outlive a test unless it clears them.
 */
#include "gui_environment.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_image_codec.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/validated_editbox.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/i18n/localisation.hpp"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

const std::string kCeguiData = "/usr/share/cegui-0.8.7/";

// The game's widget types, mapped onto TaharezLook as the game's own skin file maps them.
struct Mapping {
    // The four strings go to addFalagardWindowMapping in this order: the name a window is created
    // by, the window class behind it, the look that draws it and the window renderer.
    const char* type;
    const char* target;
    const char* look;
    const char* renderer;
};
const Mapping kAquaLook[] = {
    {"AquaLook/Button", "CEGUI/PushButton", "TaharezLook/Button", "Core/Button"},
    {"AquaLook/Checkbox", "CEGUI/ToggleButton", "TaharezLook/Checkbox", "Core/ToggleButton"},
    {"AquaLook/Editbox", "CEGUI/Editbox", "TaharezLook/Editbox", "Core/Editbox"},
    {"AquaLook/StaticText", "DefaultWindow", "TaharezLook/StaticText", "Core/StaticText"},
    {"AquaLook/StaticImage", "DefaultWindow", "TaharezLook/StaticImage", "Core/StaticImage"},
    {"AquaLook/FrameWindow", "CEGUI/FrameWindow", "TaharezLook/FrameWindow", "Core/FrameWindow"},
    {"AquaLook/Combobox", "CEGUI/Combobox", "TaharezLook/Combobox", "Core/Default"},
    {"AquaLook/MultiColumnList", "CEGUI/MultiColumnList", "TaharezLook/MultiColumnList", "Core/MultiColumnList"},
    {"AquaLook/RadioButton", "CEGUI/RadioButton", "TaharezLook/RadioButton", "Core/ToggleButton"},
    {"AquaLook/Listbox", "CEGUI/Listbox", "TaharezLook/Listbox", "Core/Listbox"},
    {"AquaLook/Spinner", "CEGUI/Spinner", "TaharezLook/Spinner", "Core/Default"},
    {"AquaLook/Slider", "CEGUI/Slider", "AquaLook/Slider", "Core/Slider"},
    {"AquaLook/SliderThumb", "CEGUI/Thumb", "AquaLook/SliderThumb", "Core/Button"},
    // The particle panel's tab control and its scrolled pages.
    {"AquaLook/TabControl", "CEGUI/TabControl", "TaharezLook/TabControl", "Core/TabControl"},
    {"AquaLook/ScrollablePane", "CEGUI/ScrollablePane", "TaharezLook/ScrollablePane", "Core/ScrollablePane"},
    {"AquaLook/MultiLineEditbox", "CEGUI/MultiLineEditbox", "TaharezLook/MultiLineEditbox", "Core/MultiLineEditbox"},
};

std::string logPath;
// CEGUI allocates this object, so it goes back through NullRenderer::destroy() and not through
// delete.
CEGUI::NullRenderer* renderer = nullptr;
// The game's own image codec, as the game gives it to CEGUI.
std::unique_ptr<GuiImageCodec> imageCodec;

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a log:
        // process 4242 writes kelvoran-gui-test-4242.log.
        logPath = (std::filesystem::temp_directory_path() / ("kelvoran-gui-test-" + std::to_string(getpid()) + ".log"))
                      .string();
        openLog(logPath);
        // This has to come before System::create(), which is passed a null parser and so makes one
        // by this default name.
        CEGUI::System::setDefaultXMLParserName("LibXMLParser");
        renderer = &CEGUI::NullRenderer::create();
        imageCodec = std::make_unique<GuiImageCodec>();
        // The system keeps a plain pointer to the codec, so imageCodec must outlive it. The null
        // resource provider makes CEGUI create its own DefaultResourceProvider, which the
        // static_cast below relies on.
        CEGUI::System::create(*renderer, nullptr, nullptr, imageCodec.get(), nullptr, "",
                              toCeguiString(logPath));

        // As the game does: every edit box carries a matcher for its validation string.
        ValidatedEditbox::registerWindowType();

        auto* resources = static_cast<CEGUI::DefaultResourceProvider*>(
            CEGUI::System::getSingleton().getResourceProvider());
        resources->setResourceGroupDirectory("schemes", kCeguiData + "schemes/");
        resources->setResourceGroupDirectory("imagesets", kCeguiData + "imagesets/");
        resources->setResourceGroupDirectory("fonts", kCeguiData + "fonts/");
        resources->setResourceGroupDirectory("looknfeels", kCeguiData + "looknfeel/");
        // The default groups serve files that are loaded without naming a group, such as
        // TaharezLook.scheme below, so they must be set first.
        CEGUI::ImageManager::setImagesetDefaultResourceGroup("imagesets");
        CEGUI::Font::setDefaultResourceGroup("fonts");
        CEGUI::Scheme::setDefaultResourceGroup("schemes");
        CEGUI::WidgetLookManager::setDefaultResourceGroup("looknfeels");
        CEGUI::SchemeManager::getSingleton().createFromFile("TaharezLook.scheme");
        // The game's own looks on top of TaharezLook, as its scheme loads them.
        resources->setResourceGroupDirectory("gamelooks", std::string(KELVORAN_SOURCE_DIR) + "/data/looknfeel/");
        CEGUI::SchemeManager::getSingleton().createFromString(
            "<GUIScheme version=\"5\" name=\"GameLooks\">"
            "<LookNFeel filename=\"AquaLook.looknfeel\" resourceGroup=\"gamelooks\"/></GUIScheme>");

        auto& factories = CEGUI::WindowFactoryManager::getSingleton();
        // A type that already has a mapping keeps it.
        for (const Mapping& m : kAquaLook)
            if (!factories.isFalagardMappedType(m.type))
                factories.addFalagardWindowMapping(m.type, m.target, m.look, m.renderer);

        CEGUI::Window* root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "testRoot");
        CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);
    }

    // The order matters: the system goes before the renderer and the codec it points to, and the
    // log is closed before its file is removed.
    void TearDown() override {
        WindowRegistry::clear();
        CEGUI::System::destroy();
        CEGUI::NullRenderer::destroy(*renderer);
        renderer = nullptr;
        imageCodec.reset();
        closeLog();
        std::filesystem::remove(logPath);
    }
};

// Initialising this variable registers the environment before main() runs the tests; gtest then
// owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

CEGUI::Window& guiRoot() { return *CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow(); }

// A failed creation is recorded with EXPECT_NE, which does not end the test, so the caller can
// still receive null.
CEGUI::Window* addTestWindow(const std::string& type, const std::string& name, CEGUI::Window* parent) {
    CEGUI::Window* window = WindowRegistry::createWindow(type, name);
    EXPECT_NE(window, nullptr) << type << " " << name;
    if (window) (parent ? parent : &guiRoot())->addChild(window);
    return window;
}

void typeInto(CEGUI::Window& editbox, const std::string& text) {
    editbox.show();
    editbox.activate();
    if (auto* edit = dynamic_cast<CEGUI::Editbox*>(&editbox)) edit->setCaretIndex(edit->getText().length());
    for (const char c : text)
        CEGUI::System::getSingleton().getDefaultGUIContext().injectChar(static_cast<CEGUI::utf32>(c));
}

void clearTestWindows() {
    CEGUI::Window& root = guiRoot();
    while (root.getChildCount() > 0) CEGUI::WindowManager::getSingleton().destroyWindow(root.getChildAtIdx(0));
    // destroyWindow() only moves a window to the dead pool; this frees the pooled windows now,
    // before the next test starts.
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    WindowRegistry::clear();
}

const std::string& guiTestLogFile() { return logPath; }

// The layouts folder is set twice, once as a CEGUI resource group and once in the game's own
// layoutsFolder. Nothing restores these settings, so they hold for later tests too.
void useGameLayoutsAndLanguage() {
    const std::string layouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";
    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    provider->setResourceGroupDirectory("layouts", toCeguiString(layouts));
    layoutsFolder = layouts;
    initLocaleModule();
    LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
    SetCurrentLocale("en");
}
