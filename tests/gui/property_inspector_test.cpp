// Property wrappers add their rows to the level editor's inspector, and editing a value cell
// reaches the wrapper's setter by name.
#include "entities/properties/color_property.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/vec2_property.hpp"
#include "gui_environment.hpp"
#include "shell/gui/inspector_value_item.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

namespace {

class PropertyInspector : public ::testing::Test {
  protected:
    void SetUp() override {
        // The wrappers' Add is handed no list, so this window name is what links them to the grid.
        list = static_cast<CEGUI::MultiColumnList*>(
            addTestWindow("TaharezLook/MultiColumnList", "mcListPropertyInspector"));
        list->addColumn("Properties", 0, CEGUI::UDim(0.55f, 0));
        list->addColumn("Values", 1, CEGUI::UDim(0.355f, 0));
    }
    void TearDown() override { clearTestWindows(); }

    std::string title(unsigned row) const {
        return list->getItemAtGridReference(CEGUI::MCLGridRef(row, 0))->getText().c_str();
    }
    // Null when the cell holds an ordinary list item instead of an editable value.
    InspectorValueItem* value(unsigned row) const {
        return dynamic_cast<InspectorValueItem*>(list->getItemAtGridReference(CEGUI::MCLGridRef(row, 1)));
    }

    // Owned by the GUI; clearTestWindows removes it, so it must not be used after TearDown.
    CEGUI::MultiColumnList* list = nullptr;
};

TEST_F(PropertyInspector, AColourAddsFiveRowsWhoseCellsSetItsComponents) {
    T_Color colour(nullptr, 255, 128, 0, 0.5f, 3, "color", {"Red", "Green", "Blue", "Alpha", "Blend"});
    colour.Add(4, 12);
    ASSERT_EQ(list->getRowCount(), 5u);
    EXPECT_EQ(title(0), "Red");
    EXPECT_EQ(title(4), "[B] Blend");
    // A row's title cell carries the address of its wrapper, so the wrapper must outlive the row.
    EXPECT_EQ(list->getItemAtGridReference(CEGUI::MCLGridRef(0, 0))->getUserData(), &colour);
    EXPECT_EQ(list->getItemAtGridReference(CEGUI::MCLGridRef(2, 0))->getID(), 12u);
    ASSERT_NE(value(3), nullptr);
    EXPECT_EQ(std::string(value(3)->getText().c_str()), "0.50");
    EXPECT_EQ(value(4)->setterName(), "setInspectorBlend");

    // Values beyond the limit are cut, so a blend of 9 is stored as 6. A leading dollar sign means
    // hexadecimal: $10 becomes 16.
    value(4)->callSetter("9");
    EXPECT_EQ(colour.Get().blend, 6);
    value(1)->callSetter("$10");
    EXPECT_EQ(colour.Get().green, 16);
}

TEST_F(PropertyInspector, AVectorShowsItsSecondRowOnlyWhenAsked) {
    T_b2vec2 force(nullptr, b2Vec2(0.0f, 0.0f), b2Vec2(-5.0f, -5.0f), b2Vec2(5.0f, 5.0f), "force", "Fx",
                   "Fy");
    // The second argument decides about the Fy row: 0 adds Fx alone, 1 adds both. The calls
    // append, giving 1 + 2 = 3 rows with Fy at index 2.
    force.Add(1, 0, 3);
    ASSERT_EQ(list->getRowCount(), 1u);
    force.Add(1, 1, 3);
    ASSERT_EQ(list->getRowCount(), 3u);
    EXPECT_EQ(title(2), "Fy");
    // The upper bound of the y component is 5, so 7.5 is stored as 5.
    value(2)->callSetter("7.5");
    EXPECT_FLOAT_EQ(force.Get().y, 5.0f);
}

TEST_F(PropertyInspector, AnIntegerRowEditsItsWrapper) {
    T_Int life(nullptr, 100, -1, 1000, "life", "Life");
    life.Add(0, 1);
    ASSERT_EQ(list->getRowCount(), 1u);
    EXPECT_EQ(std::string(value(0)->getText().c_str()), "100");
    // The range is -1 to 1000, so 2000 is stored as 1000.
    value(0)->callSetter("2000");
    EXPECT_EQ(life.Get(), 1000);
}

} // namespace
