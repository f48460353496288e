#pragma once
// Base of the skin and audio panel tests: the catalogue tests' temporary program folder with the
// level folder "maps/Level", the real language file, one panel layout loaded into the GUI (CEGUI
// on its Null renderer) and its editor's Init run on it; hooks and windows undone afterwards.

#include "unit/catalogues/catalogue_fixtures.hpp"

#include <CEGUI/CEGUI.h>

#include <string>
#include <vector>

namespace asset_panel_test {

class PanelTest : public catalogue_test::CatalogueTest {
  protected:
    /// Loads `layout` below the GUI root and runs `init` (the editor's Init).
    void loadPanel(const std::string& layout, void (*init)());
    void TearDown() override;

    /// The registered window `name` (fails the test when missing).
    CEGUI::Window* window(const std::string& name) const;
    /// Fires `event` on the window `name` as the GUI would.
    void fire(const std::string& name, const CEGUI::String& event) const;
    /// Clicks the button `name`.
    void click(const std::string& name) const { fire(name, CEGUI::PushButton::EventClicked); }
    /// Sets the text of the window `name`.
    void type(const std::string& name, const std::string& text) const;
    /// The text of the window `name`.
    std::string textOf(const std::string& name) const;
    /// The item texts of the combo box `name`, in order.
    std::vector<std::string> items(const std::string& name) const;
    /// The text of the selected item of the combo box `name`; "" when none.
    std::string selected(const std::string& name) const;
    /// Selects the item of the combo box `name` whose text is `text` and accepts the choice as
    /// a click in the drop-down list does.
    void choose(const std::string& name, const std::string& text) const;
    /// The text of the number box `name`.
    std::string spinner(const std::string& name) const;
    /// Shows `value` in the number box `name`.
    void setSpinner(const std::string& name, int value) const;
    /// True when the check box `name` is checked.
    bool isChecked(const std::string& name) const;
    /// True when the window `name` is enabled.
    bool enabled(const std::string& name) const;

    /// The error messages reported at level 0 while the test runs.
    std::vector<std::string> errors;
};

} // namespace asset_panel_test
