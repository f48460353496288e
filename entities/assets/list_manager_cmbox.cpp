// The named list's combo-box side, kept apart so the list itself runs without a GUI.
#include "entities/assets/list_manager.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"

#include <CEGUI/CEGUI.h>

std::string TListManager::addNewObjectFromCmBox(std::shared_ptr<void> object, CEGUI::Combobox* box,
                                                int internal) {
    std::string text = box ? fromCeguiString(box->getText()) : std::string();
    return addNewObjectFromText(std::move(object), text, internal);
}

int TListManager::populateCmbox(CEGUI::Combobox* box, std::string_view nameToSelect, int update) {
    if (!List || !box) return 0;
    ComboFilling filling = comboFilling(nameToSelect);
    box->resetList();
    for (const ComboItem& item : filling.items) {
        CEGUI::ListboxTextItem* listItem =
            createListItem(item.name, static_cast<unsigned int>(item.id), item.obj, 0, item.selected ? 1 : 0);
        if (item.selected && update) updateWidgets(item.obj);
        box->addItem(listItem);
    }
    if (filling.selectFirst) {
        box->setItemSelectState(static_cast<size_t>(0), true);
        if (update && filling.items.front().obj) updateWidgets(filling.items.front().obj);
    }
    return 0;
}

std::shared_ptr<void> TListManager::objectOfItem(const CEGUI::ListboxItem* item) const {
    if (!item) return nullptr;
    const TListObj* entry = findByID(static_cast<int>(item->getID()));
    // The item's own pointer is never followed: its object may be gone with its entry.
    if (!entry || entry->obj.get() != item->getUserData()) return nullptr;
    return entry->obj;
}
