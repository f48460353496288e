/*
 * Exercises a list of named objects through a small catalogue derived from `TListManager`,
 * covering additions, lookups by name, id or object, setters, resets, sorting and the filling of a
 * combo box. Entries carry an id and an internal flag: the flag decides whether an entry outlives
 * a partial reset, and ids are brought back in line with positions when something is added, not
 * when something is removed. Each test starts with a fresh catalogue, whose list does not exist
 * until the first entry arrives.
 */
#include "entities/assets/list_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Asset {
    std::string label;
};

// A catalogue of plain assets that records what its panel was asked to show.
class AssetCatalogue : public TListManager {
  public:
    std::vector<void*> shown;
    void updateWidgets(void* object) override { shown.push_back(object); }

    // The returned pointer shares ownership with the list, so tests can compare identities and
    // count references. A refused addition is reported as a test failure, but the object is still
    // returned.
    std::shared_ptr<Asset> add(const std::string& name, int internal) {
        auto asset = std::make_shared<Asset>(Asset{name});
        EXPECT_EQ(addNewNamedObject(asset, name, internal), 1) << name;
        return asset;
    }
    // A list that does not exist and one that is empty both give an empty vector, so tests that
    // care about the difference look at `List` itself.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (List)
            for (const TListObj& entry : *List)
                out.push_back(entry.name);
        return out;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        if (List)
            for (const TListObj& entry : *List)
                out.push_back(entry.id);
        return out;
    }
};

using Names = std::vector<std::string>;

class NamedList : public testing::Test {
  protected:
    AssetCatalogue list;
};

// Lookups, removals, renumbering and both kinds of reset must cope with the absent list, and none
// of them may create it.
TEST_F(NamedList, NoListUntilTheFirstEntry) {
    EXPECT_FALSE(list.List.has_value());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.renewIDs(), 0);
    EXPECT_EQ(list.FindObjectFromName("x"), nullptr);
    EXPECT_EQ(list.RemoveFromName("x"), 0);
    list.Reset(0);
    list.Reset(1);
    EXPECT_FALSE(list.List.has_value());
    EXPECT_TRUE(list.comboFilling("").items.empty());
    EXPECT_FALSE(list.comboFilling("").selectFirst);

    list.add("Crate", 0);
    ASSERT_TRUE(list.List.has_value());
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(NamedList, RefusesEntriesWithoutNameObjectOrWithNegativeId) {
    list.add("Keep", 0);
    auto asset = std::make_shared<Asset>();
    TListObj negative("Neg", asset, 0);
    // The id is overwritten by hand because the constructor arguments used here are only a name,
    // an object and the internal flag.
    negative.id = -1;
    struct Row {
        const char* what;
        TListObj entry;
    };
    const Row rows[] = {
        {"empty name", TListObj("", asset, 0)},
        {"no object", TListObj("Thing", nullptr, 0)},
        {"negative id", negative},
    };
    for (const Row& row : rows)
        EXPECT_EQ(list.addNewManagedItem(row.entry), 0) << row.what;
    EXPECT_EQ(list.addNewNamedObject(nullptr, "Thing", 1), 0);
    EXPECT_EQ(list.names(), Names{"Keep"});
}

// The four entries get ids 0 to 3. The partial reset drops 1 and 3, leaving 0 and 2, and adding
// "fresh" renumbers the list to 0, 1, 2. A full reset empties the list but keeps it in existence.
TEST_F(NamedList, BuiltInsStayThroughAPartialResetAndGoWithAFullOne) {
    auto sun = list.add("sun", 1);
    list.add("levelRock", 0);
    auto moon = list.add("moon", 1);
    list.add("levelTree", 0);

    list.Reset(0);
    EXPECT_EQ(list.names(), (Names{"sun", "moon"}));
    // Ids keep their old values until the next addition.
    EXPECT_EQ(list.ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.FindObjectFromName("MOON"), moon);

    list.add("fresh", 0);
    EXPECT_EQ(list.ids(), (std::vector<int>{0, 1, 2}));

    list.Reset(1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.List.has_value());
    EXPECT_EQ(list.FindObjectFromName("sun"), nullptr);
    // The catalogue released its reference; a holder still has the object.
    EXPECT_EQ(sun.use_count(), 1);
}

// Names are compared without regard to case and the earlier entry wins, so the built-in hides the
// level entry under either spelling. Lookups by object compare pointers and still reach it.
TEST_F(NamedList, ALevelEntryWithABuiltInsNameIsNeverFoundByName) {
    auto builtIn = list.add("Crate", 1);
    auto level = list.add("crate", 0);
    for (const char* spelling : {"Crate", "crate", "CRATE", "cRaTe"})
        EXPECT_EQ(list.FindObjectFromName(spelling), builtIn) << spelling;
    // Still listed: by object it is found.
    EXPECT_EQ(list.FindNameFromObject(level.get()), "crate");
    EXPECT_EQ(list.FindIDFromObject(level.get()), 1);
}

// Case is ignored but the whole name must match: one letter short or one letter extra finds
// nothing, and neither does an empty name.
TEST_F(NamedList, LookupByNameIgnoresCase) {
    auto a = list.add("BlueBird", 0);
    auto b = list.add("greenBird", 0);
    struct Row {
        const char* asked;
        std::shared_ptr<Asset> expected;
    };
    const Row rows[] = {
        {"bluebird", a},  {"BLUEBIRD", a},      {"BlueBird", a},        {"GreenBird", b},
        {"greenbird", b}, {"bluebir", nullptr}, {"bluebirds", nullptr}, {"", nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(list.FindObjectFromName(row.asked), std::static_pointer_cast<void>(row.expected))
            << row.asked;
}

TEST_F(NamedList, IdsFollowPositionsAfterEachAddition) {
    auto a = list.add("a", 0);
    auto b = list.add("b", 0);
    auto c = list.add("c", 0);
    EXPECT_EQ(list.ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.FindObjectFromID(1), b);

    // Removal leaves a gap, so the ids are now 1 and 2. Lookups go by the stored id, not by
    // position: 0 finds nothing although the list has a first entry.
    EXPECT_EQ(list.RemoveFromName("A"), 1);
    EXPECT_EQ(list.ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.FindObjectFromID(0), nullptr);
    EXPECT_EQ(list.FindObjectFromID(2), c);

    EXPECT_EQ(list.RemoveFromID(2), 1);
    EXPECT_EQ(list.RemoveFromID(2), 0);
    EXPECT_EQ(list.names(), Names{"b"});
    // An object that is not listed gives 0, which is also the id of the first entry after
    // numbering, so 0 alone does not prove that the object is present.
    EXPECT_EQ(list.FindIDFromObject(a.get()), 0);
    EXPECT_EQ(list.FindNameFromObject(a.get()), "");
}

// A setter returns 1 when it changed an entry and 0 when nothing matched. The steps build on each
// other: entry 0 ends up holding `replacement` and entry 1 holds `first`, so the two internal
// flags set near the end land on different entries. Both then survive the partial reset, while
// "level" does not.
TEST_F(NamedList, SettersReachTheFirstMatchingEntry) {
    auto first = list.add("Dup", 0);
    auto second = list.add("dup", 0);
    auto replacement = std::make_shared<Asset>(Asset{"new"});

    EXPECT_EQ(list.setNameFromObject(second.get(), "Renamed"), 1);
    EXPECT_EQ(list.names(), (Names{"Dup", "Renamed"}));
    EXPECT_EQ(list.setNameFromObject(replacement.get(), "x"), 0);

    EXPECT_EQ(list.setObjectFromName("DUP", replacement), 1);
    EXPECT_EQ(list.FindObjectFromID(0), replacement);
    EXPECT_EQ(list.setObjectFromName("none", replacement), 0);

    EXPECT_EQ(list.setObjectFromID(1, first), 1);
    EXPECT_EQ(list.FindObjectFromName("renamed"), first);
    EXPECT_EQ(list.setObjectFromID(7, first), 0);

    EXPECT_EQ(list.setInternalFromID(0, 1), 1);
    EXPECT_EQ(list.setInternalFromObject(first.get(), 1), 1);
    EXPECT_EQ(list.setInternalFromID(9, 1), 0);
    list.add("level", 0);
    list.Reset(0);
    EXPECT_EQ(list.names(), (Names{"Dup", "Renamed"}));
}

// The text is prefixed with an underscore even if it already has one, and empty text becomes
// "Default". A null object adds nothing and returns an empty name. The same object may be listed
// several times under different names.
TEST_F(NamedList, NewObjectFromBoxText) {
    auto crate = std::make_shared<Asset>();
    EXPECT_EQ(list.addNewObjectFromText(crate, "Crate", 0), "_Crate");
    EXPECT_EQ(list.addNewObjectFromText(crate, "_Crate", 0), "__Crate");
    EXPECT_EQ(list.addNewObjectFromText(crate, "", 1), "Default");
    EXPECT_EQ(list.addNewObjectFromText(nullptr, "Crate", 0), "");
    EXPECT_EQ(list.names(), (Names{"_Crate", "__Crate", "Default"}));
    list.Reset(0);
    EXPECT_EQ(list.names(), Names{"Default"});
}

TEST_F(NamedList, SortsByCharacterCodes) {
    for (const char* name : {"b", "B", "a", "_x", "A"})
        list.add(name, 0);
    // Capitals come before the underscore, and the underscore before small letters: A is 65, B 66,
    // _ 95, a 97 and b 98.
    list.sortManagedList();
    EXPECT_EQ(list.names(), (Names{"A", "B", "_x", "a", "b"}));
    TListObj lower("b", nullptr, 0);
    TListObj upper("B", nullptr, 0);
    // The comparison gives 1 only when the first name belongs after the second. Equal names give
    // 0, so they do not call for a swap.
    EXPECT_EQ(TListManager::nameOrderCompare(lower, upper), 1);
    EXPECT_EQ(TListManager::nameOrderCompare(upper, lower), 0);
    EXPECT_EQ(TListManager::nameOrderCompare(upper, upper), 0);
}

// Unlike lookup by name, selection respects case: "CRATE" marks nothing although two entries match
// it otherwise. Only an empty request asks for the first item, and a name that is not found does
// not fall back to it.
TEST_F(NamedList, ComboFillingSelectsTheExactNameOnly) {
    auto a = list.add("Crate", 1);
    auto b = list.add("crate", 0);
    list.add("Rock", 0);

    struct Row {
        const char* select;
        std::vector<bool> selected;
        bool selectFirst;
    };
    const Row rows[] = {
        {"crate", {false, true, false}, false},  {"Crate", {true, false, false}, false},
        {"CRATE", {false, false, false}, false}, {"nothing", {false, false, false}, false},
        {"", {false, false, false}, true},
    };
    for (const Row& row : rows) {
        TListManager::ComboFilling filling = list.comboFilling(row.select);
        ASSERT_EQ(filling.items.size(), 3u);
        std::vector<bool> selected;
        for (const auto& item : filling.items)
            selected.push_back(item.selected);
        EXPECT_EQ(selected, row.selected) << row.select;
        EXPECT_EQ(filling.selectFirst, row.selectFirst) << row.select;
    }
    TListManager::ComboFilling filling = list.comboFilling("");
    EXPECT_EQ(filling.items[1].name, "crate");
    EXPECT_EQ(filling.items[1].id, 1);
    EXPECT_EQ(filling.items[1].obj, b.get());
}

// An empty request normally sets `selectFirst`, but with no items there is no first one, so the
// flag stays false just as it does before the list exists.
TEST_F(NamedList, ComboFillingOfAnEmptiedListHasNothingToSelect) {
    list.add("gone", 0);
    list.Reset(1);
    TListManager::ComboFilling filling = list.comboFilling("");
    EXPECT_TRUE(filling.items.empty());
    EXPECT_FALSE(filling.selectFirst);
}

} // namespace
