#pragma once
// Widget access shared by the skin and audio panels: windows found by name in the window
// registry, each call doing nothing (or answering empty) when the window is missing or of
// another kind.

#include <initializer_list>
#include <string>

namespace CEGUI {
class Combobox;
}

namespace asset_panel {

/// Sets a panel's filling flag while it lives (restoring the previous value after). While the
/// panel fills its own widgets the handlers bound to them do nothing, so a filling never stores
/// what the widgets made of the values (clamped, rounded) back into a catalogue entry.
class Filling {
  public:
    explicit Filling(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Filling() { m_flag = m_was; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

  private:
    bool& m_flag;
    bool m_was;
};

/// The text of the window `name`; "" without it.
std::string text(const char* name);
/// Sets the text of the window `name`.
void setText(const char* name, const std::string& value);
/// True when the check box `name` is checked.
bool checked(const char* name);
/// Checks or unchecks the check box `name`.
void setChecked(const char* name, bool on);
/// The number in the number box `name` (an edit box; the GUI library here has no spinner
/// validation), read by the integer text rule; 0 without it.
int spinnerValue(const char* name);
/// Shows `value` in the number box `name`.
void setSpinnerValue(const char* name, int value);
/// Enables or disables every window named.
void enable(std::initializer_list<const char*> names, bool on);
/// Selects the item of `box` whose id is `id` and shows its text; with no such item nothing is
/// selected and the text is emptied. True when an item was selected.
bool selectItemById(CEGUI::Combobox* box, unsigned int id);
/// The id of the selected item of `box`; `fallback` when none is selected.
unsigned int selectedItemId(CEGUI::Combobox* box, unsigned int fallback);
/// The combo box `name` when the registry still holds `known` under that name, else null: a
/// kept pointer to a window destroyed since is never used.
CEGUI::Combobox* liveCombobox(CEGUI::Combobox* known, const char* name);
/// Clips the list `box` by the frame window `panelName` exactly while that panel is rolled up.
/// False without either window.
bool rollUpList(CEGUI::Combobox* box, const char* panelName);
/// The lower-cased text after the last "." of `url`; "" without a ".".
std::string lowerExtension(const std::string& url);

} // namespace asset_panel
