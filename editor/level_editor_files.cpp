// The level editor's level files: the new-level panel, the save and load forms of the file
// panel, the list of level folders, writing a whole level, the two default files of a new
// level and the editor's level loading.
#include "editor/level_editor.hpp"

#include "entities/assets/catalogue_files.hpp"
#include "entities/entities_file.hpp"
#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/properties/audio_property.hpp"
#include "menus/menu.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/atomic_save.hpp"
#include "platform/stream/files.hpp"
#include "platform/stream/folder_save.hpp"
#include "shell/core/log.hpp"
#include "shell/core/paths.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/files/xml_tools.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/level.hpp"
#include "shell/tiles/map_file.hpp"

#include <CEGUI/CEGUI.h>

#include <array>
#include <functional>

namespace {

/// What the file panel was opened for; the button's text is only its label.
enum class FilePanelMode { None, Save, Load };
// Set once openSaveMapPanel or openLoadMapPanel has its panel, read by confirmMap and put back to
// None there. Cancelling leaves the value as it is; the next opening overwrites it.
FilePanelMode filePanelMode = FilePanelMode::None;

std::string text(const std::string& key) {
    return GetLocaleText(key, "");
}

// Cuts blanks, tabs and line breaks from both ends and keeps those inside. For " My Map \n" first
// is 1 and last is 6, so six characters from index 1 give "My Map".
std::string trimmed(const std::string& value) {
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    // A text of blanks alone ends here as an empty string. Going on with npos as the start would
    // make substr throw.
    if (first == std::string::npos) return {};
    const std::size_t last = value.find_last_not_of(" \t\r\n");
    return value.substr(first, last - first + 1);
}

// A window that does not exist reads as empty text, so the confirm handlers treat it like a box
// left empty.
std::string windowText(const char* name) {
    CEGUI::Window* window = WindowRegistry::find(name);
    return window ? fromCeguiString(window->getText()) : std::string();
}

void setWindowText(const char* name, const std::string& value) {
    if (CEGUI::Window* window = WindowRegistry::find(name)) window->setText(toCeguiString(value));
}

void setWindowVisible(const char* name, bool visible) {
    if (CEGUI::Window* window = WindowRegistry::find(name)) window->setVisible(visible);
}

// The size spinners' value as an integer, a fraction cut off.
int sizeValue(const char* name) {
    return platform::textToInt(windowText(name));
}

// The characters a level name may be typed with; the name checks still keep the folder inside
// the maps folder.
void restrictNameBox(const char* name) {
    // Letters, digits, blanks, quotes, slashes, dots and hyphens pass. The slash is needed for a
    // level inside another level's folder, and as dots are allowed too, ".." can be typed and has
    // to be caught by checkedLevelName.
    setValidationPattern(WindowRegistry::find(name), "[0-9a-zA-Z' '\\/\\.\\-]*");
}

std::string currentLevelName() {
    TLevel* level = TLevel::ExistingInstance();
    return level ? level->currentLevelName : std::string();
}

// Centred on the virtual screen, modal, shown and active.
CEGUI::Window* openPanel(const char* name) {
    CEGUI::Window* panel = WindowRegistry::get(name);
    if (!panel) return nullptr;
    const CEGUI::Sizef size = panel->getPixelSize();
    // The position is a pure pixel offset with no relative part: on a virtual width of 1000 a
    // panel 400 wide lands at x = 500 - 200 = 300. It is worked out at each opening, so a panel
    // dragged away returns to the centre.
    panel->setPosition(CEGUI::UVector2(CEGUI::UDim(0, virtualWidth / 2 - size.d_width / 2),
                                       CEGUI::UDim(0, virtualHeight / 2 - size.d_height / 2)));
    // While the panel is modal, other windows get no input. Every way of closing must therefore go
    // through closePanel, which releases it.
    panel->setModalState(true);
    panel->show();
    panel->activate();
    return panel;
}

void closePanel(const char* name) {
    if (CEGUI::Window* panel = WindowRegistry::find(name)) {
        // The modal state has to go as well as the panel: a hidden window that stayed modal would
        // go on holding back the input of all the others.
        panel->setModalState(false);
        panel->hide();
    }
}

bool closeNewMapPanel(const CEGUI::EventArgs&) {
    closePanel("newMapPanel");
    return true;
}

// Serves the cancel button and the frame's close button alike. Returning true tells CEGUI that the
// event has been handled.
bool closeFileMapPanel(const CEGUI::EventArgs&) {
    closePanel("fileMapPanel");
    return true;
}

// The folder of a checked level name with its missing parents; a failure is reported and the
// writing goes on (its writes then fail and say so).
void makeLevelFolder(const std::string& folder) {
    if (platform::isFolder(folder)) return;
    if (!platform::createFolder(folder, true))
        logMessage(text("assertDirectoryCreation") + "\n" + folder + "/", 0);
}

// The position in this array is the index writeLevelFile switches on, so the two must change
// together. replacedBySave reads the same names to decide which old files stay behind.
constexpr std::array<const char*, 8> kLevelFiles = {"background.xml", "mainground.xml", "foreground.xml",
                                                    "skins.xml",      "audio.xml",      "particles.xml",
                                                    "entities.xml",   "settings.xml"};

// The settings of the running level: the menu's parameters when they were read from its
// settings file, otherwise its own file as it is (a level opened without the menu reading its
// settings, such as the title level, keeps them).
int writeLevelSettings(const std::string& path) {
    TLevel* level = TLevel::ExistingInstance();
    // Empty when no level is running or its name gives no folder; the menu's parameters are then
    // the only settings there are to write.
    const std::optional<std::string> folder =
        level ? TLevel::levelFolder(level->currentLevelName) : std::nullopt;
    if (!folder || menuLevelParametersSource() == *folder + "/settings.xml")
        return LevelSettingsFile::saveSettings(path);
    const std::string own = *folder + "/settings.xml";
    // A level without a settings file is no failure: 1 is returned, nothing is written, and the
    // saved level has no settings.xml either, because replacedBySave keeps an old one from being
    // carried over.
    if (!platform::isFile(own)) return 1;
    return platform::copyFile(own, path) ? 1 : 0;
}

// Writes level file `index` of the running level to `path`; 1 on success.
int writeLevelFile(std::size_t index, const std::string& path) {
    TLevel* level = TLevel::ExistingInstance();
    // Shared by the three tile layers. A layer lacking its tile set or its cells returns 0, which
    // makes saveMap give up the whole save instead of writing a level with a layer missing.
    const auto layer = [&](const std::shared_ptr<TTileSet>& tiles, const std::shared_ptr<TLayer>& cells) {
        if (!tiles || !cells) {
            logMessage("No tile layer to save in " + path, 1);
            return 0;
        }
        return MapFile::saveMap(*tiles, *cells, path);
    };
    // The cases follow the order of kLevelFiles: 0 to 2 are the tile layers, 3 to 6 the
    // catalogues, particles and entities, and the default takes the last entry, settings.xml.
    switch (index) {
    case 0:
        return level ? layer(level->backgroundTileSet, level->backgroundLayer) : 0;
    case 1:
        return level ? layer(level->mainTileSet, level->mainLayer) : 0;
    case 2:
        return level ? layer(level->foregroundTileSet, level->foregroundLayer) : 0;
    case 3:
        return CatalogueFiles::saveSkin(path);
    case 4:
        return CatalogueFiles::saveAudio(path);
    case 5:
        return TXMLManager::saveParticles(path);
    case 6:
        return EntitiesFile::saveEntities(path);
    default:
        return writeLevelSettings(path);
    }
}

// Whether an entry of the old level folder is left out of the new one: the files this save
// writes (a writer with nothing to keep leaves its file out), and the working copies once the
// level itself is saved.
bool replacedBySave(const std::string& entry, const std::string& prefix) {
    for (const char* file : kLevelFiles) {
        // Earlier versions staged each file under this name.
        if (entry == std::string(".saving_") + prefix + file) return true;
        // With the prefix "_" this leaves out "_entities.xml" but lets "entities.xml" through, so
        // saving a working copy keeps the real level files beside it.
        if (entry == prefix + file) return true;
        // With an empty prefix the real level is being saved, and a working copy such as
        // "_entities.xml" would be older than it, so it is dropped as well.
        if (prefix.empty() && entry == std::string("_") + file) return true;
    }
    return false;
}

} // namespace

// Hands out a reference to one function-local variable, so the caller can both install the
// callback and call it. It is empty until something is assigned, which is why loadLevel tests it
// first.
std::function<void(int full)>& TLevelEditor::loaderTransition() {
    static std::function<void(int)> transition;
    return transition;
}

// Turns typed text into the name used for every path, or returns nothing. Callers rely on an
// accepted name having a level folder: newMap and saveMap dereference levelFolder(*name) without
// testing it again.
std::optional<std::string> TLevelEditor::checkedLevelName(const std::string& typed) {
    std::string name = normalizePath(typed);
    // A lone "/" is kept on purpose. Stripped to nothing it would be turned down silently as an
    // empty name, whereas now it reaches the root check below and is reported.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (name.empty()) return std::nullopt;
    bool climbs = false;
    std::size_t start = 0;
    // Walks the parts between slashes. In "a/../b" they start at 0, 2 and 5, and the one at 2 is
    // "..". After the last part start becomes 7, past the size of 6, which ends the loop. Whole
    // parts are compared, so a name such as "a..b" passes.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) climbs = true;
        start = end + 1;
    }
    // Levels live inside the maps folder: a name must not climb out of it or name a root.
    if (climbs || name.front() == '/' || !TLevel::levelFolder(name)) {
        logMessage(text("levelNameRefused") + "\n" + typed, 0);
        return std::nullopt;
    }
    return name;
}

// The button and the Enter key of a box lead to the same handler, so all checks of the input sit
// in confirmNewMap and confirmMap and not in the widgets.
void TLevelEditor::bindFilePanels() {
    using CEGUI::Event;
    restrictNameBox("editboxNewMapName");
    restrictNameBox("editboxMapName");
    subscribeWindowEvent("btnConfirmNewMap", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&confirmNewMap));
    subscribeWindowEvent("editboxNewMapName", CEGUI::Editbox::EventTextAccepted,
                         Event::Subscriber(&confirmNewMap));
    subscribeWindowEvent("btnCancelNewMap", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&closeNewMapPanel));
    subscribeWindowEvent("newMapPanel", CEGUI::FrameWindow::EventCloseClicked,
                         Event::Subscriber(&closeNewMapPanel));
    subscribeWindowEvent("btnConfirmMap", CEGUI::PushButton::EventClicked, Event::Subscriber(&confirmMap));
    subscribeWindowEvent("editboxMapName", CEGUI::Editbox::EventTextAccepted, Event::Subscriber(&confirmMap));
    // Picking a list entry loads the level at once, without the confirm button; confirmMap takes
    // the name from the combo box's text.
    subscribeWindowEvent("cmboxLoadMap", CEGUI::Combobox::EventListSelectionAccepted,
                         Event::Subscriber(&confirmMap));
    subscribeWindowEvent("btnCancelMap", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&closeFileMapPanel));
    subscribeWindowEvent("fileMapPanel", CEGUI::FrameWindow::EventCloseClicked,
                         Event::Subscriber(&closeFileMapPanel));
}

bool TLevelEditor::openNewMapPanel(const CEGUI::EventArgs&) {
    if (!openPanel("newMapPanel")) return true;
    // Only the name is reset to its default at each opening; the size spinners are left as they
    // stand.
    setWindowText("editboxNewMapName", text("myMap"));
    return true;
}

// The save and load forms share one panel and differ in which widget is visible and in the texts.
// Each form must set all of these itself, since the other may have been shown last.
bool TLevelEditor::openSaveMapPanel(const CEGUI::EventArgs&) {
    CEGUI::Window* panel = openPanel("fileMapPanel");
    if (!panel) return true;
    filePanelMode = FilePanelMode::Save;
    // The running level's name is proposed, so confirming without typing saves over that level.
    setWindowText("editboxMapName", currentLevelName());
    setWindowVisible("editboxMapName", true);
    setWindowText("btnConfirmMap", text("save"));
    setWindowText("labelMapName", text("labelNewMapName"));
    setWindowVisible("cmboxLoadMap", false);
    panel->setText(toCeguiString(text("saveCMap")));
    return true;
}

bool TLevelEditor::openLoadMapPanel(const CEGUI::EventArgs&) {
    CEGUI::Window* panel = openPanel("fileMapPanel");
    if (!panel) return true;
    filePanelMode = FilePanelMode::Load;
    setWindowVisible("editboxMapName", false);
    setWindowText("btnConfirmMap", text("load"));
    setWindowText("labelMapName", text("labelNewMapName"));
    // Null when the window is missing or is no combo box. populateCmboxWithMap accepts null, so
    // the panel still opens.
    auto* combo = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxLoadMap"));
    if (combo) {
        combo->setText(toCeguiString(currentLevelName()));
        combo->show();
    }
    populateCmboxWithMap(combo);
    panel->setText(toCeguiString(text("loadLevelPanel")));
    return true;
}

// Looks two folders deep. With entities.xml in both "World" and "World/Cave" the result is
// "World", "World/Cave". A folder without its own entities.xml is skipped together with everything
// inside it.
std::vector<std::string> TLevelEditor::levelNames() {
    std::vector<std::string> names;
    std::string maps = mapsDir;
    while (!maps.empty() && maps.back() == '/')
        maps.pop_back();
    const auto isLevel = [](const std::string& folder) {
        // entities.xml marks a folder as a level; a folder holding just the working copy
        // "_entities.xml" does not count.
        return platform::isFolder(folder) && platform::isFile(folder + "/entities.xml");
    };
    for (const std::string& entry : platform::listFolder(maps)) {
        const std::string folder = maps + "/" + entry;
        if (!isLevel(folder)) continue;
        names.push_back(entry);
        for (const std::string& sub : platform::listFolder(folder))
            if (isLevel(folder + "/" + sub)) names.push_back(entry + "/" + sub);
    }
    return names;
}

void TLevelEditor::populateCmboxWithMap(CEGUI::Combobox* combo) {
    if (!combo) return;
    combo->resetList();
    // The comparison with the running level is exact, upper and lower case included. Without a
    // level the name is empty and no entry is marked.
    const std::string current = currentLevelName();
    for (const std::string& name : levelNames())
        combo->addItem(createListItem(name, 0, nullptr, 0, name == current ? 1 : 0));
}

bool TLevelEditor::confirmNewMap(const CEGUI::EventArgs&) {
    const std::string name = trimmed(windowText("editboxNewMapName"));
    const int width = sizeValue("spnNewMapTileWidth");
    const int height = sizeValue("spnNewMapTileHeight");
    // An empty name or a size of zero or less does nothing and leaves the panel open for another
    // try.
    if (name.empty() || width <= 0 || height <= 0) return true;
    // A refused name keeps the panel open with the error shown.
    if (!checkedLevelName(name)) return true;
    // The 1 opens the new level as soon as its files are written.
    newMap(name, 1, width, height);
    closePanel("newMapPanel");
    return true;
}

bool TLevelEditor::confirmMap(const CEGUI::EventArgs&) {
    if (filePanelMode == FilePanelMode::Save) {
        const std::string name = trimmed(windowText("editboxMapName"));
        if (name.empty()) return true;
        if (!checkedLevelName(name)) return true;
        // The 0 writes the level's real files and not the copies prefixed with "_".
        saveMap(name, 0);
    } else if (filePanelMode == FilePanelMode::Load) {
        const std::string name = trimmed(windowText("cmboxLoadMap"));
        if (name.empty()) return true;
        if (!checkedLevelName(name)) return true;
        loadLevel(name, 0);
    }
    // Reached once the action has run, or when there was none to run. The early returns above skip
    // it, so a panel that stays open keeps its mode.
    filePanelMode = FilePanelMode::None;
    closePanel("fileMapPanel");
    return true;
}

// All checks come before the first access to the disk. The files then go straight into the level's
// folder, without the staging folder that saveMap uses.
bool TLevelEditor::newMap(const std::string& typed, int load, int width, int height) {
    if (trimmed(typed).empty() || width <= 0 || height <= 0) return false;
    const std::optional<std::string> name = checkedLevelName(typed);
    if (!name) return false;
    const std::string folder = *TLevel::levelFolder(*name);
    makeLevelFolder(folder);
    bool written = true;
    // Once written is false the && skips the remaining writers, so one failure gives one report.
    // All three layers get the same width and height.
    for (const char* layer : {"background.xml", "mainground.xml", "foreground.xml"})
        written = written && createDefaultTileMap(folder + "/" + layer, width, height);
    written = written && createDefaultEntities(folder + "/entities.xml");
    if (!written) return false;
    // A settings file left by an earlier level of this name would otherwise be taken for the new
    // level's. It goes before the level is loaded, and the menu gets default parameters.
    if (platform::isFile(folder + "/settings.xml")) platform::deleteFile(folder + "/settings.xml");
    TMenu::showLevelParameters(LevelParameters{});
    if (load == 1) loadLevel(*name, 0);
    return true;
}

bool TLevelEditor::saveMap(const std::string& typed, int workingCopy) {
    const std::optional<std::string> name = checkedLevelName(typed);
    if (!name) return false;
    // A working copy lives in the level's own folder, its files told apart by the leading "_":
    // "_entities.xml" beside "entities.xml".
    const std::string prefix = workingCopy == 1 ? "_" : "";
    const std::string folder = *TLevel::levelFolder(*name);
    makeLevelFolder(folder);

    // The new level is written whole into a folder beside the old one, which keeps what the
    // save does not write (a thumbnail, levels inside it); the two folders then change places
    // in one step. A write that fails leaves the whole previous level as it was.
    std::string failed;
    // Fills the staging folder for replaceFolderAtomically; returning false calls the exchange
    // off. The new files are written first, then the old folder's other entries are brought along.
    const auto fill = [&](const std::string& staging) {
        for (std::size_t i = 0; i < kLevelFiles.size(); ++i) {
            // A folder in the way of a level file is kept, not replaced: the save fails.
            if (platform::isFolder(folder + "/" + prefix + kLevelFiles[i]) ||
                writeLevelFile(i, staging + "/" + prefix + kLevelFiles[i]) != 1) {
                // Names the file at its final place, since the staging path would mean nothing to
                // the user.
                failed = folder + "/" + prefix + kLevelFiles[i];
                return false;
            }
        }
        if (platform::isFolder(folder) &&
            !platform::carryFolderEntries(folder, staging, [&](const std::string& entry) {
                // Names used by unfinished saves are left behind too, so that leftovers do not
                // travel from one save to the next.
                return replacedBySave(entry, prefix) || platform::isTemporarySaveName(entry);
            })) {
            failed = folder;
            return false;
        }
        return true;
    };
    std::string reason;
    if (!platform::replaceFolderAtomically(folder, fill, &reason)) {
        // When failed is still empty the writing went well and the exchange itself did not, so the
        // reason from the platform is logged and the folder is named in the report.
        if (failed.empty()) logMessage(reason, 1);
        reportSaveFailure(failed.empty() ? folder : failed);
        return false;
    }
    // The name changes only after success. Until then writeLevelSettings needs the old one: saving
    // level A as B copies the settings from A's folder.
    if (TLevel* level = TLevel::ExistingInstance()) level->currentLevelName = *name;
    return true;
}

void TLevelEditor::loadLevel(const std::string& typed, int workingCopy) {
    const std::optional<std::string> name = checkedLevelName(typed);
    if (!name) return;
    setGuiCursorVisible(false);
    // The selection is dropped before the old level's entities are replaced, so that the editor
    // does not hold on to one of them.
    setSelection(nullptr);
    if (loaderTransition()) loaderTransition()(1);
    T_Audio::stopAllT_Audio(0);
    // The settings are read before the level itself is loaded, and the editor is made active last,
    // on the finished level.
    TMenu::loadLevelSettingsFromName(*name, 1);
    TLevel::Load(*name, workingCopy);
    activeEditor();
}

bool TLevelEditor::createDefaultTileMap(const std::string& path, int width, int height) {
    auto tileSet = std::make_shared<TTileSet>();
    tileSet->Init(kDefaultTileImageName, 32, 32, 0, 768,
                  {{678, 2000, 1, 679, 80,  1, 680, 110, 1, 681, 140, 1,
                    682, 1000, 1, 681, 140, 1, 680, 110, 1, 679, 80,  1}});
    TLayer layer;
    // The empty braces hand over no cells, only the wanted width and height. Since this function
    // writes all three layers of a new level, they start with the same scroll speed and without
    // repetition.
    layer.Init(tileSet, {}, width, height, 0);
    layer.ShiftX = 0;
    layer.ShiftY = 0;
    layer.ScrollSpeedX = 1.0f;
    layer.ScrollSpeedY = 1.0f;
    layer.HorzRepPat = 0;
    layer.VertRepPat = 0;
    layer.Color = LayerColor{};
    if (MapFile::saveMap(*tileSet, layer, path) == 1) return true;
    reportSaveFailure(path);
    return false;
}

bool TLevelEditor::createDefaultEntities(const std::string& path) {
    XmlDoc doc = newXmlDocument("Entities");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // Adds a child and sets its attributes in the order given. libxml2 copies the strings, so the
    // temporary ones made for a call may go afterwards.
    const auto element = [](xmlNode* parent, const char* name,
                            std::initializer_list<std::pair<const char*, std::string>> attributes) {
        xmlNode* node = addXmlChild(parent, name);
        for (const auto& [key, value] : attributes)
            xmlNewProp(node, BAD_CAST key, BAD_CAST value.c_str());
        return node;
    };
    element(root, "Gravity", {{"x", "0.0"}, {"y", "-96.0"}});
    const auto sprite = [&](const char* x, const char* skin, const char* zOrder, const char* speed,
                            const char* shiftY) {
        xmlNode* node =
            element(root, "SuperSprite", {{"x", x}, {"y", "32.0"}, {"width", "0.0"}, {"height", "0.0"}});
        addXmlChild(node, "superspriteskin", skin);
        addXmlChild(node, "group", "0");
        addXmlChild(node, "zOrdering", zOrder);
        addXmlChild(node, "parallax", "1");
        element(node, "speed", {{"x", speed}, {"y", speed}});
        element(node, "shiftUV", {{"x", "0.0"}, {"y", shiftY}});
    };
    // The mountains have the higher zOrdering, 1 against 0, and a speed of 0.35 against 0.2, so
    // the two layers move apart as the view scrolls.
    sprite("64.0", "Parallax Sky Day", "0", "0.2", "-256.0");
    sprite("96.0", "Parallax Mountain Day", "1", "0.35", "256.0");
    xmlNode* ambient = element(root, "AudioEmitter", {{"x", "32.0"}, {"y", "32.0"}});
    element(ambient, "audio", {{"name", "Ambiant Forest"}, {"volume", "0.35"}, {"music", "1"}});
    // Unlike the ambient emitter above, a jingle carries a name of its own, equal to its sound's
    // name, and an event element.
    const auto jingle = [&](const char* y, const char* name) {
        xmlNode* node = element(root, "AudioEmitter", {{"x", "32.0"}, {"y", y}});
        addXmlChild(node, "name", name);
        element(node, "audio", {{"name", name}, {"volume", "0.75"}, {"music", "1"}});
        addXmlChild(node, "event", "1");
    };
    jingle("64.0", "Win Jingle");
    jingle("96.0", "Loose Jingle");
    // Four players in a row, 35 apart: i = 1 gives x = 85, then 120, 155 and 190, all to the left
    // of the ball at 250 and at the same height.
    for (int i = 1; i <= 4; ++i)
        element(root, "Player",
                {{"number", std::to_string(i)}, {"x", std::to_string(35 * i + 50) + ".0"}, {"y", "200.0"}});
    element(root, "GolfBall", {{"x", "250.0"}, {"y", "200.0"}});
    if (writeXmlFile(doc.get(), path)) return true;
    reportSaveFailure(path);
    return false;
}
