// The skin catalogue's panel side: the skin panel of the level editor and the particle panel's
// skin list. Kept apart so that the catalogue itself runs without a GUI.
#include "entities/assets/skin_editor.hpp"

#include "entities/assets/asset_panel_actions.hpp"
#include "entities/assets/asset_panel_hooks.hpp"
#include "entities/assets/asset_panel_widgets.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/skin.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/log.hpp"
#include "shell/core/paths.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/files/image_info.hpp"

#include <CEGUI/CEGUI.h>

using namespace asset_panel;

namespace {

// These names serve both the first lookup and the later `liveCombobox` calls, which take the
// stored pointer together with the name.
const char* const kSkinList = "cmboxSkin";
const char* const kParticleSkinList = "cmboxParticleSkin";
const char* const kRepeatList = "cmboxSkinRepeat";

// Looked up afresh on every call, so no pointer to this list is stored. The cast gives null when
// the window is missing or is not a combo box.
CEGUI::Combobox* repeatList() {
    return dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(kRepeatList));
}

// Bundles what the shared panel helpers need: the catalogue, the list and the two callbacks that
// refill the lists and switch the editing widgets. Handlers test `skins` for null before they call
// this.
PanelList panelList(CEGUI::Combobox* skins) {
    return {*TSkinEditor::GetInstance(), skins, &TSkinEditor::renewSkinList,
            &TSkinEditor::enableSkinInterface};
}

// Judges the name alone, before any file is touched; whether the content is a picture shows only
// when `valideSkinProperties` loads it.
bool pictureExtension(const std::string& url) {
    const std::string extension = lowerExtension(url);
    return extension == "png" || extension == "jpg" || extension == "tga" || extension == "bmp";
}

} // namespace

// The result of `GetInstance` is dropped because the call is made for its effect: the singleton
// exists from here on.
void TSkinEditor::Init() {
    GetInstance();
    logInitAttempt("Skin Editor");
    logInitSuccess("Skin Editor");
}

void TSkinEditor::buildPanel() {
    TSkinEditor* editor = GetInstance();
    if (CEGUI::Window* panel = WindowRegistry::find("skinPanel")) panel->hide();
    editor->cmboxSkin = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(kSkinList));
    // Stays null when the particle panel is not built yet; `takeParticleSkinList` then takes the
    // list later.
    editor->cmboxParticleSkin = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(kParticleSkinList));

    using CEGUI::Event;
    // The handlers are static functions, so no object is bound to the subscriptions; each handler
    // fetches the singleton itself.
    subscribeWindowEvent(kSkinList, CEGUI::Combobox::EventListSelectionAccepted,
                         Event::Subscriber(&TSkinEditor::showSkinProperties));
    subscribeWindowEvent("btnChangeSkin", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TSkinEditor::valideSkinProperties));
    subscribeWindowEvent("btnBrowseSkin", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TSkinEditor::browseSkinFiles));
    subscribeWindowEvent("skinPanel", CEGUI::FrameWindow::EventRollupToggled,
                         Event::Subscriber(&TSkinEditor::rollUpSkinPane));
    subscribeWindowEvent("editBoxSkinURL", CEGUI::Editbox::EventTextAccepted,
                         Event::Subscriber(&TSkinEditor::setupImageInfo));
    subscribeWindowEvent("btnSkinAdd", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TSkinEditor::addSkin));
    subscribeWindowEvent("btnSkinRemove", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TSkinEditor::removeSkin));

    // No skin is selected yet, so there is nothing the editing widgets could apply to.
    enableSkinInterface(0);
    setWrapTypeCmbox();
    interfaceTranslationHooks().setWrapTypeCmbox = [] { setWrapTypeCmbox(); };
}

void TSkinEditor::takeParticleSkinList() {
    TSkinEditor* editor = GetInstance();
    editor->cmboxParticleSkin = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(kParticleSkinList));
    if (!editor->cmboxParticleSkin) return;
    // Has to stand before the fill: handlers that the fill sets off find `fillingWidgets` set and
    // return at once.
    Filling filling(editor->fillingWidgets);
    editor->populateCmbox(editor->cmboxParticleSkin, "", 1);
}

void TSkinEditor::setWrapTypeCmbox() {
    CEGUI::Combobox* box = repeatList();
    if (!box) return;
    Filling filling(GetInstance()->fillingWidgets);
    box->resetList();
    // The position in this array becomes the item id and so the wrap mode stored in a skin.
    // Picking "textureHWrapOnly" gives id 2, `valideSkinProperties` stores 2 in `repeatSkin`, and
    // `updateWidgets` selects id 2 again. Reordering the keys would change the meaning of levels
    // already saved.
    const char* const keys[] = {"textureClamp", "textureWrap", "textureHWrapOnly", "textureVWrapOnly"};
    for (unsigned int id = 0; id < 4; ++id)
        box->addItem(createListItem(GetLocaleText(keys[id], ""), id, nullptr, 0, 0));
    selectItemById(box, 0);
}

// "cmboxSkin" and "btnSkinAdd" are left out on purpose: with a built-in selected, the user must
// still be able to choose another skin or make a level copy. The remove button is in the group, so
// it is disabled for built-ins.
void TSkinEditor::enableSkinInterface(int on) {
    enable({"editBoxSkinURL", "spnSkinWidth", "spnSkinHeight", "spnSkinFrames", "btnBrowseSkin",
            "btnChangeSkin", "chkFilterSkin", kRepeatList, "editboxSkinName", "btnSkinRemove"},
           on != 0);
}

void TSkinEditor::renewSkinList(std::string_view nameToSelect) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    // Without the skin panel's list neither list is refilled, even if the particle panel's list
    // exists.
    if (!skins) return;
    // The name may be a view of the list's own text, which the refill changes.
    const std::string name(nameToSelect);
    Filling filling(editor->fillingWidgets);
    // The particle list is optional; the skin list below is refilled with or without it.
    if (CEGUI::Combobox* particleSkins = liveCombobox(editor->cmboxParticleSkin, kParticleSkinList))
        editor->populateCmbox(particleSkins, name, 1);
    editor->populateCmbox(skins, name, 1);
}

void TSkinEditor::renewSkinComboBox() {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    if (!skins) return;
    renewSkinList(fromCeguiString(skins->getText()));
}

// Works in two steps: first every field is blanked, then the skin's values are filled in. Nothing
// of the skin shown before can remain when `object` is null or its skin has no picture.
void TSkinEditor::updateWidgets(void* object) {
    CEGUI::Combobox* skins = liveCombobox(cmboxSkin, kSkinList);
    if (!skins) return;
    Filling filling(fillingWidgets);
    setText("editBoxSkinURL", "");
    setText("editboxSkinName", "");
    setSpinnerValue("spnSkinWidth", 0);
    setSpinnerValue("spnSkinHeight", 0);
    setSpinnerValue("spnSkinFrames", 0);
    setChecked("chkFilterSkin", false);
    selectItemById(repeatList(), 0);

    // The catalogue only ever lists skins, and the combo-box items resolve to listed objects.
    const TSkin* skin = static_cast<const TSkin*>(object);
    // Null ends here, so the widgets are blank but keep their enabled or disabled state.
    if (!skin) return;
    if (skin->image) {
        skins->setText(toCeguiString(skin->name));
        setText("editboxSkinName", skin->name);
        setText("editBoxSkinURL", skin->URL);
        // Size and frame count are taken from the loaded picture, not from the skin's own `width`,
        // `Height` and `frames`.
        setSpinnerValue("spnSkinWidth", skin->image->width());
        setSpinnerValue("spnSkinHeight", skin->image->height());
        setSpinnerValue("spnSkinFrames", skin->image->frameCount());
        // Mirrors `valideSkinProperties`, which stores 3 for a ticked box and 1 otherwise. Any
        // other value, such as -1, shows as unticked and becomes 1 when the panel is applied.
        setChecked("chkFilterSkin", skin->filter == 3);
        // The wrap mode comes from a file: a mode no item has selects nothing.
        selectItemById(repeatList(), static_cast<unsigned int>(skin->repeatSkin));
    }
    // Runs for a skin without a picture too, so a level skin in that state can still be given one
    // or be removed.
    enableSkinInterface(skin->doNotSave == 0 ? 1 : 0);
}

bool TSkinEditor::showSkinProperties(const CEGUI::EventArgs&) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    // A selection event raised while the panel fills its own widgets must not start another round
    // of filling.
    if (editor->fillingWidgets || !skins) return false;
    return showSelected(panelList(skins));
}

// All input is checked before the picture is loaded, and the skin's fields are written only after
// both the load and the renaming succeeded. An early return therefore leaves the skin's fields as
// they were.
bool TSkinEditor::valideSkinProperties(const CEGUI::EventArgs&) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    if (editor->fillingWidgets || !skins) return false;
    // The shared pointer keeps the skin alive through the refill and the hook at the end.
    std::shared_ptr<TSkin> skin = selectedAsset<TSkin>(panelList(skins));
    // Built-in skins are never changed in the panel (their widgets are disabled).
    if (!skin || skin->doNotSave != 0) return false;
    const std::string name = stripAccents(text("editboxSkinName"), 0);
    if (name.empty()) return false;

    const std::string url = text("editBoxSkinURL");
    const int width = spinnerValue("spnSkinWidth");
    const int height = spinnerValue("spnSkinHeight");
    const int frames = spinnerValue("spnSkinFrames");
    if (!pictureExtension(url) || width <= 0 || height <= 0 || frames <= 0) return false;
    const int flags = checked("chkFilterSkin") ? 3 : 1;
    // A typed path obeys the rule of the skins file: inside the program folder, an existing file.
    const auto path = catalogueUrlPath(url, catalogueLevelName());
    if (!path) return false;

    // Loads into a local pointer, so the skin keeps its old picture if this fails.
    std::shared_ptr<platform::Image> image = platform::loadAnimImage(*path, width, height, 0, frames, flags);
    // The order of the two tests matters: when no picture was loaded, the catalogue entry is not
    // renamed.
    if (!image || editor->setNameFromObject(skin.get(), name) == 0) {
        logMessage(GetLocaleText("assertInvalidSkin", ""), 0);
        return false;
    }
    const int repeat = static_cast<int>(selectedItemId(repeatList(), 0));
    // The image keeps the wrap mode, so textures made again later wrap the same way.
    setTextureRepeat(image.get(), repeat);
    // The existing object is changed in place, so the catalogue entry and other holders of this
    // skin see the new values without being pointed to a new object.
    skin->name = name;
    // The local `image` is empty after the move, which is why the wrap mode is set before it.
    skin->image = std::move(image);
    skin->URL = url;
    skin->fullPath = *path;
    skin->width = width;
    skin->Height = height;
    skin->frames = frames;
    skin->filter = flags;
    skin->repeatSkin = repeat;
    skin->doNotSave = 0;
    // The entry already bears the new name, so the refilled lists can select it.
    renewSkinList(name);
    // The hook is optional. It comes last so that whatever it rebuilds reads the new picture and
    // sizes.
    if (assetPanelHooks().resetSkin) assetPanelHooks().resetSkin(skin.get());
    return true;
}

bool TSkinEditor::browseSkinFiles(const CEGUI::EventArgs&) {
    if (GetInstance()->fillingWidgets || !assetPanelHooks().localRequest) return false;
    // The requester also offers all files, so a choice made here can still be turned down by the
    // extension test in `valideSkinProperties`.
    assetPanelHooks().localRequest(GetLocaleText("skinRequesterLabel", ""),
                                   "./" + mapsDir + catalogueLevelName(),
                                   "Image Files (png, jpg, tga, bmp):png,jpg,tga,bmp;All Files (.*):.*",
                                   WindowRegistry::find("editBoxSkinURL"));
    return true;
}

bool TSkinEditor::setupImageInfo(const CEGUI::EventArgs&) {
    TSkinEditor* editor = GetInstance();
    if (editor->fillingWidgets) return false;
    const std::string url = text("editBoxSkinURL");
    // Only files of the level folder are measured; an embedded name is left alone.
    if (url.empty() || isEmbeddedUrl(url)) return false;
    const auto path = catalogueUrlPath(url, catalogueLevelName());
    if (!path) return false;
    // The size comes from the file's header; the picture is not decoded.
    const auto size = getImageInfo(*path, "");
    // An unreadable size leaves both spinners at their previous values.
    if (!size) return false;
    Filling filling(editor->fillingWidgets);
    // The frame count is not touched, and the size is that of the whole picture. A 128 by 32 strip
    // of four frames sets 128 and 32; the user then lowers the width to 32 and sets 4 frames.
    setSpinnerValue("spnSkinWidth", size->width);
    setSpinnerValue("spnSkinHeight", size->height);
    return true;
}

bool TSkinEditor::valideSkinName(const CEGUI::EventArgs& args) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    // The text comes from the window that sent the event, not from a fixed edit box. Other kinds
    // of event arguments give null here and are refused below.
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    if (editor->fillingWidgets || !skins || !windowArgs || !windowArgs->window) return false;
    return renameSelected<TSkin>(panelList(skins), fromCeguiString(windowArgs->window->getText()));
}

bool TSkinEditor::addSkin(const CEGUI::EventArgs&) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    if (editor->fillingWidgets || !skins) return false;
    // `copySkin` clears `doNotSave`, so even the copy of a built-in can be edited and is saved
    // with the level.
    return addCopy<TSkin>(panelList(skins), &TSkinEditor::copySkin);
}

bool TSkinEditor::removeSkin(const CEGUI::EventArgs&) {
    TSkinEditor* editor = GetInstance();
    CEGUI::Combobox* skins = liveCombobox(editor->cmboxSkin, kSkinList);
    if (editor->fillingWidgets || !skins) return false;
    return removeNamed<TSkin>(panelList(skins));
}

// Does not look at `fillingWidgets`, since rolling the panel up changes how the list is clipped
// and no skin.
bool TSkinEditor::rollUpSkinPane(const CEGUI::EventArgs&) {
    return rollUpList(liveCombobox(GetInstance()->cmboxSkin, kSkinList), "skinPanel");
}
