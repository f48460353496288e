#pragma once
// The actions the skin and audio panels share, written once for both catalogues: showing,
// adding, removing and renaming the entry of a panel's list. `Asset` is the catalogued type
// (`TSkin`, `TAudio`), which has a `name` and a `doNotSave` flag.

#include "entities/assets/list_manager.hpp"
#include "shell/core/paths.hpp"
#include "shell/gui/cegui_text.hpp"

#include <CEGUI/widgets/Combobox.h>

#include <memory>
#include <string>
#include <string_view>

namespace asset_panel {

/// One catalogue as its panel sees it.
struct PanelList {
    TListManager& catalogue;                      ///< the catalogue singleton
    CEGUI::Combobox* box;                         ///< the panel's live list window (never null)
    void (*renew)(std::string_view nameToSelect); ///< the catalogue's list refill
    void (*enableInterface)(int on);              ///< enables the panel's editing widgets
};

/// The asset of the list's selected item, resolved by item id and object (`objectOfItem`).
template <class Asset> std::shared_ptr<Asset> selectedAsset(const PanelList& list) {
    return std::static_pointer_cast<Asset>(list.catalogue.objectOfItem(list.box->getSelectedItem()));
}

/// Shows the selected asset; disables the editing widgets when the item matches no entry.
inline bool showSelected(const PanelList& list) {
    std::shared_ptr<void> object = list.catalogue.objectOfItem(list.box->getSelectedItem());
    if (!object) {
        list.enableInterface(0);
        return false;
    }
    list.catalogue.updateWidgets(object.get());
    return true;
}

/// Adds `copy` of the asset named by the list's text under "_" + that text and selects it.
template <class Asset> bool addCopy(const PanelList& list, std::shared_ptr<Asset> (*copy)(const Asset&)) {
    auto source = std::static_pointer_cast<Asset>(
        list.catalogue.FindObjectFromName(fromCeguiString(list.box->getText())));
    if (!source) return false;
    std::shared_ptr<Asset> added = copy(*source);
    const std::string name = list.catalogue.addNewObjectFromCmBox(added, list.box, 0);
    if (name.empty()) return false;
    added->name = name;
    list.renew(name);
    return true;
}

/// Removes the level asset named by the list's text and selects the first entry; with no
/// entry left the list shows "Default" and the widgets are cleared. Refuses an empty text, a
/// built-in and an unknown name.
template <class Asset> bool removeNamed(const PanelList& list) {
    const std::string name = fromCeguiString(list.box->getText());
    if (name.empty()) return false;
    auto asset = std::static_pointer_cast<Asset>(list.catalogue.FindObjectFromName(name));
    if (!asset || asset->doNotSave != 0) return false;
    list.catalogue.RemoveFromName(name);
    list.renew("");
    if (list.catalogue.Count() == 0) {
        list.box->setText("Default");
        list.catalogue.updateWidgets(nullptr);
    }
    return true;
}

/// Renames the selected level asset and its entry to the file-safe form of `text` and refills
/// the list. Refuses built-ins and names that come out empty.
template <class Asset> bool renameSelected(const PanelList& list, const std::string& text) {
    std::shared_ptr<Asset> asset = selectedAsset<Asset>(list);
    if (!asset || asset->doNotSave != 0) return false;
    const std::string name = stripAccents(text, 0);
    if (name.empty() || list.catalogue.setNameFromObject(asset.get(), name) == 0) return false;
    asset->name = name;
    list.renew(name);
    return true;
}

} // namespace asset_panel
