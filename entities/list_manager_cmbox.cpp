// The named list's combo-box side, kept apart so the list itself runs without a GUI.
#include "entities/list_manager.hpp"

#include <CEGUI/CEGUI.h>

namespace {

const char* const selectionBrush = "AquaLook/ListboxSelectionBrush";

CEGUI::String guiText(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// A list item in the catalogue colours: black text, a light blue selection over the look's
// selection brush (when the look is loaded).
CEGUI::ListboxTextItem* makeItem(const TListManager::ComboItem& item) {
    auto* listItem =
        new CEGUI::ListboxTextItem(guiText(item.name), static_cast<CEGUI::uint>(item.id), item.obj);
    if (CEGUI::ImageManager::getSingleton().isDefined(selectionBrush))
        listItem->setSelectionBrushImage(selectionBrush);
    listItem->setTextColours(CEGUI::Colour(0.0f, 0.0f, 0.0f, 1.0f));
    listItem->setSelectionColours(CEGUI::Colour(0.46f, 0.75f, 1.0f, 1.0f));
    listItem->setSelected(item.selected);
    return listItem;
}

} // namespace

std::string TListManager::addNewObjectFromCmBox(std::shared_ptr<void> object, CEGUI::Combobox* box,
                                                int internal) {
    std::string text = box ? std::string(box->getText().c_str()) : std::string();
    return addNewObjectFromText(std::move(object), text, internal);
}

int TListManager::populateCmbox(CEGUI::Combobox* box, std::string_view nameToSelect, int update) {
    if (!List || !box) return 0;
    ComboFilling filling = comboFilling(nameToSelect);
    box->resetList();
    for (const ComboItem& item : filling.items) {
        CEGUI::ListboxTextItem* listItem = makeItem(item);
        if (item.selected && update) updateWidgets(item.obj);
        box->addItem(listItem);
    }
    if (filling.selectFirst) {
        box->setItemSelectState(static_cast<size_t>(0), true);
        if (update && filling.items.front().obj) updateWidgets(filling.items.front().obj);
    }
    return 0;
}
