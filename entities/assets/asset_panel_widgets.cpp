/*
 * Reads and writes panel widgets by looking each window up by name in the window registry at every
 * call, so no window pointer is stored here. The number box helpers go through the text helpers
 * and share their handling of a missing window. The combo box functions take a pointer the caller
 * keeps, which `liveCombobox` can check against the registry first.
 */
#include "entities/assets/asset_panel_widgets.hpp"

#include "platform/reflect/text_convert.hpp"
#include "shell/files/xml_tools.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

namespace asset_panel {

std::string text(const char* name) {
    CEGUI::Window* window = WindowRegistry::find(name);
    return window ? fromCeguiString(window->getText()) : std::string();
}

void setText(const char* name, const std::string& value) {
    if (CEGUI::Window* window = WindowRegistry::find(name)) window->setText(toCeguiString(value));
}

bool checked(const char* name) {
    // The cast gives null both for a missing window and for one of another type, so a single test
    // covers both.
    auto* box = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find(name));
    return box && box->isSelected();
}

void setChecked(const char* name, bool on) {
    if (auto* box = dynamic_cast<CEGUI::ToggleButton*>(WindowRegistry::find(name))) box->setSelected(on);
}

int spinnerValue(const char* name) {
    return platform::textToInt(text(name));
}

void setSpinnerValue(const char* name, int value) {
    setText(name, std::to_string(value));
}

void enable(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (CEGUI::Window* window = WindowRegistry::find(name)) window->setEnabled(on);
}

bool selectItemById(CEGUI::Combobox* box, unsigned int id) {
    if (!box) return false;
    // Earlier selections are dropped first, so a failed search leaves none behind. When two items
    // share the id, the first one wins.
    box->clearAllSelections();
    for (size_t i = 0; i < box->getItemCount(); ++i) {
        CEGUI::ListboxItem* item = box->getListboxItemFromIndex(i);
        if (item->getID() != id) continue;
        box->setItemSelectState(item, true);
        box->setText(item->getText());
        return true;
    }
    box->setText("");
    return false;
}

unsigned int selectedItemId(CEGUI::Combobox* box, unsigned int fallback) {
    const CEGUI::ListboxItem* item = box ? box->getSelectedItem() : nullptr;
    return item ? item->getID() : fallback;
}

CEGUI::Combobox* liveCombobox(CEGUI::Combobox* known, const char* name) {
    // Only the addresses are compared; `known` is not dereferenced, since it may point to a
    // destroyed window.
    if (!known || WindowRegistry::find(name) != known) return nullptr;
    return known;
}

bool rollUpList(CEGUI::Combobox* box, const char* panelName) {
    auto* panel = dynamic_cast<CEGUI::FrameWindow*>(WindowRegistry::find(panelName));
    if (!box || !panel) return false;
    box->setClippedByParent(panel->isRolledup());
    return true;
}

std::string lowerExtension(const std::string& url) {
    const auto dot = url.rfind('.');
    // "a/Beep.OGG" gives "ogg"; a name ending in "." gives an empty text.
    if (dot == std::string::npos) return {};
    return lowerAscii(std::string_view(url).substr(dot + 1));
}

} // namespace asset_panel
