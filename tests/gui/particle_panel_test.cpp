// The particle panel on the real CEGUI library (Null renderer): the layout loaded, the built-in
// presets registered, both editors initialised as at start-up. Filling the panel from a preset
// and reading every widget back must give the preset's values unchanged; the preset lists' add
// and remove buttons keep built-ins; the number boxes and the name boxes store what is typed.

#include "gui_environment.hpp"
#include "unit/particles/particle_fixture.hpp"

#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "entities/particles/particle_editor_fill.hpp"
#include "entities/particles/particle_editor_widgets.hpp"
#include "entities/particles/particle_settings.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/physics/geometry.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace particle_panel;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// Gives null when no window has that name and also when the window is of another class. Many tests
// use the result at once, so `T` must be the class the layout really creates.
template <class T> T* find(const std::string& name) {
    return dynamic_cast<T*>(WindowRegistry::find(name));
}

// Raises `event` on the window `name` as a user's edit would.
void raise(const std::string& name, const CEGUI::String& event) {
    CEGUI::Window* window = WindowRegistry::find(name);
    // The assertion leaves this helper alone; the calling test goes on with the failure recorded.
    ASSERT_NE(window, nullptr) << name;
    CEGUI::WindowEventArgs args(window);
    window->fireEvent(event, args);
}

// Raises the change event of every slider, check box and combo box of one half: the handler
// then stores what each widget shows.
void readBackHalf(Half half) {
    // The events are raised without moving anything, so a handler can store just what the widget
    // holds after filling. A value lost on the way to the widget then shows up as a changed
    // preset. The tables list both halves, hence the filter in each loop.
    for (const ValueSlider& row : valueSliders())
        if (row.half == half) raise(row.slider, CEGUI::Slider::EventValueChanged);
    for (const Toggle& row : toggles())
        if (row.half == half) raise(row.name, CEGUI::ToggleButton::EventSelectStateChanged);
    for (const Choice& row : choices())
        if (row.half == half) raise(row.name, CEGUI::Combobox::EventListSelectionAccepted);
}

// Every value the half's widgets edit is the same in both presets.
void expectSameValues(Half half, const void* expected, const void* actual, const std::string& what) {
    // The getters take untyped pointers, so `half` must match the objects: TParticleSettings for
    // Half::Particle, TEmitterSettings for Half::Emitter. The comparison is exact, so even a small
    // rounding error from a slider position fails and names the widget.
    for (const ValueSlider& row : valueSliders()) {
        if (row.half == half) {
            EXPECT_EQ(row.get(actual), row.get(expected)) << what << ": " << row.slider;
        }
    }
    for (const Toggle& row : toggles()) {
        if (row.half == half) {
            EXPECT_EQ(row.get(actual), row.get(expected)) << what << ": " << row.name;
        }
    }
    for (const Choice& row : choices()) {
        if (row.half == half) {
            EXPECT_EQ(row.get(actual), row.get(expected)) << what << ": " << row.name;
        }
    }
}

std::vector<std::string> catalogueNames(const TListManager& list) {
    std::vector<std::string> names;
    // A null `List` gives an empty result. The names are copied, so a caller's loop does not
    // depend on the list staying unchanged.
    if (list.List)
        for (const TListObj& entry : *list.List)
            names.push_back(entry.name);
    return names;
}

// A test starts with the panel built over the built-in catalogue of 29 particle and 16 emitter
// presets. It usually registers a level preset with addNewNamedObject, displays it with show(),
// acts on widgets by name and then looks at the preset object. That works because the catalogue
// holds the very object it was given, not a copy.
class ParticlePanel : public particle_test::ParticleTest {
  protected:
    // The steps build on one another: folders and language before the layout, the layout before a
    // widget is looked up by name, the presets before the editors are set up. A failed assertion
    // here makes googletest skip the test body but still run TearDown.
    void SetUp() override {
        ParticleTest::SetUp();
        useGameLayoutsAndLanguage();
        CEGUI::Window* root = loadManagerLayout("particlePanel.layout", "particle panel test");
        ASSERT_NE(root, nullptr);
        guiRoot().addChild(root);
        createDefaultParticles();
        // The skin editor fills the particle panel's skin list from its catalogue.
        TSkinEditor::GetInstance()->populateCmbox(find<CEGUI::Combobox>("cmboxParticleSkin"), "", 0);
        TParticleEditor::Init();
        TEmitterEditor::Init();
        TParticleEditor::buildPanel();
        TEmitterEditor::buildPanel();
    }

    void TearDown() override {
        // The windows go first, while the particle fixture they were used with still stands.
        clearTestWindows();
        ParticleTest::TearDown();
    }

    // Shows both presets in the panel with the preview started, as the editor does when the
    // panel opens.
    static void show(const std::string& emitter, const std::string& particle) {
        // The preview comes first because edits are stored only once it has been started, as
        // NothingIsStoredBeforeThePreviewHasEverStarted checks. Without it, a test that filling
        // leaves a preset alone would pass without proving anything.
        TParticleEditor::createPreviewEmitter(emitter, particle);
        TEmitterEditor::renewEmittersList(emitter);
        TParticleEditor::renewParticlesList(particle);
    }

    static std::string text(const std::string& window) {
        return fromCeguiString(WindowRegistry::find(window)->getText());
    }

    // Level presets whose values a slider position carries only approximately.
    static std::shared_ptr<TParticleSettings> awkwardParticle() {
        // Fields not set here keep the default's values. The first argument of setValues is the
        // start value, so speed starts at 1.7. Such fractions have to survive the way to a slider
        // position and back.
        auto p = TParticleSettings::getDefault();
        p->name = "awkward";
        p->lifeTime = 1500;
        p->lifeTimeVariance = 333;
        p->angleSpawn = 45;
        p->XSpawn = 12;
        p->YSpawn = -4;
        p->angle.setValues(30, -90, 7);
        p->angleRandom.setValues(-15, 15, 1);
        p->gravity.setValues(0.05f, -0.125f, 0.003f);
        p->speed.setValues(1.7f, 0.3f, 0.9f);
        p->alpha.setValues(0.85f, 0.13f, 0.07f);
        p->xScale.setValues(1.4f, 2.45f, 0.33f);
        p->yScale.setValues(0.25f, 0.6f, 0.1f);
        p->redColor.setValues(201, 17, 3);
        p->Frame.setValues(40, 12, 3);
        p->layer = 4;
        p->blend = 6;
        return p;
    }

    static std::shared_ptr<TEmitterSettings> awkwardEmitter() {
        // Channels mix positive and negative numbers, such as 12 and -40 for X, so ranges on both
        // sides of zero are covered. The position locks stay at the default, and the check box
        // test relies on lockYPosition being 0 there.
        auto e = TEmitterSettings::getDefault();
        e->name = "awkward";
        e->lifeTime = 1500;
        e->lifeTimeVariance = 250;
        e->quantity = 37;
        e->quantityVariance = 5;
        e->cycle = 3;
        e->X.setValues(12, -40, 3);
        e->XRandom = 6;
        e->Y.setValues(-4, 30, 1);
        e->YRandom = 2;
        e->Arc.setValues(45, 10, 5);
        e->angle.setValues(30, -135, 15);
        e->angleRandom = 7;
        e->tweenType = 1;
        e->tweenEaseType = 2;
        e->tweenFunctionType = 9;
        return e;
    }
};

// Each preset is compared twice with a copy taken before it was shown: after filling, which must
// store nothing, and after the change events, which store what the widgets show. The message ends
// in "filled" or "read back" to tell which step failed.
TEST_F(ParticlePanel, EveryParticlePresetReadsBackFromThePanelUnchanged) {
    TParticleEditor::getInstance().addNewNamedObject(awkwardParticle(), "awkward", 0);
    const std::vector<std::string> names = catalogueNames(TParticleEditor::getInstance());
    // The 29 built-ins plus the awkward one. The exact count keeps the loop from passing over a
    // short or empty list.
    ASSERT_EQ(names.size(), 30u);
    for (const std::string& name : names) {
        std::shared_ptr<TParticleSettings> preset = TParticleEditor::FindParticleSettingsFromName(name);
        TParticleSettings before;
        TParticleSettings::copyParticleSettings(*preset, before);
        show("Fire", name);
        expectSameValues(Half::Particle, &before, preset.get(), name + " filled");
        EXPECT_EQ(text("cmboxParticleName"), name);
        EXPECT_EQ(text("editboxParticleName"), name);
        readBackHalf(Half::Particle);
        expectSameValues(Half::Particle, &before, preset.get(), name + " read back");
        EXPECT_EQ(preset->skinName, before.skinName) << name;
    }
}

TEST_F(ParticlePanel, EveryEmitterPresetReadsBackFromThePanelUnchanged) {
    TEmitterEditor::getInstance().addNewNamedObject(awkwardEmitter(), "awkward", 0);
    const std::vector<std::string> names = catalogueNames(TEmitterEditor::getInstance());
    // The 16 built-ins plus the awkward one.
    ASSERT_EQ(names.size(), 17u);
    for (const std::string& name : names) {
        std::shared_ptr<TEmitterSettings> preset = TEmitterEditor::FindEmitterSettingsFromName(name);
        TEmitterSettings before;
        TEmitterSettings::copyEmitterSettings(*preset, before);
        before.cycle = preset->cycle; // the copy keeps its own cycle count
        // The particle half stays on Fire throughout, so just the emitter changes from round to
        // round.
        show(name, "Fire");
        expectSameValues(Half::Emitter, &before, preset.get(), name + " filled");
        EXPECT_EQ(text("cmboxEmitterName"), name);
        readBackHalf(Half::Emitter);
        expectSameValues(Half::Emitter, &before, preset.get(), name + " read back");
    }
}

TEST_F(ParticlePanel, FillingThePanelStoresNothingEvenFromAPresetOfAnotherRange) {
    // The second preset's frames and values differ everywhere from the first's; showing one after
    // the other moves every widget and must leave both presets as they were.
    auto awkward = awkwardParticle();
    // The catalogue takes this same object, so anything the panel writes by mistake is visible
    // through `awkward`.
    TParticleEditor::getInstance().addNewNamedObject(awkward, "awkward", 0);
    TParticleSettings before;
    TParticleSettings::copyParticleSettings(*awkward, before);
    show("Fire", "Splash");
    show("Fire", "awkward");
    // The second round starts with the widgets where `awkward` left them, so moving away from that
    // preset is covered as well as moving to it.
    show("Fire", "Splash");
    show("Fire", "awkward");
    expectSameValues(Half::Particle, &before, awkward.get(), "awkward");
}

TEST_F(ParticlePanel, CombosSelectTheItemWhoseIdIsTheValueAndNothingForAnUnknownValue) {
    auto p = awkwardParticle();
    // Blend 1 has an item with ID 1 and layer 0 has one with ID 0, so zero is an ordinary value
    // for the layer list. For the blend list it is not, as the second half of the test shows.
    p->blend = 1;
    p->layer = 0;
    p->setSkin("Particles 64");
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    show("Fire", "awkward");
    const auto* blend = find<CEGUI::Combobox>("cmboxParticleBlend");
    ASSERT_NE(blend->getSelectedItem(), nullptr);
    EXPECT_EQ(blend->getSelectedItem()->getID(), 1u);
    EXPECT_EQ(text("cmboxParticleBlend"), GetLocaleText("mask", ""));
    EXPECT_EQ(find<CEGUI::Combobox>("cmboxParticleLayer")->getSelectedItem()->getID(), 0u);
    const auto* skin = find<CEGUI::Combobox>("cmboxParticleSkin");
    ASSERT_NE(skin->getSelectedItem(), nullptr);
    EXPECT_EQ(text("cmboxParticleSkin"), "Particles 64");

    // Blend 0 matches no item, so selection and text must be cleared instead of staying at the
    // mask item. The skin list goes by name: an unknown skin is still shown as text, with nothing
    // selected.
    p->blend = 0;
    p->skinName = "no such skin";
    show("Fire", "awkward");
    EXPECT_EQ(blend->getSelectedItem(), nullptr);
    EXPECT_EQ(text("cmboxParticleBlend"), "");
    EXPECT_EQ(skin->getSelectedItem(), nullptr);
    EXPECT_EQ(text("cmboxParticleSkin"), "no such skin");
}

TEST_F(ParticlePanel, ALabelsNumberBoxSetsItsSliderAndTheValueWithoutClimbing) {
    auto p = awkwardParticle();
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    show("Fire", "awkward");
    // `channel` picks one group of start, end and variance in the preset and `part` one number of
    // it; the second case leads to p->angle.endValue. `expected` is kept apart from `typed`
    // because the stored value can differ: -45.5 typed for the angle ends as -45, while gravity
    // keeps 0.2 and speed 2.5.
    struct Case {
        const char* label;
        const char* typed;
        float TPSEV::*part;
        TPSEV TParticleSettings::*channel;
        float expected;
    };
    const Case cases[] = {
        {"labelParticleAngleStart", "30", &TPSEV::startValue, &TParticleSettings::angle, 30.0f},
        {"labelParticleAngleEnd", "-45.5", &TPSEV::endValue, &TParticleSettings::angle, -45.0f},
        {"labelParticleGravityStart", "0.2", &TPSEV::startValue, &TParticleSettings::gravity, 0.2f},
        {"labelParticleSpeedVariance", "2.5", &TPSEV::variance, &TParticleSettings::speed, 2.5f},
    };
    for (const Case& c : cases) {
        // Clicking a label opens a temporary edit box named after it, such as
        // TMP_labelParticleAngleStart.
        raise(c.label, CEGUI::Window::EventMouseClick);
        const std::string boxName = std::string("TMP_") + c.label;
        CEGUI::Window* box = WindowRegistry::find(boxName);
        ASSERT_NE(box, nullptr) << c.label;
        box->setText(c.typed);
        raise(boxName, CEGUI::Editbox::EventTextAccepted);
        // CEGUI puts a destroyed window into a dead pool and frees it later, normally when a frame
        // is drawn. No frame is drawn here, so the pool is emptied by hand before the box is
        // checked to be gone.
        CEGUI::WindowManager::getSingleton().cleanDeadPool();
        EXPECT_EQ(WindowRegistry::find(boxName), nullptr) << c.label;
        EXPECT_EQ((*p).*(c.channel).*(c.part), c.expected) << c.label;
        // The label must show the stored value, not the typed one: after -45.5 it reads as for
        // -45.
        EXPECT_EQ(text(c.label), labelText(*findSliderOfLabel(c.label), c.expected));
    }
}

TEST_F(ParticlePanel, NothingIsStoredBeforeThePreviewHasEverStarted) {
    auto p = awkwardParticle();
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    // The lists are filled without createPreviewEmitter. The widgets then show the preset, yet
    // moving the speed slider to 5 leaves the 1.7 in it.
    TEmitterEditor::renewEmittersList("Fire");
    TParticleEditor::renewParticlesList("awkward");
    find<CEGUI::Slider>("sldParticleSpeedStart")->setCurrentValue(5.0f);
    EXPECT_FLOAT_EQ(p->speed.startValue, 1.7f);
    TParticleEditor::createPreviewEmitter("", "");
    // A position other than the last one is used, because a CEGUI slider raises its change event
    // only when its value really changes.
    find<CEGUI::Slider>("sldParticleSpeedStart")->setCurrentValue(6.0f);
    EXPECT_FLOAT_EQ(p->speed.startValue, 6.0f);
}

TEST_F(ParticlePanel, ANewParticlePresetIsASaveableCopyAndOnlyLevelPresetsAreRemoved) {
    auto* box = find<CEGUI::Combobox>("cmboxParticleName");
    show("Fire", "Fire");
    // Adding copies the preset shown, puts an underscore before its name, so Fire gives _Fire, and
    // makes the copy the one shown.
    EXPECT_EQ(TParticleEditor::addParticleSettings(CEGUI::EventArgs()), 1);
    auto copy = TParticleEditor::FindParticleSettingsFromName("_Fire");
    ASSERT_EQ(copy->name, "_Fire");
    EXPECT_EQ(copy->doNotSave, 0);
    expectSameValues(Half::Particle, TParticleEditor::FindParticleSettingsFromName("Fire").get(), copy.get(),
                     "_Fire");
    EXPECT_EQ(text("cmboxParticleName"), "_Fire");
    EXPECT_FALSE(find<CEGUI::Window>("btnParticleRemove")->isDisabled());

    // Removal goes by the text of the list box, so setting the text is enough to choose the
    // preset. The result is 0 for a built-in or an empty name, and 1 once a preset has been
    // removed.
    box->setText("Fire");
    EXPECT_EQ(TParticleEditor::removeParticleSettings(CEGUI::EventArgs()), 0);
    EXPECT_EQ(TParticleEditor::FindParticleSettingsFromName("Fire")->name, "Fire");
    box->setText("");
    EXPECT_EQ(TParticleEditor::removeParticleSettings(CEGUI::EventArgs()), 0);
    box->setText("_Fire");
    EXPECT_EQ(TParticleEditor::removeParticleSettings(CEGUI::EventArgs()), 1);
    EXPECT_EQ(TParticleEditor::getInstance().FindObjectFromName("_Fire"), nullptr);
    // The 29 built-ins remain and the list falls back to its first entry. That entry is a
    // built-in, so the remove button and the name box are disabled below.
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 29);
    EXPECT_EQ(text("cmboxParticleName"), catalogueNames(TParticleEditor::getInstance()).front());

    // The built-in shown is not removable; its settings stay editable for the running game.
    EXPECT_TRUE(find<CEGUI::Window>("btnParticleRemove")->isDisabled());
    EXPECT_TRUE(find<CEGUI::Window>("editboxParticleName")->isDisabled());
}

TEST_F(ParticlePanel, ANewEmitterPresetIsASaveableCopyAndOnlyLevelPresetsAreRemoved) {
    auto* box = find<CEGUI::Combobox>("cmboxEmitterName");
    show("Smoke", "Fire");
    // The emitter side follows the same rule: Smoke is copied to _Smoke, and the copy's name box
    // is enabled.
    EXPECT_EQ(TEmitterEditor::addEmitterSettings(CEGUI::EventArgs()), 1);
    auto copy = TEmitterEditor::FindEmitterSettingsFromName("_Smoke");
    ASSERT_EQ(copy->name, "_Smoke");
    EXPECT_EQ(copy->doNotSave, 0);
    expectSameValues(Half::Emitter, TEmitterEditor::FindEmitterSettingsFromName("Smoke").get(), copy.get(),
                     "_Smoke");
    EXPECT_FALSE(find<CEGUI::Window>("editboxEmitterName")->isDisabled());

    // Refused for the built-in, accepted for the copy. Afterwards the 16 built-ins are left and
    // the name box is disabled again.
    box->setText("Smoke");
    EXPECT_EQ(TEmitterEditor::removeEmitterSettings(CEGUI::EventArgs()), 0);
    box->setText("_Smoke");
    EXPECT_EQ(TEmitterEditor::removeEmitterSettings(CEGUI::EventArgs()), 1);
    EXPECT_EQ(TEmitterEditor::getInstance().FindObjectFromName("_Smoke"), nullptr);
    EXPECT_EQ(TEmitterEditor::getInstance().Count(), 16);
    EXPECT_TRUE(find<CEGUI::Window>("editboxEmitterName")->isDisabled());
}

TEST_F(ParticlePanel, RemovingTheLastPresetShowsDefault) {
    // Emptying the catalogue makes the awkward preset its single entry, so removing that one takes
    // the count to 0.
    TParticleEditor::getInstance().Reset(1);
    TParticleEditor::getInstance().addNewNamedObject(awkwardParticle(), "awkward", 0);
    show("Fire", "awkward");
    EXPECT_EQ(TParticleEditor::removeParticleSettings(CEGUI::EventArgs()), 1);
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 0);
    EXPECT_EQ(text("cmboxParticleName"), "Default");
    // The awkward preset had a life time of 1500, so a label for 1000 proves that the panel was
    // refilled from the default and not left as it was.
    EXPECT_EQ(text("labelParticleLifeTime"), labelText(*findSlider("sldParticleLifeTime"), 1000.0f));
}

TEST_F(ParticlePanel, TheNameBoxRenamesALevelPresetAndAnEmptyNameIsRefused) {
    auto p = awkwardParticle();
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    show("Fire", "awkward");
    // Setting the text stands for typing; the accepted event makes the editor take the name. The
    // preset is renamed in place, so the catalogue finds the same object under the new name.
    find<CEGUI::Window>("editboxParticleName")->setText("renamed");
    raise("editboxParticleName", CEGUI::Editbox::EventTextAccepted);
    EXPECT_EQ(p->name, "renamed");
    EXPECT_EQ(TParticleEditor::FindParticleSettingsFromName("renamed"), p);
    EXPECT_EQ(text("cmboxParticleName"), "renamed");

    // An empty name leaves the preset as it is, and the box goes back to the stored name.
    find<CEGUI::Window>("editboxParticleName")->setText("");
    raise("editboxParticleName", CEGUI::Editbox::EventTextAccepted);
    EXPECT_EQ(p->name, "renamed");
    EXPECT_EQ(text("editboxParticleName"), "renamed");
}

TEST_F(ParticlePanel, ACheckBoxStoresItsOwnSettingOnly) {
    auto e = awkwardEmitter();
    TEmitterEditor::getInstance().addNewNamedObject(e, "awkward", 0);
    show("awkward", "Fire");
    // setSelected raises the state change event itself when the state changes, so raise() is not
    // needed.
    find<CEGUI::ToggleButton>("chkEmitterLockXPosition")->setSelected(true);
    EXPECT_EQ(e->lockXPosition, 1);
    EXPECT_EQ(e->lockYPosition, 0);
    // Going to another preset and back refills the check boxes from the stored settings. Without
    // the detour they could simply still show the click.
    show("Fire", "Fire");
    show("awkward", "Fire");
    EXPECT_TRUE(find<CEGUI::ToggleButton>("chkEmitterLockXPosition")->isSelected());
    EXPECT_FALSE(find<CEGUI::ToggleButton>("chkEmitterLockYPosition")->isSelected());
}

TEST_F(ParticlePanel, TheMiddleOfACentredSliderIsZero) {
    auto p = awkwardParticle();
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    show("Fire", "awkward");
    // A CEGUI slider starts at 0, so a range with negative values has to be shifted onto it:
    // position 0.5 is the middle and stands for 0. The comparison is exact, so a rounding
    // remainder would fail.
    find<CEGUI::Slider>("sldParticleGravityStart")->setCurrentValue(0.5f);
    EXPECT_EQ(p->gravity.startValue, 0.0f);
    EXPECT_EQ(text("labelParticleGravityStart"), GetLocaleText("start", "") + " (0.000) :");
    find<CEGUI::Slider>("sldParticleAngleEnd")->setCurrentValue(0.5f);
    EXPECT_EQ(p->angle.endValue, 0.0f);
}

TEST_F(ParticlePanel, ShowingAPresetWhileThePanelIsOpenRestartsThePreviewWithIt) {
    // The panel is opened first because the preview runs while the panel is visible; hiding it at
    // the end stops the preview.
    find<CEGUI::Window>("particlePanel")->show();
    show("Smoke", "Fire");
    TEmitter* preview = TParticleEditor::previewEmitter().get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->emitterSettings.name, "Smoke");
    EXPECT_EQ(preview->particleSettings.name, "Fire");
    TParticleEditor::renewParticlesList("Spark");
    // A restart may replace the emitter, so the pointer is fetched again and the old one is no
    // longer used. Just the particle list was renewed, so the emitter half must still be Smoke.
    preview = TParticleEditor::previewEmitter().get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->particleSettings.name, "Spark");
    EXPECT_EQ(preview->emitterSettings.name, "Smoke");
    // The preview stands in the middle of the screen.
    EXPECT_EQ(
        preview->emitterSettings.X.startValue,
        mouseToWorldSnapped(static_cast<int>(virtualWidth / 2), static_cast<int>(virtualHeight / 2), 0, 0).x);

    find<CEGUI::Window>("particlePanel")->hide();
    EXPECT_FALSE(TParticleEditor::previewEmitter().isLive());
}

} // namespace

namespace {

TEST_F(ParticlePanel, ASkinOfOneOrTwoFramesDisablesTheFrameSlidersAndThreeFramesGiveAMaximumOfTwo) {
    // Both skins borrow picture, size and flags from Particles 32 and are given 2 and 3 frames, so
    // no further picture file is needed.
    for (const DefaultSkin& skin : defaultSkins()) {
        if (skin.name != std::string("Particles 32")) continue;
        ASSERT_EQ(TSkinEditor::loadSkin("Two Frames", skin.url, skin.width, skin.height, 2, skin.flags, 0, 1),
                  1);
        ASSERT_EQ(
            TSkinEditor::loadSkin("Three Frames", skin.url, skin.width, skin.height, 3, skin.flags, 0, 1), 1);
    }
    auto p = awkwardParticle();
    TParticleEditor::getInstance().addNewNamedObject(p, "awkward", 0);
    p->setSkin("Two Frames");
    show("Fire", "awkward");
    for (const char* name : {"sldParticleFrameStart", "sldParticleFrameEnd", "sldParticleFrameVariance"}) {
        EXPECT_TRUE(find<CEGUI::Slider>(name)->isDisabled()) << name;
        EXPECT_EQ(text(name), "0") << name;
    }
    // The sliders were disabled by the two-frame skin, so this also checks that they are enabled
    // again.
    p->setSkin("Three Frames");
    show("Fire", "awkward");
    for (const char* name : {"sldParticleFrameStart", "sldParticleFrameEnd", "sldParticleFrameVariance"}) {
        EXPECT_FALSE(find<CEGUI::Slider>(name)->isDisabled()) << name;
        // Frames count from 0, so three of them give a highest frame of 3 - 1 = 2.
        EXPECT_EQ(find<CEGUI::Slider>(name)->getMaxValue(), 2.0f) << name;
    }
    // The lower range shows the frame at its end without storing it.
    EXPECT_EQ(p->Frame.startValue, 40.0f);
}

} // namespace

namespace {

// Chooses `name` in a preset list as the user does: the item selected, then the list's
// "ListSelectionAccepted".
void choose(const std::string& list, const std::string& name) {
    auto* box = find<CEGUI::Combobox>(list);
    ASSERT_NE(box, nullptr);
    // A null start item makes the search begin at the top of the list.
    CEGUI::ListboxItem* item = box->findItemWithText(toCeguiString(name), nullptr);
    ASSERT_NE(item, nullptr) << name;
    box->setItemSelectState(item, true);
    raise(list, CEGUI::Combobox::EventListSelectionAccepted);
}

TEST_F(ParticlePanel, ChoosingAPresetBeyondTheSlidersRangesShowsItWithoutStoringTheClampedValues) {
    // A life time of 25000, a speed of 50 and a scale of 12.5 lie beyond the ends of their
    // sliders. CEGUI clamps a slider to its range and the move raises the change event, so filling
    // must keep that event from storing the clamped value.
    auto wide = awkwardParticle();
    wide->name = "wide";
    wide->lifeTime = 25000;
    wide->speed.setValues(50, 35, 1);
    wide->xScale.setValues(12.5f, 0.5f);
    TParticleEditor::getInstance().addNewNamedObject(wide, "wide", 0);
    auto far = awkwardEmitter();
    far->name = "far";
    far->quantity = 900;
    far->X.setValues(1500, -1500);
    TEmitterEditor::getInstance().addNewNamedObject(far, "far", 0);
    TParticleSettings wideBefore;
    TParticleSettings::copyParticleSettings(*wide, wideBefore);
    TEmitterSettings farBefore;
    TEmitterSettings::copyEmitterSettings(*far, farBefore);
    farBefore.cycle = far->cycle;

    // This starts the preview, so edits are stored from here on and a clamped value would reach
    // the presets if filling let it through. The choices below then go through the lists' own
    // handlers, not through show().
    show("Fire", "Fire");
    choose("cmboxParticleName", "wide");
    choose("cmboxEmitterName", "far");
    EXPECT_EQ(text("editboxParticleName"), "wide");
    EXPECT_EQ(text("editboxEmitterName"), "far");
    expectSameValues(Half::Particle, &wideBefore, wide.get(), "wide");
    expectSameValues(Half::Emitter, &farBefore, far.get(), "far");
    // The labels show the values themselves, not the sliders' limits.
    EXPECT_EQ(text("labelParticleLifeTime"), labelText(*findSlider("sldParticleLifeTime"), 25000.0f));
    EXPECT_EQ(text("labelEmitterQuantity"), labelText(*findSlider("sldEmitterQuantity"), 900.0f));
}

} // namespace
