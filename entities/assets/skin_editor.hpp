#pragma once
// TSkinEditor: the skin catalogue. Every picture the game draws is a skin found here by name:
// the built-in skins, registered once at start-up from the embedded images, and the skins of
// the current level, read from the level's skins file and written back to it. Built-ins stand
// first, so a level skin that bears a built-in's name is never found by name.
//
// The same singleton will drive the skin panel of the level editor; until that panel exists
// `Init` takes no widgets, so the list refills and `updateWidgets` have nothing to fill.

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

class TSkin;

/// The skin catalogue singleton. Each entry's object is a `TSkin` whose `doNotSave` equals the
/// entry's internal flag. `Create` and `GetInstance` (made on first use, kept for the run)
/// come from the singleton base; the type functions work on that instance.
class TSkinEditor : public TListManager, public TSingleton<TSkinEditor> {
  public:
    /// Start-up set-up, once, after the level editor's window exists: logs "Attempting Skin
    /// Editor  Initialization", hides the panel "skinPanel" when it exists and logs the success
    /// line (advancing the loading bar).
    static void Init();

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

    /// Shows a skin in the skin panel; nothing while the panel's list is not known.
    void updateWidgets(void* object) override;

  private:
    friend class TSingleton<TSkinEditor>;
    TSkinEditor();

    CEGUI::Combobox* cmboxSkin = nullptr;         ///< the skin panel's list, once taken
    CEGUI::Combobox* cmboxParticleSkin = nullptr; ///< the particle panel's skin list, once taken
};
