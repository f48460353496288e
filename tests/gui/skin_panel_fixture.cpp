/*
 * Drives one editor panel by window name, the way a user would, and collects the warnings it
 * reports. loadPanel has to run before the other helpers, since they look windows up in the
 * registry it fills. Lookups go through window(), which records a test failure and returns null
 * for a missing name; the readers then give an empty or false result, so the test can go on.
 * TearDown takes back the hooks and windows in turn.
 */
#include "skin_panel_fixture.hpp"

#include "gui_environment.hpp"

#include "entities/assets/asset_panel_hooks.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"

#include <gtest/gtest.h>

namespace asset_panel_test {

void PanelTest::loadPanel(const std::string& layout, void (*init)()) {
    useGameLayoutsAndLanguage();
    ErrorReportHooks report;
    report.showWarning = [this](const std::string& message) { errors.push_back(message); };
    // Installed before the layout is loaded, so warnings from loading and from `init` are
    // collected too. The hook captures this fixture, so TearDown has to clear it before the
    // fixture is destroyed.
    setErrorReportHooks(std::move(report));

    CEGUI::Window* root = loadManagerLayout(layout, "panel test");
    // On failure this leaves loadPanel without running `init`, but the calling test continues.
    ASSERT_NE(root, nullptr) << layout;
    guiRoot().addChild(root);
    init();
}

void PanelTest::TearDown() {
    assetPanelHooks() = {};
    interfaceTranslationHooks().setWrapTypeCmbox = {};
    setErrorReportHooks({});
    clearTestWindows();
    CatalogueTest::TearDown();
}

CEGUI::Window* PanelTest::window(const std::string& name) const {
    CEGUI::Window* found = WindowRegistry::find(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void PanelTest::fire(const std::string& name, const CEGUI::String& event) const {
    CEGUI::Window* target = window(name);
    if (!target) return;
    CEGUI::WindowEventArgs args(target);
    target->fireEvent(event, args);
}

void PanelTest::type(const std::string& name, const std::string& text) const {
    if (CEGUI::Window* target = window(name)) target->setText(toCeguiString(text));
}

std::string PanelTest::textOf(const std::string& name) const {
    CEGUI::Window* target = window(name);
    return target ? fromCeguiString(target->getText()) : std::string();
}

std::vector<std::string> PanelTest::items(const std::string& name) const {
    std::vector<std::string> out;
    auto* box = dynamic_cast<CEGUI::Combobox*>(window(name));
    // A missing window or one that is not a combo box leaves `box` null, and the list stays empty.
    for (size_t i = 0; box && i < box->getItemCount(); ++i)
        out.push_back(fromCeguiString(box->getListboxItemFromIndex(i)->getText()));
    return out;
}

std::string PanelTest::selected(const std::string& name) const {
    auto* box = dynamic_cast<CEGUI::Combobox*>(window(name));
    const CEGUI::ListboxItem* item = box ? box->getSelectedItem() : nullptr;
    return item ? fromCeguiString(item->getText()) : std::string();
}

void PanelTest::choose(const std::string& name, const std::string& text) const {
    auto* box = dynamic_cast<CEGUI::Combobox*>(window(name));
    ASSERT_NE(box, nullptr) << name;
    CEGUI::ListboxItem* item = box->findItemWithText(toCeguiString(text), nullptr);
    ASSERT_NE(item, nullptr) << text;
    // Drops the earlier choice, so the new item is the single one selected.
    box->clearAllSelections();
    box->setItemSelectState(item, true);
    // The text is set before the event, so a handler that reads it finds the new choice.
    box->setText(item->getText());
    fire(name, CEGUI::Combobox::EventListSelectionAccepted);
}

std::string PanelTest::spinner(const std::string& name) const {
    return textOf(name);
}

void PanelTest::setSpinner(const std::string& name, int value) const {
    // The number goes in as text, so 7 is entered as "7".
    type(name, std::to_string(value));
}

bool PanelTest::isChecked(const std::string& name) const {
    auto* box = dynamic_cast<CEGUI::ToggleButton*>(window(name));
    EXPECT_NE(box, nullptr) << name;
    return box && box->isSelected();
}

bool PanelTest::enabled(const std::string& name) const {
    CEGUI::Window* target = window(name);
    return target && !target->isDisabled();
}

} // namespace asset_panel_test
