#pragma once
// The GUI side of the particle panel's tables, shared by both halves: filling widgets from a
// preset, storing a widget's value into a preset, the combo-box lists, the preset lists' add
// and remove buttons, and the record of the events the panel subscribes.

#include "entities/particles/particle_editor_widgets.hpp"

#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TListManager;

namespace CEGUI {
class Combobox;
class Window;
} // namespace CEGUI

namespace particle_panel {

/// One event the panel subscribes on one of its windows (CEGUI's event name).
struct EventBinding {
    std::string window;
    std::string event;
};
/// Every subscription made by the particle and emitter editors' `Init`, in order.
const std::vector<EventBinding>& eventBindings();
/// Subscribes `handler` to `event` of the window `window` (nothing when it does not exist) and
/// records the binding.
void bind(const std::string& window, const CEGUI::String& event, CEGUI::Event::Subscriber handler);
/// Binds every slider, check box and combo box of `half` to `handler`, and every value label
/// that opens the number entry box to it.
void bindHalf(Half half, const std::function<bool(const CEGUI::EventArgs&)>& handler);

/// The text of a window, "" for none.
std::string windowText(const CEGUI::Window* window);
/// The window that raised a window event, or null.
CEGUI::Window* senderOf(const CEGUI::EventArgs& args);

/// Empties `box` and adds the localised items of `list`, none selected. Nothing for null.
void fillChoiceBox(CEGUI::Combobox* box, ChoiceList list);
/// Selects the item of `box` whose id is `id` and shows its text; with no such item nothing is
/// selected and the text is emptied. False then.
bool selectItemById(CEGUI::Combobox& box, int id);

/// Sets every slider, label, check box and combo box of `half` from `preset`.
void fillHalf(Half half, const void* preset);
/// Stores the value of the widget `sender` of `half` into `preset` (a slider also rewrites its
/// label; a slider still at the position of the preset's value keeps that value exactly).
/// False when the widget is none of the half's sliders, check boxes or combo boxes.
bool storeWidget(Half half, CEGUI::Window& sender, void* preset);
/// A temporary number box "TMP_" + label: sets the label's slider to the typed value (whose
/// own change then stores it) and destroys the box. False for any other window.
bool applyNumberBox(CEGUI::Window& sender);

/// The catalogue object of the item selected in `box`, checked against the catalogue by the
/// item's id (a stale item gives null).
void* selectedPreset(const TListManager& list, const CEGUI::Combobox* box);

/// The add button of a preset list: copies the preset named in `box` (`makeCopy` gets null when
/// there is none), adds the copy under "_" + that name or "Default", names it and refills the
/// list selecting it (`renew`). 1 when added.
int addPresetCopy(TListManager& list, CEGUI::Combobox* box,
                  const std::function<std::shared_ptr<void>(const void* source)>& makeCopy,
                  const std::function<void(void* preset, const std::string& name)>& setName,
                  const std::function<void(std::string_view)>& renew);
/// The remove button: refuses an empty name and a built-in (`builtIn`), removes the first entry
/// of the name shown in `box`, refills the list showing its first entry (`renew`); an emptied
/// list shows "Default" and `showDefault`. 1 when an entry was removed.
int removePreset(TListManager& list, CEGUI::Combobox* box, const std::function<bool(const void*)>& builtIn,
                 const std::function<void(std::string_view)>& renew,
                 const std::function<void()>& showDefault);

/// Wraps the installed particle link so that every emitter run started for an entity is known
/// while its property holds it: `resetAllEmitters` walks them. Called after each install.
void trackPlacedEmitters();

} // namespace particle_panel
