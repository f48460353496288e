/*
 * Carries values between a preset and the panel's widgets, driven by tables of sliders, check
 * boxes and combo boxes whose rows know their widget name, their half and how to get and set their
 * value. Binding connects the widgets to a handler, filling copies the preset into them, and
 * storing copies one changed widget back. Presets travel as untyped pointers so that both halves
 * share the code; the half passed in must therefore fit the type of the preset. Adding and
 * removing presets leaves the type-dependent steps to callbacks and refills the list afterwards.
 */
#include "entities/particles/particle_editor_fill.hpp"

#include "entities/assets/list_manager.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"

#include <CEGUI/CEGUI.h>

namespace particle_panel {
namespace {

// Held inside the function so that the list exists before its first use, whatever the order in
// which static objects are set up.
std::vector<EventBinding>& bindings() {
    static std::vector<EventBinding> list;
    return list;
}

// Gives null both for a missing window and for one of another type, so callers test the result and
// simply skip that widget.
template <class T> T* widget(const std::string& name) {
    return dynamic_cast<T*>(WindowRegistry::find(name));
}

} // namespace

const std::vector<EventBinding>& eventBindings() {
    return bindings();
}

void bind(const std::string& window, const CEGUI::String& event, CEGUI::Event::Subscriber handler) {
    subscribeWindowEvent(window, event, std::move(handler));
    EventBinding binding{window, fromCeguiString(event)};
    // Binding the same pair again subscribes the new handler but adds no second record. The record
    // is also made when the window does not exist.
    for (const EventBinding& known : bindings())
        if (known.window == binding.window && known.event == binding.event) return;
    bindings().push_back(std::move(binding));
}

// A value label gets the number entry handler only when its row asks for it; the typed number
// later returns through the slider, so the label needs no storing handler.
void bindHalf(Half half, const std::function<bool(const CEGUI::EventArgs&)>& handler) {
    for (const ValueSlider& row : valueSliders()) {
        if (row.half != half) continue;
        bind(row.slider, CEGUI::Slider::EventValueChanged, CEGUI::Event::Subscriber(handler));
        if (row.opensEntry)
            bind(row.label, CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&openValueEditBox));
    }
    for (const Toggle& row : toggles())
        if (row.half == half)
            bind(row.name, CEGUI::ToggleButton::EventSelectStateChanged, CEGUI::Event::Subscriber(handler));
    for (const Choice& row : choices())
        if (row.half == half)
            bind(row.name, CEGUI::Combobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(handler));
}

std::string windowText(const CEGUI::Window* window) {
    return window ? fromCeguiString(window->getText()) : std::string();
}

// Event arguments that belong to no window fail the cast and give null, which callers have to
// check.
CEGUI::Window* senderOf(const CEGUI::EventArgs& args) {
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    return windowArgs ? windowArgs->window : nullptr;
}

void fillChoiceBox(CEGUI::Combobox* box, ChoiceList list) {
    if (!box) return;
    box->resetList();
    for (const ChoiceItem& item : choiceItems(list))
        box->addItem(
            createListItem(GetLocaleText(item.key, ""), static_cast<unsigned int>(item.id), nullptr, 0, 0));
}

// The earlier selection is cleared first, so a failed search cannot leave the old item selected.
// Ids are compared unsigned, matching the conversion in fillChoiceBox; with a repeated id the
// first item wins.
bool selectItemById(CEGUI::Combobox& box, int id) {
    box.clearAllSelections();
    for (size_t i = 0; i < box.getItemCount(); ++i) {
        CEGUI::ListboxItem* item = box.getListboxItemFromIndex(i);
        if (item && item->getID() == static_cast<unsigned int>(id)) {
            box.setItemSelectState(item, true);
            box.setText(item->getText());
            return true;
        }
    }
    box.setText("");
    return false;
}

// Setting the widgets raises the same events as a user's change, so the caller must have the
// change handler muted, or half-filled values would be stored back.
void fillHalf(Half half, const void* preset) {
    for (const ValueSlider& row : valueSliders()) {
        if (row.half != half) continue;
        const float value = row.get(preset);
        if (auto* slider = widget<CEGUI::Slider>(row.slider)) {
            // One click moves the slider by one unit of the value: a span of 100 gives a step of
            // 0.01. The test also keeps a zero span from dividing.
            if (row.span > 0.0f) slider->setClickStep(1.0f / row.span);
            slider->setCurrentValue(sliderPosition(row, value));
        }
        if (CEGUI::Window* label = WindowRegistry::find(row.label))
            label->setText(toCeguiString(labelText(row, value)));
    }
    for (const Toggle& row : toggles())
        if (row.half == half)
            if (auto* box = widget<CEGUI::ToggleButton>(row.name)) box->setSelected(row.get(preset) != 0);
    for (const Choice& row : choices())
        if (row.half == half)
            if (auto* box = widget<CEGUI::Combobox>(row.name)) selectItemById(*box, row.get(preset));
}

// Searches the three tables by the sender's name. A row of the other half is passed over, because
// its setter would treat the preset as the wrong type.
bool storeWidget(Half half, CEGUI::Window& sender, void* preset) {
    const std::string name = fromCeguiString(sender.getName());
    if (const ValueSlider* row = findSlider(name); row && row->half == half) {
        auto* slider = dynamic_cast<CEGUI::Slider*>(&sender);
        if (!slider) return false;
        // A slider still where the preset's value puts it keeps that value: a value between
        // the slider's steps (a built-in's -22.5 on a whole-number slider) is not rounded away.
        const float position = slider->getCurrentValue();
        // The exact comparison works because fillHalf placed the slider with this same
        // calculation; after a real move the positions differ and the value is computed from the
        // slider.
        const float value = position == sliderPosition(*row, row->get(preset))
                                ? row->get(preset)
                                : valueFromSlider(*row, position);
        row->set(preset, value);
        if (CEGUI::Window* label = WindowRegistry::find(row->label))
            label->setText(toCeguiString(labelText(*row, value)));
        return true;
    }
    if (const Toggle* row = findToggle(name); row && row->half == half) {
        auto* box = dynamic_cast<CEGUI::ToggleButton*>(&sender);
        if (!box) return false;
        row->set(preset, box->isSelected() ? 1 : 0);
        return true;
    }
    if (const Choice* row = findChoice(name); row && row->half == half) {
        auto* box = dynamic_cast<CEGUI::Combobox*>(&sender);
        if (!box) return false;
        // An edited text with no item behind it stores nothing.
        if (const CEGUI::ListboxItem* item = box->getSelectedItem())
            row->set(preset, static_cast<int>(item->getID()));
        return true;
    }
    return false;
}

// The part after the four-character prefix is the label's name, which leads to the slider. With no
// matching row or slider the typed text is dropped, yet the box still closes.
bool applyNumberBox(CEGUI::Window& sender) {
    const std::string name = fromCeguiString(sender.getName());
    if (name.rfind("TMP_", 0) != 0) return false;
    if (const ValueSlider* row = findSliderOfLabel(name.substr(4)))
        if (auto* slider = widget<CEGUI::Slider>(row->slider))
            slider->setCurrentValue(sliderPosition(*row, platform::textToFloat(windowText(&sender))));
    sender.setModalState(false);
    // Comes last because the sender must not be used once it is destroyed; its text has been read
    // by then.
    CEGUI::WindowManager::getSingleton().destroyWindow(&sender);
    return true;
}

// The id alone is not enough: if it now belongs to another object, the pointer comparison fails
// and null is returned. The result is a plain pointer owned by the catalogue, valid only while the
// entry stays there.
void* selectedPreset(const TListManager& list, const CEGUI::Combobox* box) {
    const CEGUI::ListboxItem* item = box ? box->getSelectedItem() : nullptr;
    if (!item) return nullptr;
    std::shared_ptr<void> object = list.FindObjectFromID(static_cast<int>(item->getID()));
    return object && object.get() == item->getUserData() ? object.get() : nullptr;
}

int addPresetCopy(TListManager& list, CEGUI::Combobox* box,
                  const std::function<std::shared_ptr<void>(const void* source)>& makeCopy,
                  const std::function<void(void* preset, const std::string& name)>& setName,
                  const std::function<void(std::string_view)>& renew) {
    const std::string text = windowText(box);
    std::shared_ptr<void> source = list.FindObjectFromName(text);
    std::shared_ptr<void> copy = makeCopy(source.get());
    // The catalogue chooses the final name, so the copy is named only after it has been added. An
    // empty result means it was refused, and the copy is then dropped.
    const std::string name = list.addNewObjectFromText(copy, text, 0);
    if (name.empty()) return 0;
    setName(copy.get(), name);
    renew(name);
    return 1;
}

// The built-in test looks at the first entry of that name, the same one that would be removed, so
// a level preset sharing a built-in's name cannot be removed by name while the built-in precedes
// it.
int removePreset(TListManager& list, CEGUI::Combobox* box, const std::function<bool(const void*)>& builtIn,
                 const std::function<void(std::string_view)>& renew,
                 const std::function<void()>& showDefault) {
    const std::string text = windowText(box);
    if (text.empty()) return 0;
    std::shared_ptr<void> named = list.FindObjectFromName(text);
    if (named && builtIn(named.get())) return 0;
    if (!list.RemoveFromName(text)) return 0;
    renew("");
    if (list.Count() == 0) {
        showDefault();
        // Set after both callbacks, so that the refill of the list does not replace the text.
        if (box) box->setText("Default");
    }
    return 1;
}

} // namespace particle_panel
