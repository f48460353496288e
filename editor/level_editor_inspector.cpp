// The level editor's property inspector: the selected entity's rows in a two-column list, one
// editing widget chosen by the tag in the row's title, and a slider mapping the row's value
// range onto 0-1. The rows point at the inspected entity's property wrappers, so the inspector
// holds that entity weakly and drops every row as soon as the entity leaves the level.
#include "editor/level_editor.hpp"

#include "entities/assets/audio_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_link.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/float_property.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/pos_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "entities/properties/vec2_property.hpp"
#include "platform/input/input.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/inspector_value_item.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/physics/geometry.hpp"

#include <CEGUI/Exceptions.h>
#include <CEGUI/System.h>
#include <CEGUI/widgets/Combobox.h>
#include <CEGUI/widgets/FrameWindow.h>
#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/MultiLineEditbox.h>
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <CEGUI/widgets/Slider.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Rows the editor refreshes while the entity is dragged.
constexpr unsigned int POSITION_ROW = 7999990;
// These ids are compared with the id of a row's title item in updateSpacialInspectorProperties. A
// row with any other id keeps its text during a drag until the list is built again.
constexpr unsigned int TWO_POSITION_ROW = 7999991;
constexpr unsigned int SIZE_ROW = 7999992;
constexpr unsigned int SCALING_ROW = 7999993;
constexpr unsigned int ANGLE_ROW = 7999994;

// An optional sign, then letters, digits, blanks, quotes and underscores with at most one dot
// among them. "-12.5" and "Win Jingle" match, "1.2.3" does not. Every part is optional, so an
// empty box is valid too.
const char* const kValidation = "[-+]?[0-9a-zA-Z' _']*\\.?[0-9a-zA-Z' _']*";

EntityLink inspected;    // the entity whose rows are shown
bool inspecting = false; // rows of an entity are shown (the entity may have gone since)
// True only while placeSlider is at work; changeObjectInspectorSlider returns at once when it sees
// it.
bool positioningSlider = false;

// Any member may be null, when the window is missing or has another type, so each use tests its
// pointer first.
struct Widgets {
    CEGUI::MultiColumnList* list = nullptr;
    CEGUI::Combobox* combo = nullptr;
    CEGUI::MultiLineEditbox* edit = nullptr;
    CEGUI::Window* setButton = nullptr;
    CEGUI::Window* clearButton = nullptr;
    CEGUI::Slider* slider = nullptr;
    CEGUI::FrameWindow* panel = nullptr;
};

// Looked up on every use: the windows belong to the GUI, which may replace them.
Widgets widgets() {
    Widgets w;
    // Without a CEGUI system, before its start or after its end, every pointer stays null and the
    // callers have nothing to act on.
    if (!CEGUI::System::getSingletonPtr()) return w;
    w.list = dynamic_cast<CEGUI::MultiColumnList*>(WindowRegistry::find("mcListPropertyInspector"));
    w.combo = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find("cmboxInspectorProperty"));
    w.edit = dynamic_cast<CEGUI::MultiLineEditbox*>(WindowRegistry::find("editboxInspectorProperty"));
    w.setButton = WindowRegistry::find("btnSetInspectorProperty");
    w.clearButton = WindowRegistry::find("btnClearInspectorProperty");
    w.slider = dynamic_cast<CEGUI::Slider*>(WindowRegistry::find("sldObjectInspector"));
    w.panel = dynamic_cast<CEGUI::FrameWindow*>(WindowRegistry::find("objectInspectorPanel"));
    return w;
}

// Visibility and activation go together: a hidden widget must not stay the active one, or it would
// go on receiving the keys.
void showWidget(CEGUI::Window* window, bool show) {
    if (!window) return;
    window->setVisible(show);
    if (show)
        window->activate();
    else
        window->deactivate();
}

// Moves the slider without its change handler writing the value back into the property.
void placeSlider(CEGUI::Slider* slider, const InspectorSliderPlace& place) {
    if (!slider) return;
    positioningSlider = true;
    // The earlier muted state is remembered and restored, so a slider muted by someone else stays
    // muted.
    const bool wasMuted = slider->isMuted();
    slider->setMutedState(true);
    // A place without a range has a click step of 0. The slider then keeps its former step, which
    // does not matter while it is disabled.
    if (place.clickStep > 0.0f) slider->setClickStep(place.clickStep);
    slider->setCurrentValue(place.position);
    slider->setEnabled(place.enabled);
    slider->setMutedState(wasMuted);
    positioningSlider = false;
}

// ---- The selected row ----

struct SelectedRow {
    unsigned int index = 0;
    // The list owns these items and the entity owns the wrapper. All three pointers are good only
    // until the list is rebuilt; after doInspectList just the index may still be used.
    CEGUI::ListboxItem* title = nullptr;
    InspectorValueItem* value = nullptr;
    TOI* wrapper = nullptr;
    std::string titleText;
    std::string valueText;
};

// Gathers both cells of the selected row from whichever of them CEGUI returns first. On false the
// row may be partly filled and must not be used.
bool selectedRow(CEGUI::MultiColumnList* list, SelectedRow& row) {
    if (!list) return false;
    CEGUI::ListboxItem* any = list->getFirstSelectedItem();
    if (!any) return false;
    // CEGUI throws when an item or a grid reference does not belong to the list. That counts as no
    // selection, so the exception does not leave an event handler.
    try {
        row.index = list->getItemRowIndex(any);
        row.title = list->getItemAtGridReference(CEGUI::MCLGridRef(row.index, 0));
        row.value =
            dynamic_cast<InspectorValueItem*>(list->getItemAtGridReference(CEGUI::MCLGridRef(row.index, 1)));
    } catch (const CEGUI::Exception&) {
        return false;
    }
    if (!row.title || !row.value) return false;
    // The user data must have been stored as a TOI pointer, since a cast from void pointer is
    // valid only back to the same type. It may be null, which the callers have to test.
    row.wrapper = static_cast<TOI*>(row.title->getUserData());
    row.titleText = fromCeguiString(row.title->getText());
    row.valueText = fromCeguiString(row.value->getText());
    return true;
}

// The wrapper's present text for the row titled `title`; false when it has no such row.
bool wrapperRowText(const TOI& wrapper, const std::string& title, std::string& text) {
    for (const InspectorRow& r : wrapper.inspectorRows())
        if (r.title == title) {
            text = r.valueText;
            return true;
        }
    return false;
}

// True while the rows shown belong to a live entity. Rows left by an entity that has gone are
// dropped here before anything can reach its wrappers.
bool inspectorLive() {
    // The flag and the link together tell three cases apart: nothing inspected, a live entity, and
    // rows whose entity has gone. In the last case clearInspector also resets the flag, so the
    // rows are dropped just once.
    if (inspecting && inspected) return true;
    if (inspecting) TLevelEditor::clearInspector();
    return false;
}

void onEntityRemoved(TB2Object&) {
    // The link is already empty when the inspected entity is the one leaving.
    if (inspecting && !inspected) TLevelEditor::clearInspector();
}

// ---- Slider ranges per row kind ----

// One row's numeric range as the slider edits it: value = minimum + position x (maximum -
// minimum); `unit` is the value change of one click, `decimals` the text's.
struct SliderRange {
    // False in a default range, so returning {} from sliderRange means that the row has no slider.
    bool known = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float unit = 1.0f;
    int decimals = 3;
};

SliderRange range(float minimum, float maximum, float unit, int decimals) {
    return {true, minimum, maximum, unit, decimals};
}

// Picks the axis by the row's title, for any wrapper whose minValor and maxValor have x and y. A
// title that is neither gives an unknown range.
template <class Vector>
SliderRange vectorRange(const Vector& p, const std::string& title, const std::string& titleX,
                        const std::string& titleY) {
    if (title == titleX) return range(p.minValor.x, p.maxValor.x, 1.0f, 3);
    if (title == titleY) return range(p.minValor.y, p.maxValor.y, 1.0f, 3);
    return {};
}

// The wrapper's type is tried first, then the row's title where one wrapper has several rows. A
// new numeric property needs a branch here, or its slider stays disabled.
SliderRange sliderRange(const TOI* wrapper, const std::string& title) {
    if (!wrapper) return {};
    if (auto* p = dynamic_cast<const T_Int*>(wrapper))
        return range(static_cast<float>(p->minValor), static_cast<float>(p->maxValor), 1.0f, 0);
    // A range reaching below zero moves in whole steps, any other in steps of 0.05: from -10 to 10
    // one click changes the value by 1, from 0 to 1 by 0.05.
    if (auto* p = dynamic_cast<const T_Float*>(wrapper))
        return range(p->minValor, p->maxValor, p->minValor < 0.0f ? 1.0f : 0.05f, 3);
    if (auto* p = dynamic_cast<const T_Pos*>(wrapper))
        return vectorRange(*p, title, p->inspectorTitleX, p->inspectorTitleY);
    if (auto* p = dynamic_cast<const T_Size*>(wrapper))
        return vectorRange(*p, title, p->inspectorTitleX, p->inspectorTitleY);
    if (auto* p = dynamic_cast<const T_b2vec2*>(wrapper))
        return vectorRange(*p, title, p->inspectorTitleX, p->inspectorTitleY);
    // Four rows share two ranges: both X titles use the limits in x and both Y titles those in y.
    if (auto* p = dynamic_cast<const T_2Pos*>(wrapper)) {
        if (title == p->inspectorTitleXS || title == p->inspectorTitleXE)
            return range(p->minValor.x, p->maxValor.x, 1.0f, 3);
        if (title == p->inspectorTitleYS || title == p->inspectorTitleYE)
            return range(p->minValor.y, p->maxValor.y, 1.0f, 3);
        return {};
    }
    if (auto* p = dynamic_cast<const T_Audio*>(wrapper)) {
        if (title == p->inspectorTitleVolume) return range(0.0f, 1.0f, 0.05f, 3);
        // The kind runs 0 (effect) to 2 (interface sound).
        if (title == p->inspectorTitleMusic) return range(0.0f, 2.0f, 1.0f, 0);
        if (title == p->inspectorMinRate || title == p->inspectorMaxRate)
            return range(0.0f, T_Audio::maxNRate, 0.025f, 3);
        return {};
    }
    // The three colour channels run from 0 to 255 in whole numbers, while alpha is a fraction from
    // 0 to 1 with two decimals.
    if (auto* p = dynamic_cast<const T_Color*>(wrapper)) {
        if (title == p->inspectorTitleRed || title == p->inspectorTitleGreen ||
            title == p->inspectorTitleBlue)
            return range(0.0f, 255.0f, 1.0f, 0);
        if (title == p->inspectorTitleAlpha) return range(0.0f, 1.0f, 0.05f, 2);
        if (title == p->inspectorTitleBlend) return range(0.0f, 6.0f, 1.0f, 0);
        return {};
    }
    return {};
}

// Equal limits would make inspectorSliderPlace divide by zero. Limits of -3e38 and 3e38 are each
// finite, but their difference overflows to infinity, which is why the difference is tested and
// not the limits.
bool usable(const SliderRange& r) {
    return r.known && std::isfinite(r.maximum - r.minimum) && r.maximum > r.minimum;
}

// ---- Title tags and their choices ----

const std::vector<std::string>& tagOrder() {
    // The brackets belong to the tag: "[T]" is not found in a title with "[TE]". The order counts
    // only for a title holding several tags, where the earliest in this list wins, wherever it
    // stands in the title.
    static const std::vector<std::string> tags = {
        "[E]",  "[P]",  "[S]", "[A]", "[O]",  "[T]",  "[TE]", "[D]",  "[DB]", "[DS]", "[L]",  "[M]", "[MAP]",
        "[HF]", "[VF]", "[B]", "[G]", "[OT]", "[TT]", "[TS]", "[GF]", "[F]",  "[AT]", "[AE]", "[AF]"};
    return tags;
}

// The first tag of the list that the title contains, "" for none.
std::string titleTag(const std::string& title) {
    for (const std::string& tag : tagOrder())
        if (title.find(tag) != std::string::npos) return tag;
    return {};
}

// A fixed list of choices: item i shows the number firstNumber + i, " - " and the text of
// keys[i], with the id firstId + i.
struct FixedChoices {
    const char* tag;
    // Number and id may differ. For "[D]" the numbers start at -1 and the ids at 0, so "left"
    // shows -1 with id 0, "random" 0 with id 1 and "right" 1 with id 2.
    int firstNumber;
    int firstId;
    // An id and not a position: for "[B]" the ids start at 1, so 3 marks the third key, "alpha".
    int preselectedId; // -1: none
    std::vector<const char*> keys;
};

// A choice's number comes from its place in the list, and the shown text with that number is what
// the setter receives. Putting a key in the middle would renumber every choice after it, so the
// order is part of the saved meaning.
const std::vector<FixedChoices>& fixedChoices() {
    static const std::vector<FixedChoices> lists = {
        {"[TE]",
         0,
         0,
         -1,
         {"everything", "golfBall", "object", "player", "enemy", "playerGoflBallEnemy",
          "objectGolfBallEnemy"}},
        {"[D]", -1, 0, -1, {"left", "random", "right"}},
        {"[DB]", 0, 0, -1, {"object", "golfBall", "trigger", "player"}},
        {"[DS]", 0, 0, -1, {"noDanger", "lowDanger", "mediumDanger", "highDanger"}},
        {"[L]", 0, 0, -1, {"textDown", "textUp", "textLeft", "textRight"}},
        {"[M]", 0, 0, -1, {"textureClamp", "textureWrap", "textureHWrapOnly", "textureVWrapOnly"}},
        {"[HF]", 0, 0, -1, {"centred", "leftAligned", "rightAligned", "justified"}},
        {"[VF]", 0, 0, -1, {"topAligned", "bottomAligned", "vertCentred"}},
        {"[B]", 1, 1, 3, {"mask", "solid", "alpha", "light", "shade", "mod2XBlend"}},
        {"[G]",
         0,
         0,
         -1,
         {"backgroundLayer", "beforeObjectLayer", "objectLayer", "afterObjectLayer", "lastLayer"}},
        {"[OT]",
         0,
         0,
         -1,
         {"bunny", "editBoxNamePlayerOne", "editBoxNamePlayerTwo", "editBoxNamePlayerThree",
          "editBoxNamePlayerFour"}},
        {"[TT]", 0, 0, -1, {"triggerNone", "triggerNormal", "triggerSwitch"}},
        {"[TS]",
         0,
         0,
         -1,
         {"triggerNone", "triggerNormal", "triggerSwitch", "triggerReverse", "triggerReverseSwitch"}},
        {"[GF]",
         0,
         0,
         -1,
         {"solidCoreSkin", "deathCoreSkin", "jumperCoreSkin", "switchCoreSkin", "noCoreSkin",
          "triggerCoreSkin", "triggerSwitchCoreSkin"}},
        {"[F]",
         0,
         0,
         -1,
         {"death", "playerDirectionSkin", "playerOnlySkin", "playerDenySkin", "golfBallDirectionSkin",
          "golfBallOnlySkin", "golfBallDenySkin", "objectOnlySkin", "objectDenySkin", "enemyOnlySkin",
          "enemyDenySkin", "universalRepulsorSkin", "universalAcceleratorSkin", "universalAmplificatorSkin",
          "golfBallAcceleratorSkin", "golfBallAmplificatorSkin"}},
        {"[AT]", 0, 0, -1, {"progressive", "pingpong", "loop"}},
        {"[AE]", 0, 0, -1, {"easeIn", "easeOut", "easeInOut"}},
        {"[AF]",
         0,
         0,
         -1,
         {"linear", "bounce", "elastic", "back", "regular", "strong", "circular", "cubic", "exponential",
          "quarter", "sine"}},
    };
    return lists;
}

void addFixedChoices(CEGUI::Combobox& combo, const FixedChoices& list) {
    for (std::size_t i = 0; i < list.keys.size(); ++i) {
        const int number = list.firstNumber + static_cast<int>(i);
        const int id = list.firstId + static_cast<int>(i);
        const std::string text = std::to_string(number) + " - " + GetLocaleText(list.keys[i], "");
        // Preselection only marks the item: it fires nothing and leaves the value alone.
        combo.addItem(
            createListItem(text, static_cast<unsigned int>(id), nullptr, 0, id == list.preselectedId));
    }
}

// Fills the combo box with the choices of a list tag.
void fillChoices(CEGUI::Combobox& combo, const std::string& tag, const std::string& value) {
    // The old choices go first in every case. A title without a tag therefore ends with an empty
    // list, and its value is simply typed.
    combo.resetList();
    if (tag == "[E]") {
        // The catalogues are asked for only if they already exist; without one the list stays
        // empty and none is created for it.
        if (auto* catalogue = TEmitterEditor::ExistingInstance()) catalogue->populateCmbox(&combo, value, 0);
    } else if (tag == "[P]") {
        if (auto* catalogue = TParticleEditor::ExistingInstance()) catalogue->populateCmbox(&combo, value, 0);
    } else if (tag == "[S]") {
        if (auto* catalogue = TSkinEditor::ExistingInstance()) catalogue->populateCmbox(&combo, value, 0);
    } else if (tag == "[A]") {
        if (auto* catalogue = TAudioEditor::ExistingInstance()) catalogue->populateCmbox(&combo, value, 0);
    } else if (tag == "[O]") {
        TLevelEditor::addObjectNameToCmbox(&combo, value);
    } else if (tag == "[MAP]") {
        // This list marks the running level and not the row's present value, which the other lists
        // receive as an argument.
        TLevelEditor::populateCmboxWithMap(&combo);
    } else {
        for (const FixedChoices& list : fixedChoices())
            if (tag == list.tag) addFixedChoices(combo, list);
    }
}

// The text box's text without the line break the box always keeps at its end, so that editing
// a text does not add a line to it each time.
std::string editedText(const CEGUI::MultiLineEditbox* edit) {
    if (!edit) return {};
    std::string text = fromCeguiString(edit->getText());
    // Only one line break is removed: "a\n" becomes "a", while "a\n\n" keeps the break the user
    // typed.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

template <class Handler> void subscribe(const char* window, const CEGUI::String& event, Handler handler) {
    subscribeWindowEvent(window, event, CEGUI::Event::Subscriber(handler));
}

} // namespace

// ---- Slider mapping ----

InspectorSliderPlace TLevelEditor::inspectorSliderPlace(const TOI* wrapper, const std::string& rowTitle,
                                                        float value) {
    // For a float from 0 to 2 with a value of 0.5 the span is 2: the position is 0.25, and a click
    // step of 0.05 / 2 = 0.025 moves the value by 0.05.
    const SliderRange r = sliderRange(wrapper, rowTitle);
    if (!usable(r)) return {};
    const float span = r.maximum - r.minimum;
    float position = (value - r.minimum) / span;
    // A value that is not a number would pass through clamp unchanged and reach the slider, so it
    // is placed at the start of the range.
    if (!std::isfinite(position)) position = 0.0f;
    return {true, r.unit / span, std::clamp(position, 0.0f, 1.0f)};
}

std::string TLevelEditor::inspectorSliderText(const TOI* wrapper, const std::string& rowTitle,
                                              float position) {
    // The reverse of inspectorSliderPlace: from -10 to 10, position 0.75 gives -10 + 0.75 x 20 =
    // 5. An empty text tells the caller that the row has no usable range.
    const SliderRange r = sliderRange(wrapper, rowTitle);
    if (!usable(r)) return {};
    const float s = std::clamp(position, 0.0f, 1.0f);
    return formatFloat(r.minimum + s * (r.maximum - r.minimum), r.decimals);
}

// ---- Start-up ----

void TLevelEditor::findInspectorWidgets() {
    // Each name goes through get once here, before widgets() looks the same names up with find.
    for (const char* name : {"objectInspectorPanel", "mcListPropertyInspector", "cmboxInspectorProperty",
                             "editboxInspectorProperty", "btnSetInspectorProperty",
                             "btnClearInspectorProperty", "sldObjectInspector"})
        WindowRegistry::get(name);
    const Widgets w = widgets();
    setValidationPattern(w.combo, kValidation);
    showWidget(w.edit, false);
    showWidget(w.clearButton, false);
    // This belongs to the start-up alone. From here on a removed entity takes its rows with it,
    // even when no inspector event follows.
    TB2Object::addRemovalListener(&onEntityRemoved);
    clearInspector();
}

// A slider drag works in two stages: each value change goes to the setter at once, and releasing
// the thumb runs setInspectorProperty, which initialises the entity anew. A plain click on the
// slider has no thumb release to rely on, so the mouse click is bound to the same handler.
void TLevelEditor::subscribeInspectorEvents() {
    subscribe("mcListPropertyInspector", CEGUI::MultiColumnList::EventSelectionChanged, &showProperty);
    subscribe("btnSetInspectorProperty", CEGUI::PushButton::EventClicked, &setInspectorProperty);
    subscribe("btnClearInspectorProperty", CEGUI::PushButton::EventClicked, &clearInspectorProperty);
    subscribe("cmboxInspectorProperty", CEGUI::Combobox::EventTextAccepted, &setInspectorProperty);
    subscribe("cmboxInspectorProperty", CEGUI::Combobox::EventListSelectionAccepted, &setInspectorProperty);
    subscribe("objectInspectorPanel", CEGUI::FrameWindow::EventRollupToggled, &rollUpObjectInspectorPane);
    subscribe("sldObjectInspector", CEGUI::Slider::EventValueChanged, &changeObjectInspectorSlider);
    subscribe("sldObjectInspector", CEGUI::Slider::EventThumbTrackEnded, &setInspectorProperty);
    subscribe("sldObjectInspector", CEGUI::Window::EventMouseClick, &setInspectorProperty);
}

// ---- The list ----

TB2Object* TLevelEditor::inspectedEntity() {
    // Null when nothing is inspected and also once the inspected entity has gone, as the link
    // empties itself.
    return inspected.get();
}

// The inspector's state is reset before the list is touched and even if there is no list. A
// handler that runs while the list is being emptied then finds no live inspector and leaves the
// old wrappers alone.
void TLevelEditor::renewPropertyInspector() {
    inspecting = false;
    inspected.reset();
    CEGUI::MultiColumnList* list = widgets().list;
    if (!list) return;
    list->resetList();
    // Without this each renewal would add another pair of columns to the ones already there.
    while (list->getColumnCount() > 0)
        list->removeColumn(0);
    list->addColumn(toCeguiString(GetLocaleText("colProperties", "")), 0, CEGUI::UDim(0.55f, 0.0f));
    list->addColumn(toCeguiString(GetLocaleText("colValues", "")), 1, CEGUI::UDim(0.355f, 0.0f));
    // A whole row is selected at a time, so the first selected item may come from either column;
    // selectedRow allows for that.
    list->setSelectionMode(CEGUI::MultiColumnList::RowSingle);
    list->setShowHorzScrollbar(false);
    list->setSortColumn(0);
}

void TLevelEditor::clearInspector() {
    renewPropertyInspector();
    const Widgets w = widgets();
    if (w.combo) {
        w.combo->resetList();
        w.combo->setText("");
    }
    if (w.edit) w.edit->setText("");
    // Disabled and at the start of its track, since no row is selected any more.
    placeSlider(w.slider, {false, 0.0f, 0.0f});
}

void TLevelEditor::doInspectList(TB2Object* entity) {
    const Widgets w = widgets();
    // Read before clearInspector empties the list, and put back at the end when the rows exist
    // again, so that a rebuild after an edit does not jump to the top.
    const float scroll = w.list ? w.list->getVertScrollbar()->getScrollPosition() : 0.0f;
    clearInspector();
    // The pointer is looked up among the living entities before it is used. One that has gone just
    // leaves the inspector empty.
    if (!entity || !TB2Object::isListed(entity)) return;
    inspected = EntityLink(entity);
    inspecting = true;
    // The physics may have moved the body since Pos was last set, so Pos takes the body's place
    // before the rows are made from it.
    if (b2Body* body = entity->GetBody()) entity->Pos.Set(vectorToPixels(body->GetPosition()));
    entity->inspectObject();
    if (w.list) w.list->getVertScrollbar()->setScrollPosition(scroll);
}

bool TLevelEditor::showProperty(const CEGUI::EventArgs&) {
    const Widgets w = widgets();
    if (!inspectorLive()) return true;
    SelectedRow row;
    if (!selectedRow(w.list, row)) return true;
    // The slider, the combo box and its text are prepared for every kind of row; the tag then
    // decides whether the text box takes their place.
    setObjectInspectorSlider();
    if (w.combo) w.combo->setText(toCeguiString(row.valueText));
    showWidget(w.combo, true);
    if (w.slider) w.slider->show();
    showWidget(w.edit, false);
    showWidget(w.clearButton, false);

    const std::string tag = titleTag(row.titleText);
    // Free text may have several lines, so it gets the multi-line box and its clear button instead
    // of the combo box and slider.
    if (tag == "[T]") {
        showWidget(w.edit, true);
        showWidget(w.clearButton, true);
        if (w.edit) w.edit->setText(toCeguiString(row.valueText));
        showWidget(w.combo, false);
        if (w.slider) w.slider->hide();
    } else if (w.combo) {
        fillChoices(*w.combo, tag, row.valueText);
    }
    return true;
}

bool TLevelEditor::setInspectorProperty(const CEGUI::EventArgs&) {
    const Widgets w = widgets();
    SelectedRow row;
    // Every condition has to hold before the setter is called. A read-only row skips to the end,
    // where the input is still released.
    if (inspectorLive() && selectedRow(w.list, row) && row.wrapper && row.value->hasSetter()) {
        // showProperty hides the combo box just for free text, so its visibility tells which
        // widget holds the new value. After a slider drag that is also right, because the slider
        // writes its text into the combo box.
        const bool fromCombo = w.combo && w.combo->isVisible();
        const std::string text = fromCombo ? fromCeguiString(w.combo->getText()) : editedText(w.edit);
        row.value->callSetter(text);
        TB2Object* owner = row.wrapper->GetParent();
        // The wrapper may name no parent, or one that is no longer in the level; the inspected
        // entity is then the one to initialise.
        if (!owner || !TB2Object::isListed(owner)) owner = inspected.get();
        if (owner) {
            setSelection(owner);
            // The setter changes the property alone; Init makes the entity take it up.
            owner->Init();
            // Init may have ended the entity; the removal has then cleared the rows already.
            if (TB2Object::isListed(owner)) {
                doInspectList(owner);
                // The rows are new by now, so the row is found again by its index, which is tested
                // because Init may have changed their number. Selecting it runs showProperty and
                // so refreshes the editing widgets.
                if (w.list && row.index < w.list->getRowCount())
                    w.list->setItemSelectState(CEGUI::MCLGridRef(row.index, 0), true);
            }
        }
    }
    if (w.combo) w.combo->releaseInput();
    if (w.edit) w.edit->releaseInput();
    // The click or key that confirmed the value is used up here, so that it does not act a second
    // time outside the inspector.
    platform::flushMouse();
    platform::flushKeys();
    return true;
}

// Empties just the text box. The property keeps its value until the set button is pressed.
bool TLevelEditor::clearInspectorProperty(const CEGUI::EventArgs&) {
    if (CEGUI::MultiLineEditbox* edit = widgets().edit) edit->setText("");
    return true;
}

void TLevelEditor::setObjectInspectorSlider() {
    const Widgets w = widgets();
    if (!w.slider) return;
    SelectedRow row;
    if (!inspectorLive() || !selectedRow(w.list, row)) {
        // A default place disables the slider, so it cannot be dragged while no row stands behind
        // it.
        placeSlider(w.slider, {});
        return;
    }
    InspectorSliderPlace place =
        inspectorSliderPlace(row.wrapper, row.titleText, platform::textToFloat(row.valueText));
    // A read-only row shows where its value stands but cannot be moved.
    if (!row.value->hasSetter()) place.enabled = false;
    placeSlider(w.slider, place);
}

bool TLevelEditor::changeObjectInspectorSlider(const CEGUI::EventArgs&) {
    if (positioningSlider) return true;
    const Widgets w = widgets();
    SelectedRow row;
    if (!w.slider || !inspectorLive() || !selectedRow(w.list, row)) return true;
    // An empty text also covers a null wrapper, since sliderRange gives no range for one. The
    // branch below can therefore dereference row.wrapper.
    const std::string text = inspectorSliderText(row.wrapper, row.titleText, w.slider->getCurrentValue());
    if (text.empty()) {
        placeSlider(w.slider, {});
    } else if (row.value->hasSetter()) {
        row.value->callSetter(text);
        // The value cell follows the wrapper, so that the row shows what the entity now has.
        std::string shown;
        if (wrapperRowText(*row.wrapper, row.titleText, shown)) row.value->setText(toCeguiString(shown));
        // Setting the cell's text must not cost the row its selection, as the next slider movement
        // finds its row through it.
        if (!row.value->isSelected()) w.list->setItemSelectState(CEGUI::MCLGridRef(row.index, 0), true);
        w.list->handleUpdatedItemData();
        TB2Object* owner = row.wrapper->GetParent();
        if (owner && TB2Object::isListed(owner)) {
            // An existing selection is kept during the drag; setInspectorProperty selects the
            // owner when the thumb is released.
            if (!selection()) setSelection(owner);
            // The entity follows its own position live (not a second position such as a view
            // point); its body is rebuilt when the thumb is released.
            if (row.wrapper == &owner->Pos && owner->GetBody()) {
                // Pos is in pixels with y pointing down, the body in physics units with y pointing
                // up, 12 pixels to a unit: a Pos of (120, 60) moves the body to (10, -5).
                const b2Vec2 p = owner->Pos.Get();
                owner->moveObject(b2Vec2(p.x / 12.0f, -p.y / 12.0f));
            }
        }
    }
    // The combo box follows the slider because setInspectorProperty reads the final value from it
    // on release.
    if (w.combo) w.combo->setText(toCeguiString(text));
    return true;
}

// Rewrites the texts of the spatial rows in place while the entity is dragged. The list is not
// rebuilt, so its selection and scroll position stay as they are.
void TLevelEditor::updateSpacialInspectorProperties() {
    const Widgets w = widgets();
    if (!w.list || !inspectorLive()) return;
    for (unsigned int i = 0; i < w.list->getRowCount(); ++i) {
        CEGUI::ListboxItem* title = w.list->getItemAtGridReference(CEGUI::MCLGridRef(i, 0));
        CEGUI::ListboxItem* value = w.list->getItemAtGridReference(CEGUI::MCLGridRef(i, 1));
        if (!title || !value || !title->getUserData()) continue;
        const unsigned int id = title->getID();
        if (id != POSITION_ROW && id != TWO_POSITION_ROW && id != SIZE_ROW && id != SCALING_ROW &&
            id != ANGLE_ROW)
            continue;
        std::string shown;
        // A wrapper that no longer reports a row with this title leaves the cell's old text
        // standing.
        if (wrapperRowText(*static_cast<const TOI*>(title->getUserData()), fromCeguiString(title->getText()),
                           shown))
            value->setText(toCeguiString(shown));
    }
    // Changing an item's text does not tell the list, so it is informed once after the loop and
    // not for every row.
    w.list->handleUpdatedItemData();
}

void TLevelEditor::addObjectNameToCmbox(CEGUI::Combobox* combo, const std::string& currentName) {
    if (!combo) return;
    combo->resetList();
    for (TB2Object* entity : TB2Object::objects()) {
        const std::string& name = entity->name.Get();
        // An entity without a name could not be referred to by the chosen text, and one without a
        // body is not offered. Two entities with the same name give two equal entries.
        if (name.empty() || !entity->GetBody()) continue;
        combo->addItem(createListItem(name, 0, nullptr, 0, name == currentName ? 1 : 0));
    }
}

bool TLevelEditor::rollUpObjectInspectorPane(const CEGUI::EventArgs&) {
    const Widgets w = widgets();
    // While the panel is open the combo box may reach beyond its edge, so a long drop-down list
    // stays readable. Once rolled up the panel clips it, or the box would remain visible below the
    // title bar.
    if (w.combo && w.panel) w.combo->setClippedByParent(w.panel->isRolledup());
    return true;
}
