#pragma once
// TSkinEditor: the skin catalogue. Every picture the game draws is a skin found here by name:
// the built-in skins, registered once at start-up from the embedded images, and the skins of
// the current level, read from the level's skins file and written back to it. Built-ins stand
// first, so a level skin that bears a built-in's name is never found by name.
//
// The same singleton drives the skin panel "skinPanel" of the level editor, where a level skin
// is chosen, duplicated, changed or removed; the panel side lives in skin_editor_panel.cpp.
// Without the panel's windows (tests, start-up before the editor) the list refills and
// `updateWidgets` have nothing to fill.

#include "entities/assets/list_manager.hpp"
#include "shell/core/singleton.hpp"

#include <memory>
#include <string>
#include <string_view>

struct _xmlNode;
typedef struct _xmlNode xmlNode;

namespace platform {
class Image;
}
namespace CEGUI {
class EventArgs;
}

class TSkin;

/// The skin catalogue singleton. Each entry's object is a `TSkin` whose `doNotSave` equals the
/// entry's internal flag. `Create` and `GetInstance` (made on first use, kept for the run)
/// come from the singleton base; the type functions work on that instance.
class TSkinEditor : public TListManager, public TSingleton<TSkinEditor> {
  public:
    /// Start-up, once, after the level editor's: logs "Attempting Skin Editor  Initialization"
    /// and the success line (advancing the loading bar). The panel waits for `buildPanel`.
    static void Init();
    /// From the level editor's `buildPanels`, once its window exists: hides "skinPanel", takes
    /// the lists "cmboxSkin" and "cmboxParticleSkin" (when the particle panel exists), binds the
    /// panel's events, disables the editing widgets, fills the wrap-mode list (and lets the
    /// interface translation refill it). Windows that do not exist are skipped.
    static void buildPanel();
    /// When the particle panel has just been built: takes its list "cmboxParticleSkin" and fills
    /// it with the catalogue, nothing selected. Nothing while the list does not exist.
    static void takeParticleSkinList();
    /// Refills "cmboxSkinRepeat" with the localised "textureClamp" (id 0, selected),
    /// "textureWrap" (1), "textureHWrapOnly" (2) and "textureVWrapOnly" (3): the id is the wrap mode.
    static void setWrapTypeCmbox();
    /// Enables (`on` not 0) or disables the skin panel's editing widgets; the list and the add
    /// button stay usable.
    static void enableSkinInterface(int on);

    /// "ListSelectionAccepted" of "cmboxSkin": shows the selected skin, or disables the editing
    /// widgets when the selected item no longer matches a catalogue entry (by item id and object).
    static bool showSkinProperties(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnChangeSkin": loads the picture of the panel's URL (png, jpg, tga or bmp,
    /// inside the program folder) with the panel's frame size, count, filtering and wrap mode,
    /// and on success renames and refills the selected level skin and rebuilds the entities
    /// showing it. Built-in skins, an empty name, a wrong extension, a size or count below 1 and
    /// a missing or refused path change nothing; a picture that does not load is reported with
    /// the localised "assertInvalidSkin" at level 0. True when the skin changed.
    static bool valideSkinProperties(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnBrowseSkin": opens the file requester in the level folder for pictures,
    /// the chosen path going to "editBoxSkinURL".
    static bool browseSkinFiles(const CEGUI::EventArgs& args);
    /// "TextAccepted" of "editBoxSkinURL": when the text names a picture file of the level
    /// folder (inside the program folder, not embedded), sets the width and height spinners to
    /// the picture's size. True when they were set.
    static bool setupImageInfo(const CEGUI::EventArgs& args);
    /// Renames the selected level skin and its entry to the file-safe form of the sender's text
    /// and refills the lists. True when renamed; built-ins and empty names are refused.
    static bool valideSkinName(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnSkinAdd": adds a level copy of the skin named by the list's text under
    /// "_" + that text and selects it. True when added.
    static bool addSkin(const CEGUI::EventArgs& args);
    /// "Clicked" of "btnSkinRemove": removes the level skin named by the list's text and selects
    /// the first entry; refuses (false) an empty text, a built-in or an unknown name.
    static bool removeSkin(const CEGUI::EventArgs& args);
    /// "RollupToggled" of "skinPanel": the list is clipped by the panel while it is rolled up.
    static bool rollUpSkinPane(const CEGUI::EventArgs& args);

    /// Loads the picture at `URL` ("incbin::" + embedded name, or a path relative to the
    /// current level folder, see `catalogueUrlPath`) as `frames` frames of `width` x `height`
    /// pixels from cell 0 with image flags `filter` (-1: the default flags), sets wrap mode
    /// `repeat` when not 0, and appends a skin `name` with internal flag `doNotSave`. Logs
    /// ">> Loading <name> Skin". 1 when the picture loaded (even if an empty name kept it out
    /// of the list), 0 when the path is refused or missing or no picture results.
    static int loadSkin(const std::string& name, const std::string& URL, int width, int height, int frames,
                        int filter, int repeat, int doNotSave);
    /// The skin of the first entry named `name` ignoring case, or null.
    static std::shared_ptr<TSkin> FindSkinFromName(std::string_view name);
    /// The picture of that skin, or null when no such skin exists.
    static std::shared_ptr<platform::Image> FindImageSkinFromName(std::string_view name);

    /// Reads every "skin" element (any case) under the root of a skins file, in order: sets the
    /// loading bar to 20 and advances it by 10 / (element children) after each element child.
    /// Attributes "name", "image", "width", "height", "frames" (all required; the numbers not
    /// 0), "filter" (missing or 0 reads as 1), "repeat" (missing reads as 0). A broken entry is
    /// skipped silently. Ends with `renewSkinComboBox`.
    static void loadSkinFromNode(xmlNode* root);
    /// Adds one "skin" element under `parent` for every level skin (`doNotSave` 0) that has a
    /// picture, in catalogue order: "name", "image" (the URL), "width", "height" and "frames"
    /// of the loaded picture, "filter" when not 1, "repeat" when not 0. 1 when any was added.
    static int SaveAllToXML(xmlNode* parent);

    /// Refills the particle panel's and the skin panel's skin lists, selecting `nameToSelect`
    /// (nothing before the panels' lists are known).
    static void renewSkinList(std::string_view nameToSelect);
    /// `renewSkinList` with the skin list's current text.
    static void renewSkinComboBox();
    /// A level skin sharing `skin`'s name, picture, URL, sizes, flags and wrap mode, with an
    /// empty `fullPath` and `doNotSave` 0.
    static std::shared_ptr<TSkin> copySkin(const TSkin& skin);

    /// Shows a skin (an object of this catalogue, or null to clear) in the skin panel, with the
    /// panel's handlers muted; nothing while the panel's list is not known.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TSkinEditor>;
    TSkinEditor();

    CEGUI::Combobox* cmboxSkin = nullptr;         ///< the skin panel's list, once taken
    CEGUI::Combobox* cmboxParticleSkin = nullptr; ///< the particle panel's skin list, once taken
    bool fillingWidgets = false;                  ///< the panel fills its widgets: handlers do nothing
};
