#pragma once
// The editing widgets of the particle panel, both halves, as tables: which setting of which
// preset each slider, check box and combo box edits and how a slider position converts to a
// value. The panel's binding, its filling, its change handler, the panel layout and the GUI
// tests all walk these tables, so a widget name lives in one place.

#include <functional>
#include <string>
#include <vector>

namespace particle_panel {

/// The half of the panel a widget belongs to, and so the kind of preset it edits:
/// `TParticleSettings` for the particle half, `TEmitterSettings` for the emitter half.
enum class Half { Particle, Emitter };

/// A slider with the label that shows its value.
struct ValueSlider {
    Half half = Half::Particle;
    std::string slider;     ///< slider window name
    std::string label;      ///< value label window name
    std::string key;        ///< language key the label starts with
    float span = 0.0f;      ///< 0: the slider carries the value; else value / span + 0.5
    bool roundUp = false;   ///< the value taken from the slider is rounded up to a whole number
    int decimals = 0;       ///< decimals of the value in the label
    float maximum = 1.0f;   ///< the slider's maximum (1 for a centred slider)
    bool opensEntry = true; ///< a click on the label opens the number entry box
    std::function<float(const void* preset)> get;
    std::function<void(void* preset, float value)> set;
};

/// A check box: checked = 1.
struct Toggle {
    Half half = Half::Particle;
    std::string name;
    std::function<int(const void* preset)> get;
    std::function<void(void* preset, int value)> set;
};

/// The item lists of the combo boxes; an item's id is the value stored.
enum class ChoiceList { TweenType, Ease, Function, Layer, Blend };

/// A combo box storing the selected item's id.
struct Choice {
    Half half = Half::Particle;
    std::string name;
    ChoiceList list = ChoiceList::Ease;
    std::function<int(const void* preset)> get;
    std::function<void(void* preset, int value)> set;
};

/// One animated channel as the layout groups it: title label "label" + prefix + infix, its ease
/// and function boxes, its ping-pong box and its sliders.
struct ChannelGroup {
    Half half = Half::Particle;
    std::string infix;                ///< "Speed", "X", ...
    std::vector<std::string> sliders; ///< the channel's slider names in panel order
};

/// Every value slider of both halves: the single settings first, then the channels.
const std::vector<ValueSlider>& valueSliders();
/// Every check box of both halves.
const std::vector<Toggle>& toggles();
/// Every combo box of both halves that stores an item id (not the name and skin lists).
const std::vector<Choice>& choices();
/// The channels of both halves in panel order.
const std::vector<ChannelGroup>& channelGroups();

/// The slider of that name, or null.
const ValueSlider* findSlider(const std::string& name);
/// The slider whose value label has that name, or null.
const ValueSlider* findSliderOfLabel(const std::string& label);
/// The check box of that name, or null.
const Toggle* findToggle(const std::string& name);
/// The combo box of that name, or null.
const Choice* findChoice(const std::string& name);

/// The slider position that shows `value`.
float sliderPosition(const ValueSlider& row, float value);
/// The value a slider position stands for. Values rounded up are first rounded to 1/1000: the
/// position of a centred slider carries float noise that must not climb to the next whole
/// number; a centred value taken as is is rounded to 1/10000 for the same reason.
float valueFromSlider(const ValueSlider& row, float position);
/// The label text: the localised key, " (", the value with the row's decimals, ") :".
std::string labelText(const ValueSlider& row, float value);

/// The texts (language keys) and ids of a combo box's items, in list order.
struct ChoiceItem {
    const char* key;
    int id;
};
const std::vector<ChoiceItem>& choiceItems(ChoiceList list);

} // namespace particle_panel
