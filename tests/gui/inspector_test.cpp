// The level editor's property inspector on CEGUI's Null renderer, with its own panel layout and
// real entities in a real physics world: selecting rows, editing through the combo box, the
// text box and the slider, the choice lists of tagged rows, and the inspected entity's removal.
#include "editor/level_editor.hpp"

#include "entities/properties/color_property.hpp"
#include "entities/properties/inspector_rows.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/string_property.hpp"
#include "gui_environment.hpp"
#include "props/ground_edges.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/inspector_value_item.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/polygon_def.hpp"
#include "support/entity_world.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;

const std::string kLayouts = std::string(KELVORAN_SOURCE_DIR) + "/data/layouts/";

// An entity with one row of each kind the tests need, counting the calls the inspector makes.
class Inspected : public TB2Object {
  public:
    // The range -1..1 makes the start value 0 the middle of the slider. The "[D]" in the title
    // picks the choice list that the combo box offers for this row.
    T_Int direction{this, 0, -1, 1, "direction", "[D] Direction"};
    T_Color tint{this, 255, 255, 255, 1.0f, 3, "tint"};
    T_String note{this, "", "note", "[T] Note"};
    // Starts at 5 in 0..10, so its slider stands at 0.5. The "Locked steps" row shows the same
    // number.
    T_Int steps{this, 5, 0, 10, "steps", "Steps"};
    // Counts runs of Init. A setter that rebuilds the entity raises it by one, so an unchanged
    // count shows that nothing was applied.
    int inits = 0;
    int moves = 0;
    b2Fixture* shape = nullptr;
    PolygonDef shapeDef;

    // Init reads Pos to place the box, so the position is given in the setup callback and not
    // after creation.
    static std::shared_ptr<Inspected> Create(b2Vec2 positionPx) {
        return createEntity<Inspected>(nullptr, [&](Inspected& e) { e.Pos.Set(positionPx); });
    }
    void Remove() override { removeFromLevel(); }
    void Update() override {}
    // Runs at creation and again on each rebuild, on the same object. Whatever it sets up must
    // therefore replace what an earlier run left.
    int Init() override {
        ++inits;
        nodeName = "Inspected";
        // Every run makes a new body, so the old one is given up first. Without this a rebuild
        // would leave the earlier body in the world.
        handBodyToDestruction();
        b2Vec2 half(8.0f, 8.0f);
        createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, 0, 0.0f, 0.5f, 0.0f, 0.0f,
                       0.0f, 0x08, 0, 0xFFFF);
        initSpacialCoordinates();
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }
    // Counts the call and passes it on, so the body and Pos still follow. The argument is in
    // metres while Pos is in pixels, at 12 pixels to the metre: x = 40 becomes 480.
    void moveObject(b2Vec2 positionMetres) override {
        ++moves;
        TB2Object::moveObject(positionMetres);
    }
    // The order of these calls is the order of the rows, and the tests rely on it: name is row 0,
    // life 1, the two of Pos 2 and 3, angle 4, scaling 5, direction 6, the five of tint 7 to 11,
    // note 12, steps 13, the locked row 14 and shift 15 and 16.
    void inspectObject() override {
        name.Add(1, 0);
        life.Add(4, 0);
        // The second argument ends up as the id of the row's items: the x row, row 2, is checked
        // for 7999990. The ordinary rows pass 0.
        Pos.Add(4, 7999990);
        angle.Add(4, 7999994);
        scaling.Add(4, 7999993);
        direction.Add(8, 0);
        tint.Add(3, 0);
        note.Add(8, 0);
        steps.Add(8, 0);
        // A row that shows a value but offers no setter.
        addInspectorRows(steps, {{"", "Locked steps", std::to_string(steps.Get())}}, 8, 0);
        shift.Add(7, 1, 0);
    }
};

class Inspector : public EntityWorldTest {
  protected:
    // Static, so the materials are loaded once for the whole suite and not for each test.
    static void SetUpTestSuite() { loadBuiltIns({"Grid", "Border Center", "Grass Center"}, {}); }

    // The order matters: the world comes first, then the panel, then the editor's search for its
    // widgets, which needs the panel loaded, then its event handlers. The entity comes last. If an
    // ASSERT fails here the test body is skipped, but TearDown still runs.
    void SetUp() override {
        EntityWorldTest::SetUp();
        useGameLayoutsAndLanguage();
        panel = loadManagerLayout("objectInspectorPanel.layout", "inspector test");
        ASSERT_NE(panel, nullptr);
        guiRoot().addChild(panel);
        panel->show();
        // The editor keeps its widgets in static state while each test loads a fresh panel, so
        // they have to be looked up again every time before the handlers are attached.
        TLevelEditor::findInspectorWidgets();
        TLevelEditor::subscribeInspectorEvents();
        list = WindowRegistry::getAs<CEGUI::MultiColumnList>("mcListPropertyInspector");
        combo = WindowRegistry::getAs<CEGUI::Combobox>("cmboxInspectorProperty");
        edit = WindowRegistry::getAs<CEGUI::MultiLineEditbox>("editboxInspectorProperty");
        slider = WindowRegistry::getAs<CEGUI::Slider>("sldObjectInspector");
        ASSERT_TRUE(list && combo && edit && slider);
        // Counts each value change that reaches subscribers. A change made with the slider's
        // events muted leaves the count alone, which is how a test tells placing the slider from
        // dragging it.
        slider->subscribeEvent(CEGUI::Slider::EventValueChanged, [this](const CEGUI::EventArgs&) {
            ++sliderEvents;
            return true;
        });
        entity = Inspected::Create({300.0f, 150.0f});
        ASSERT_TRUE(entity);
    }
    // The inspector lets go of the entity and empties its widgets while both still exist. The
    // entity goes before its world does, and the windows go last.
    void TearDown() override {
        TLevelEditor::clearInspector();
        entity.reset();
        EntityWorldTest::TearDown();
        clearTestWindows();
    }

    // The row whose title is `title`; fails the test when there is none.
    unsigned int row(const std::string& title) const {
        // Returns the first match. A missing title is a non-fatal failure, so the test goes on
        // with row 0 and later checks may fail as a consequence.
        for (unsigned int i = 0; i < list->getRowCount(); ++i)
            if (cell(i, 0) == title) return i;
        ADD_FAILURE() << "no row " << title;
        return 0;
    }
    // The cell must hold an item, since the result is used without a null check.
    std::string cell(unsigned int r, unsigned int column) const {
        return fromCeguiString(list->getItemAtGridReference(CEGUI::MCLGridRef(r, column))->getText());
    }
    // In RowSingle mode, selecting the cell in column 0 selects its whole row and drops the
    // previous selection. The list fires its selection event, so the inspector reacts as it does
    // to a click.
    void select(unsigned int r) { list->setItemSelectState(CEGUI::MCLGridRef(r, 0), true); }
    // Gives the row index, or -1 when nothing is selected.
    int selectedIndex() const {
        CEGUI::ListboxItem* item = list->getFirstSelectedItem();
        return item ? static_cast<int>(list->getItemRowIndex(item)) : -1;
    }
    // Calls the handlers subscribed to the event on this window without any mouse or keyboard
    // input. It changes no state itself, so texts and slider values must be set beforehand.
    static void fire(CEGUI::Window* window, const CEGUI::String& event) {
        CEGUI::WindowEventArgs args(window);
        window->fireEvent(event, args, CEGUI::Window::EventNamespace);
    }
    // What a click on an item of the combo box's drop list does.
    void choose(const std::string& text) {
        // The preselected item is cleared first, so the chosen one is the only selection when the
        // accept event arrives. The combo box then copies that item's text into its edit field and
        // tells its own subscribers. A failed ASSERT here leaves only this helper, not the calling
        // test.
        CEGUI::ComboDropList* drop = combo->getDropList();
        CEGUI::ListboxItem* item = combo->findItemWithText(toCeguiString(text), nullptr);
        ASSERT_NE(item, nullptr) << text;
        drop->clearAllSelections();
        drop->setItemSelectState(item, true);
        CEGUI::WindowEventArgs args(drop);
        drop->fireEvent(CEGUI::ComboDropList::EventListSelectionAccepted, args,
                        CEGUI::ComboDropList::EventNamespace);
    }
    std::vector<std::string> choices() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < combo->getItemCount(); ++i)
            texts.push_back(fromCeguiString(combo->getListboxItemFromIndex(i)->getText()));
        return texts;
    }
    // Every value the entity saves, as its rows show them.
    std::vector<std::string> values() const {
        std::vector<std::string> all;
        for (const TOI* p : entity->properties())
            for (const InspectorRow& r : p->inspectorRows())
                all.push_back(r.title + "=" + r.valueText);
        return all;
    }

    // The windows belong to CEGUI and are destroyed by clearTestWindows; these pointers only
    // borrow them.
    CEGUI::Window* panel = nullptr;
    CEGUI::MultiColumnList* list = nullptr;
    CEGUI::Combobox* combo = nullptr;
    CEGUI::MultiLineEditbox* edit = nullptr;
    CEGUI::Slider* slider = nullptr;
    int sliderEvents = 0;
    std::shared_ptr<Inspected> entity;
};

TEST_F(Inspector, TheListHasTwoColumnsAndTheEntityRowsInTheirOrder) {
    TLevelEditor::doInspectList(entity.get());
    ASSERT_EQ(list->getColumnCount(), 2u);
    EXPECT_EQ(fromCeguiString(list->getHeaderSegmentForColumn(0).getText()),
              GetLocaleText("colProperties", ""));
    EXPECT_EQ(fromCeguiString(list->getHeaderSegmentForColumn(1).getText()), GetLocaleText("colValues", ""));
    EXPECT_EQ(list->getSelectionMode(), CEGUI::MultiColumnList::RowSingle);
    // Ten properties give 17 rows because some fill several: Pos and shift two each, tint five,
    // and steps is followed by its locked copy.
    ASSERT_EQ(list->getRowCount(), 17u);
    EXPECT_EQ(cell(0, 0), entity->name.inspectorTitle);
    EXPECT_EQ(cell(6, 0), "[D] Direction");
    EXPECT_EQ(cell(12, 0), "[T] Note");
    EXPECT_EQ(cell(14, 0), "Locked steps");
    EXPECT_EQ(cell(2, 1), "300.0");
    EXPECT_EQ(list->getItemAtGridReference(CEGUI::MCLGridRef(2, 0))->getID(), 7999990u);
    EXPECT_EQ(TLevelEditor::inspectedEntity(), entity.get());
    // No row is selected yet, so the slider has nothing to stand for and rests disabled at 0.
    EXPECT_TRUE(slider->isDisabled());
    EXPECT_EQ(slider->getCurrentValue(), 0.0f);
}

TEST_F(Inspector, SelectingRowsNeverChangesAValueNorMovesTheEntity) {
    entity->direction.Set(-1);
    // Blend 5 differs from the item that the combo box preselects for this row, which is 3. If
    // selecting the row applied the preselection, the value would change and the comparison below
    // would fail.
    entity->tint.setInspectorBlend("5");
    TLevelEditor::doInspectList(entity.get());
    const std::vector<std::string> before = values();
    // Taken after the two setters above, so only rebuilds caused by selecting rows would show.
    const int inits = entity->inits;
    for (unsigned int r = 0; r < list->getRowCount(); ++r) {
        select(r);
        SCOPED_TRACE(cell(r, 0));
        // The note row is shown in the text box, so the combo box is not expected to hold its
        // value.
        if (cell(r, 0) != "[T] Note") {
            EXPECT_EQ(fromCeguiString(combo->getText()), cell(r, 1));
        }
    }
    EXPECT_EQ(values(), before);
    EXPECT_EQ(entity->inits, inits);
    EXPECT_EQ(entity->moves, 0);
    EXPECT_EQ(sliderEvents, 0); // the slider is placed with its events muted
}

// The slider runs from 0 to 1 and its position is (value - min) / (max - min): direction 0 in
// -1..1 gives (0 + 1) / 2 = 0.5. Rows that cannot be dragged rest at 0.5 with the slider disabled.
TEST_F(Inspector, TheSliderStandsForTheSelectedRowsValueInItsRange) {
    TLevelEditor::doInspectList(entity.get());
    struct Case {
        std::string title;
        float position;
        bool enabled;
    };
    const std::vector<Case> cases{
        {GetLocaleText("xPos", ""), 0.25f, true},   // 300 of 0..1200
        {GetLocaleText("yPos", ""), 0.25f, true},   // 150 of 0..600
        {"[D] Direction", 0.5f, true},              // 0 of -1..1
        {"Steps", 0.5f, true},                      // 5 of 0..10
        {"Locked steps", 0.5f, false},              // no setter
        {entity->name.inspectorTitle, 0.5f, false}, // text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        select(row(c.title));
        EXPECT_NEAR(slider->getCurrentValue(), c.position, 1e-5f);
        EXPECT_EQ(!slider->isDisabled(), c.enabled);
    }
}

// Tries each way of changing a value in turn: the set button, a drag and the release after it.
// None may reach the entity, and none may rebuild it.
TEST_F(Inspector, AReadOnlyRowChangesNothing) {
    TLevelEditor::doInspectList(entity.get());
    const std::vector<std::string> before = values();
    const int inits = entity->inits;
    select(row("Locked steps"));
    EXPECT_EQ(fromCeguiString(combo->getText()), "5");
    combo->setText("9");
    fire(WindowRegistry::find("btnSetInspectorProperty"), CEGUI::PushButton::EventClicked);
    // Enabled by hand so that the disabled widget is not what holds the value back; the row's
    // missing setter has to do it.
    slider->setEnabled(true);
    slider->setCurrentValue(1.0f); // as if dragged
    fire(slider, CEGUI::Slider::EventThumbTrackEnded);
    EXPECT_EQ(values(), before);
    EXPECT_EQ(entity->inits, inits);
    EXPECT_EQ(entity->steps.Get(), 5);
}

TEST_F(Inspector, ATypedValueGoesToTheSetterAndTheRowsComeBackScrolledAndSelectedAsBefore) {
    // Thirty pixels cannot show 17 rows, so the list has to scroll. Without a scroll range the
    // check on the restored position would prove nothing.
    list->setHeight(CEGUI::UDim(0.0f, 30.0f)); // a list shorter than its rows
    TLevelEditor::doInspectList(entity.get());
    CEGUI::Scrollbar* bar = list->getVertScrollbar();
    ASSERT_GT(bar->getDocumentSize(), bar->getPageSize());
    // Document size minus page size is the largest position the bar accepts, so the list stands at
    // its very end.
    bar->setScrollPosition(bar->getDocumentSize() - bar->getPageSize());
    const float scroll = bar->getScrollPosition();
    ASSERT_GT(scroll, 0.0f);
    const unsigned int steps = row("Steps");
    select(steps);
    const int inits = entity->inits;
    // Setting the text alone applies nothing; the accept event, which Enter sends, passes it to
    // the row's setter.
    combo->setText("7");
    fire(combo, CEGUI::Combobox::EventTextAccepted);
    EXPECT_EQ(entity->steps.Get(), 7);
    EXPECT_EQ(entity->inits, inits + 1); // rebuilt from its properties
    EXPECT_EQ(cell(steps, 1), "7");
    // The edit refills the list, so the selection has to be put back on the same row index and the
    // scroll position restored with it.
    EXPECT_EQ(selectedIndex(), static_cast<int>(steps));
    EXPECT_FLOAT_EQ(list->getVertScrollbar()->getScrollPosition(), scroll);
    EXPECT_EQ(fromCeguiString(combo->getText()), "7");
}

TEST_F(Inspector, ChoosingAnItemOfATaggedListSetsItsNumber) {
    entity->tint.setInspectorBlend("5");
    TLevelEditor::doInspectList(entity.get());

    select(row(entity->tint.inspectorTitleBlend));
    const std::string alpha = "3 - " + GetLocaleText("alpha", "");
    ASSERT_EQ(choices().size(), 6u);
    EXPECT_EQ(choices()[0], "1 - " + GetLocaleText("mask", ""));
    EXPECT_EQ(choices()[2], alpha);
    // The item's id is the number before the dash, 3, and not its index, 2.
    EXPECT_EQ(combo->getListboxItemFromIndex(2)->getID(), 3u);
    EXPECT_TRUE(combo->getListboxItemFromIndex(2)->isSelected()); // preselected, not applied
    EXPECT_EQ(entity->tint.Get().blend, 5);
    // Only now does the blend go from 5 to 3: an accepted choice applies the value, a preselection
    // does not.
    choose(alpha);
    EXPECT_EQ(entity->tint.Get().blend, 3);

    select(row("[D] Direction"));
    const std::vector<std::string> direction{"-1 - " + GetLocaleText("left", ""),
                                             "0 - " + GetLocaleText("random", ""),
                                             "1 - " + GetLocaleText("right", "")};
    EXPECT_EQ(choices(), direction);
    // An item id is unsigned and cannot hold -1, so this item has id 0. Choosing it must still set
    // -1, so the id alone cannot decide the value.
    EXPECT_EQ(combo->getListboxItemFromIndex(0)->getID(), 0u);
    choose(direction[0]);
    EXPECT_EQ(entity->direction.Get(), -1);
    // Works without selecting the row again, because the row stays selected after the previous
    // choice was applied.
    choose(direction[2]);
    EXPECT_EQ(entity->direction.Get(), 1);
}

TEST_F(Inspector, TheFirstTagOfTheOrderChoosesTheList) {
    // "[B]" comes before "[AT]" in the order, wherever each stands in the title.
    entity->steps.inspectorTitle = "[AT] mode [B]";
    // The title is changed before this call because the rows take their titles when the list is
    // filled.
    TLevelEditor::doInspectList(entity.get());
    select(row("[AT] mode [B]"));
    ASSERT_EQ(choices().size(), 6u);
    EXPECT_EQ(choices()[0], "1 - " + GetLocaleText("mask", ""));
    // Adds a row to the list already on show. It lands at the end, so the next line reaches it by
    // the last index.
    entity->animationTween.Add(3, 0); // titled "[AT] ..."
    select(list->getRowCount() - 1);
    const std::vector<std::string> expected{"0 - " + GetLocaleText("progressive", ""),
                                            "1 - " + GetLocaleText("pingpong", ""),
                                            "2 - " + GetLocaleText("loop", "")};
    EXPECT_EQ(choices(), expected);
    select(row(entity->life.inspectorTitle)); // an untagged row empties the list
    EXPECT_TRUE(choices().empty());
}

TEST_F(Inspector, ATextRowIsEditedInTheTextBox) {
    entity->note.Set("Hello");
    TLevelEditor::doInspectList(entity.get());
    select(row("[T] Note"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(WindowRegistry::find("btnClearInspectorProperty")->isVisible());
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(slider->isVisible());
    // A starts-with test: rfind from position 0 can only match at the start. The box ends its text
    // with a line break of its own, so the whole text would not equal "Hello".
    EXPECT_EQ(fromCeguiString(edit->getText()).rfind("Hello", 0), 0u);
    fire(WindowRegistry::find("btnClearInspectorProperty"), CEGUI::PushButton::EventClicked);
    // An emptied box still holds its closing line break.
    EXPECT_EQ(fromCeguiString(edit->getText()), "\n");
    edit->setText("Mind\nthe gap");
    fire(WindowRegistry::find("btnSetInspectorProperty"), CEGUI::PushButton::EventClicked);
    EXPECT_EQ(entity->note.Get(), "Mind\nthe gap"); // without the box's own closing line break
    select(row(entity->life.inspectorTitle));
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(combo->isVisible());
}

// Each slider step moves the living body through moveObject, without a rebuild; only the release
// runs Init, once for the whole drag.
TEST_F(Inspector, DraggingThePositionSliderMovesTheEntityAndTheReleaseRebuildsIt) {
    TLevelEditor::doInspectList(entity.get());
    select(row(GetLocaleText("xPos", "")));
    const int inits = entity->inits;
    slider->setCurrentValue(0.5f);
    EXPECT_EQ(entity->moves, 1);
    // Half of the 0..1200 range is 600 pixels, and 600 / 12 puts the body at 50 metres.
    EXPECT_FLOAT_EQ(entity->Pos.Get().x, 600.0f);
    EXPECT_NEAR(entity->GetBody()->GetPosition().x, 50.0f, 1e-4f);
    EXPECT_EQ(entity->inits, inits);
    // The combo box shows three decimals where the list cell shows one.
    EXPECT_EQ(fromCeguiString(combo->getText()), "600.000");
    EXPECT_EQ(cell(row(GetLocaleText("xPos", "")), 1), "600.0");
    fire(slider, CEGUI::Slider::EventThumbTrackEnded);
    EXPECT_EQ(entity->inits, inits + 1);
    EXPECT_FLOAT_EQ(entity->Pos.Get().x, 600.0f);
}

TEST_F(Inspector, TheSpatialRowsFollowADrag) {
    TLevelEditor::doInspectList(entity.get());
    // Moves the entity past the inspector, as a drag in the level does, so the rows are stale
    // until the update call. The y axis is flipped between the units: 40 m gives x = 40 * 12 =
    // 480, and -20 m gives y = 20 * 12 = 240.
    entity->moveObject(b2Vec2(40.0f, -20.0f));
    entity->angle.Set(45.0f);
    entity->scaling.Set(2.0f);
    TLevelEditor::updateSpacialInspectorProperties();
    EXPECT_EQ(cell(row(GetLocaleText("xPos", "")), 1), "480.0");
    EXPECT_EQ(cell(row(GetLocaleText("yPos", "")), 1), "240.0");
    EXPECT_EQ(cell(row(entity->angle.inspectorTitle), 1), "45.000");
    EXPECT_EQ(cell(row(entity->scaling.inspectorTitle), 1), "2.000");
    EXPECT_EQ(cell(row("Steps"), 1), "5");
}

TEST_F(Inspector, TheNamesListHoldsTheNamedEntitiesWithABody) {
    entity->name.Set("gate");
    auto other = Inspected::Create({500.0f, 150.0f});
    // Never given a name, so it must not appear among the choices although it stands in the same
    // world.
    auto unnamed = Inspected::Create({700.0f, 150.0f});
    other->name.Set("lift");
    // The second argument is the name to preselect, here the item at index 1.
    TLevelEditor::addObjectNameToCmbox(combo, "lift");
    EXPECT_EQ(choices(), (std::vector<std::string>{"gate", "lift"}));
    EXPECT_TRUE(combo->getListboxItemFromIndex(1)->isSelected());
    EXPECT_FALSE(combo->getListboxItemFromIndex(0)->isSelected());
}

TEST_F(Inspector, RollingThePanelUpClipsTheComboBox) {
    // The cast relies on the root window of the layout being a FrameWindow.
    auto* frame = static_cast<CEGUI::FrameWindow*>(panel);
    frame->toggleRollup();
    // A window not clipped by its parent is drawn beyond the parent's edges, so it would still
    // show under a rolled-up panel. Unrolling must restore the unclipped state.
    EXPECT_TRUE(combo->isClippedByParent());
    frame->toggleRollup();
    EXPECT_FALSE(combo->isClippedByParent());
}

TEST_F(Inspector, RemovingTheInspectedEntityClearsTheRowsAndNothingReachesIt) {
    const b2Vec2 click(100.0f, 100.0f);
    auto polygon = TGroundEdges::Create(nullptr, &click);
    ASSERT_TRUE(polygon);
    struct Case {
        const char* what;
        TB2Object* target;
    };
    // The polygon comes last, so it is the most recently inspected object when it is freed below.
    // Both shared pointers outlive the loop, which keeps the raw targets valid through Remove.
    for (const Case& c : {Case{"entity", entity.get()}, Case{"terrain polygon", polygon.get()}}) {
        SCOPED_TRACE(c.what);
        TLevelEditor::doInspectList(c.target);
        ASSERT_GT(list->getRowCount(), 0u);
        select(0);
        c.target->Remove();
        EXPECT_EQ(list->getRowCount(), 0u);
        EXPECT_EQ(TLevelEditor::inspectedEntity(), nullptr);
        EXPECT_TRUE(fromCeguiString(combo->getText()).empty());
        EXPECT_TRUE(slider->isDisabled());
    }
    // Freed entities: the sanitizer build sees any row still pointing at them.
    const std::vector<std::string> before = values();
    const int inits = entity->inits;
    // Drops the test's own reference first, so releaseRemoved can free the polygon. The fixture
    // still holds the entity, so its counters stay readable.
    polygon.reset();
    TB2Object::releaseRemoved();
    combo->setText("1");
    fire(WindowRegistry::find("btnSetInspectorProperty"), CEGUI::PushButton::EventClicked);
    // Removal disabled the slider. It is enabled again so that the change and the release are
    // tried against an inspector without an entity.
    slider->setEnabled(true);
    slider->setCurrentValue(0.75f);
    fire(slider, CEGUI::Slider::EventThumbTrackEnded);
    TLevelEditor::updateSpacialInspectorProperties();
    EXPECT_EQ(entity->inits, inits);
    EXPECT_EQ(entity->moves, 0);
    EXPECT_EQ(values(), before);
}

TEST_F(Inspector, ClearingTheInspectorForgetsTheEntity) {
    TLevelEditor::doInspectList(entity.get());
    // Selecting Steps puts the slider at 0.5 and enables it, so the checks below see it really go
    // back to 0 and disabled.
    select(row("Steps"));
    TLevelEditor::clearInspector();
    EXPECT_EQ(list->getRowCount(), 0u);
    // Clearing drops the rows but keeps the columns, ready for the next entity.
    EXPECT_EQ(list->getColumnCount(), 2u);
    EXPECT_EQ(TLevelEditor::inspectedEntity(), nullptr);
    EXPECT_TRUE(slider->isDisabled());
    EXPECT_EQ(slider->getCurrentValue(), 0.0f);
}

} // namespace
