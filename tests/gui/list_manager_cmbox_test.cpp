// Filling the game's combo box (CEGUI on its Null renderer) from a named list.
#include "entities/assets/list_manager.hpp"

#include "gui_environment.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The image the selected items must use as their brush; the colour test registers it when the look
// has not.
const char* const brushName = "AquaLook/ListboxSelectionBrush";

struct Asset {
    std::string label;
};

// Records the objects passed to updateWidgets instead of showing them, so a test can tell whether
// an update happened and for which object.
class AssetCatalogue : public TListManager {
  public:
    std::vector<void*> shown;
    void updateWidgets(void* object) override { shown.push_back(object); }
    // Returns the shared pointer so that tests can compare the object's address with what the box
    // items and the update calls carry.
    std::shared_ptr<Asset> add(const std::string& name, int internal) {
        auto asset = std::make_shared<Asset>(Asset{name});
        addNewNamedObject(asset, name, internal);
        return asset;
    }
};

class ListCombobox : public testing::Test {
  protected:
    void SetUp() override {
        box = static_cast<CEGUI::Combobox*>(addTestWindow("AquaLook/Combobox", "cmboxListManagerTest"));
        ASSERT_NE(box, nullptr);
    }
    // The windows go here, before the fixture's list is destroyed, so no box item outlives the
    // objects its user data points to.
    void TearDown() override { clearTestWindows(); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < box->getItemCount(); ++i)
            out.push_back(box->getListboxItemFromIndex(i)->getText().c_str());
        return out;
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (size_t i = 0; i < box->getItemCount(); ++i)
            out.push_back(box->getListboxItemFromIndex(i)->isSelected());
        return out;
    }

    CEGUI::Combobox* box = nullptr;
    AssetCatalogue list;
};

using Texts = std::vector<std::string>;
using Selection = std::vector<bool>;

TEST_F(ListCombobox, FillsItemsInListOrderWithIdsAndObjects) {
    auto crate = list.add("Crate", 1);
    auto lower = list.add("crate", 0);
    auto rock = list.add("Rock", 0);
    // "Crate" and "crate" differ only in case, and only the exact match at index 1 is selected.
    // The last argument, 1, asks for an update, so that object alone is passed to updateWidgets.
    EXPECT_EQ(list.populateCmbox(box, "crate", 1), 0);
    EXPECT_EQ(texts(), (Texts{"Crate", "crate", "Rock"}));
    const void* objects[] = {crate.get(), lower.get(), rock.get()};
    for (size_t i = 0; i < 3; ++i) {
        const CEGUI::ListboxItem* item = box->getListboxItemFromIndex(i);
        EXPECT_EQ(item->getID(), i);
        // The user data is the object's raw address; the item does not share ownership.
        EXPECT_EQ(item->getUserData(), objects[i]);
    }
    EXPECT_EQ(selection(), (Selection{false, true, false}));
    EXPECT_EQ(list.shown, (std::vector<void*>{lower.get()}));

    // A refill replaces the items.
    list.shown.clear();
    list.populateCmbox(box, "Rock", 0);
    EXPECT_EQ(texts(), (Texts{"Crate", "crate", "Rock"}));
    EXPECT_EQ(selection(), (Selection{false, false, true}));
    EXPECT_TRUE(list.shown.empty()) << "no update without the update flag";
}

TEST_F(ListCombobox, SelectsTheFirstItemOnlyForAnEmptyName) {
    auto first = list.add("sun", 1);
    list.add("moon", 1);

    // A name that matches nothing selects nothing, so there is no object to update even with the
    // flag set. The empty name below differs: it falls back to the first item.
    list.populateCmbox(box, "SUN", 1);
    EXPECT_EQ(selection(), (Selection{false, false})) << "the selection compares case";
    EXPECT_EQ(box->getSelectedItem(), nullptr);
    EXPECT_TRUE(list.shown.empty());

    list.populateCmbox(box, "", 1);
    EXPECT_EQ(selection(), (Selection{true, false}));
    EXPECT_EQ(box->getSelectedItem(), box->getListboxItemFromIndex(0));
    EXPECT_EQ(list.shown, (std::vector<void*>{first.get()}));

    list.shown.clear();
    list.populateCmbox(box, "", 0);
    EXPECT_EQ(selection(), (Selection{true, false}));
    EXPECT_TRUE(list.shown.empty());
}

TEST_F(ListCombobox, WithoutAListTheBoxIsLeftAloneAndAnEmptiedListEmptiesIt) {
    box->addItem(new CEGUI::ListboxTextItem("kept"));
    // Nothing was ever added, so there is no list to fill from: the call returns 0 before it
    // touches the existing item.
    EXPECT_EQ(list.populateCmbox(box, "", 1), 0);
    EXPECT_EQ(texts(), Texts{"kept"});

    list.add("gone", 0);
    // After Reset the list exists but is empty, so filling removes even the "kept" item. The empty
    // name finds no first item to select, hence no update.
    list.Reset(1);
    list.populateCmbox(box, "", 1);
    EXPECT_EQ(box->getItemCount(), 0u);
    EXPECT_TRUE(list.shown.empty());
}

TEST_F(ListCombobox, ItemsWearTheCatalogueColours) {
    // ImageManager throws when an image name is created twice, so the brush is only added when it
    // is missing.
    if (!CEGUI::ImageManager::getSingleton().isDefined(brushName))
        CEGUI::ImageManager::getSingleton().create("BasicImage", brushName);
    list.add("Crate", 1);
    list.populateCmbox(box, "Crate", 0);
    auto* item = static_cast<CEGUI::ListboxTextItem*>(box->getListboxItemFromIndex(0));
    // The plain items of the catalogue lists take the look's colours: white on its dark lists.
    EXPECT_EQ(item->getTextColours().d_top_left, CEGUI::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    // The packed value has alpha first, so FF makes the selection colour opaque.
    EXPECT_EQ(item->getSelectionColours().d_top_left, CEGUI::Colour(0xFF2E6BC0));
    ASSERT_NE(item->getSelectionBrushImage(), nullptr);
    EXPECT_EQ(item->getSelectionBrushImage()->getName(), brushName);
}

TEST_F(ListCombobox, NewObjectNamedFromTheBoxText) {
    auto crate = std::make_shared<Asset>();
    box->setText("Crate");
    // A name taken from the box gets a leading underscore; an empty text gives "Default" without
    // one.
    EXPECT_EQ(list.addNewObjectFromCmBox(crate, box, 0), "_Crate");
    box->setText("");
    EXPECT_EQ(list.addNewObjectFromCmBox(crate, box, 0), "Default");
    // This search ignores case, finding "_Crate" from "_crate", unlike the selection in
    // populateCmbox.
    EXPECT_EQ(list.FindObjectFromName("_crate"), crate);
    // The same object was added under two names, and each entry counts.
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
