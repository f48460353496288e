/*
 * The tests drive EntityList with small numbered items and read the order back as lists of ids. An
 * item's id is its index in the vector that makeItems returns, so an expected list says directly
 * which item stands where. Ownership is shared through shared_ptr while lookups and moves take raw
 * pointers, so a test can give up its own reference and watch when the list lets go. The two sorts
 * are checked against each other on equal lists.
 */
#include "entities/entity_list.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

struct Item {
    int id = 0;
    std::optional<int> key; // ordered items have a key, the others compare equal to all
};

using Items = std::vector<std::shared_ptr<Item>>;

Items makeItems(const std::vector<std::optional<int>>& keys) {
    Items items;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back(std::make_shared<Item>(Item{static_cast<int>(i), keys[i]}));
    return items;
}

std::vector<int> ids(const EntityList<Item>& list) {
    std::vector<int> out;
    for (const Item* item : list.items()) out.push_back(item->id);
    return out;
}

// This goes through walk and not items(), so a test can check that both ways of reading agree
// after removals.
std::vector<int> walkedIds(EntityList<Item>& list) {
    std::vector<int> out;
    list.walk([&out](Item& item) { out.push_back(item.id); });
    return out;
}

// The result is 1 when both keys exist and the first is greater, otherwise 0. It is no consistent
// ordering: with 2, none and 1, each neighbouring pair counts as equal or in order although 2 is
// greater than 1. The outcome therefore depends on which pairs a sort compares.
int compareKeys(Item& a, Item& b) {
    return a.key && b.key && *a.key > *b.key ? 1 : 0;
}

std::optional<int> keyOf(const Item& item) {
    return item.key;
}

TEST(EntityListBookkeeping, RemovalsKeepTheOrderAndTheLookupsRight) {
    EntityList<Item> list;
    Items items = makeItems(std::vector<std::optional<int>>(10));
    for (const auto& item : items) list.append(item);
    list.append(items[3]); // already listed: stays where it is
    // The removals take the first item, the last one and neighbours in the middle, leaving 2, 3, 6
    // and 8.
    for (int gone : {0, 4, 5, 9, 7, 1}) EXPECT_TRUE(list.remove(items[static_cast<std::size_t>(gone)].get()));
    EXPECT_FALSE(list.remove(items[4].get())) << "a removed entity is removed once";
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 6, 8}));
    EXPECT_EQ(walkedIds(list), (std::vector<int>{2, 3, 6, 8}));
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(list.contains(items[6].get()));
    EXPECT_FALSE(list.contains(items[7].get()));
    // Both 6 and 8 match; find returns the first in list order.
    EXPECT_EQ(list.find([](const Item& item) { return item.id > 3; }), items[6].get());

    list.append(items[4]); // back at the end
    // From {2, 3, 6, 8, 4}, moving 2 to the end gives {3, 6, 8, 4, 2}, moving 8 to the front gives
    // {8, 3, 6, 4, 2}, and putting 3 before 2 gives {8, 6, 4, 3, 2}.
    EXPECT_TRUE(list.moveToEnd(items[2].get()));
    EXPECT_TRUE(list.moveToFront(items[8].get()));
    EXPECT_TRUE(list.moveBefore(items[3].get(), items[2].get()));
    EXPECT_EQ(ids(list), (std::vector<int>{8, 6, 4, 3, 2}));
    EXPECT_TRUE(list.remove(items[6].get()));
    // With 6 gone the list is {8, 4, 3, 2}. Moving 2 before the first entry must make it the new
    // front.
    EXPECT_TRUE(list.moveBefore(items[2].get(), items[8].get()));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 8, 4, 3}));
    EXPECT_EQ(list.count(), 4);
}

TEST(EntityListBookkeeping, AWalkSkipsWhatItRemovesAndVisitsNothingAppendedOrMovedBehindIt) {
    EntityList<Item> list;
    Items items = makeItems(std::vector<std::optional<int>>(6));
    for (std::size_t i = 0; i < 5; ++i) list.append(items[i]);
    // The weak pointer observes the item without keeping it alive, so its expiry shows when the
    // list drops the last reference.
    std::weak_ptr<Item> removed = items[3];
    Item* third = items[3].get();
    items[3].reset(); // only the list keeps it
    std::vector<int> visited;
    list.walk([&](Item& item) {
        visited.push_back(item.id);
        if (item.id == 1) {
            // Item 3 is removed before the walk reaches it and item 2 moves behind the walk's end,
            // as does the new item 5. That leaves 4 as the one item still to visit.
            list.remove(third);
            list.moveToEnd(items[2].get());
            list.append(items[5]);
            EXPECT_FALSE(list.moveToFront(items[4].get())) << "positions hold during a walk";
        }
        if (item.id == 4) {
            EXPECT_FALSE(removed.expired()) << "kept alive through the walk";
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 4, 2, 5}));
    // The end of the walk does not free the removed item; that takes the releaseRemoved call
    // below.
    EXPECT_FALSE(removed.expired());
    list.releaseRemoved();
    EXPECT_TRUE(removed.expired());
}

// The keyed sort gives exactly the order of the merge sort with the equivalent comparison, which
// is no full sort when unkeyed entries lie between keyed ones ({2, -, 1} gives {1, 2, -}).
TEST(EntityListBookkeeping, TheKeyedSortGivesTheMergeSortsOrder) {
    const std::optional<int> none;
    std::vector<std::vector<std::optional<int>>> cases = {
        {},
        {none},
        {2, none, 1},
        {1, none, 2, none, 2, 3},
        {3, 2, 1, none, none, 0},
        {none, none, 5, none, 4, none, 4, 1},
        {1, 1, 1, 1},
    };
    // A fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int n = 0; n < 40; ++n) {
        std::vector<std::optional<int>> keys;
        for (int i = 0; i < n; ++i) {
            // Rolls 0 to 2 give no key and 3 to 7 become the key. With five possible keys, longer
            // lists hold many duplicates, which must keep their relative order in both sorts.
            const int roll = static_cast<int>(random() % 8);
            keys.push_back(roll < 3 ? none : std::optional<int>(roll));
        }
        cases.push_back(keys);
    }
    for (const auto& keys : cases) {
        const Items items = makeItems(keys);
        EntityList<Item> merged, keyed;
        for (const auto& item : items) {
            merged.append(item);
            keyed.append(item);
        }
        // A removal first: the sorts close the hole it leaves.
        if (!items.empty()) {
            merged.remove(items.front().get());
            keyed.remove(items.front().get());
        }
        merged.mergeSort(&compareKeys);
        keyed.mergeSortByPartialKey(&keyOf);
        EXPECT_EQ(ids(keyed), ids(merged)) << "case of " << keys.size() << " entries";
        EXPECT_EQ(keyed.count(), static_cast<int>(keys.empty() ? 0 : keys.size() - 1));
        // The slots follow the new order.
        if (keys.size() > 2) {
            // More than two keys leave at least two entries after the removal, so the move really
            // changes the order. It would go wrong if lookups still used the positions from before
            // the sort.
            const std::vector<int> order = ids(keyed);
            keyed.moveToEnd(items[static_cast<std::size_t>(order.front())].get());
            EXPECT_EQ(ids(keyed).back(), order.front());
        }
    }
    EntityList<Item> sample;
    // The items vector is gone after this loop, so the list alone owns what it sorts. Keys {2,
    // none, 1} become {1, 2, none}, which are ids 2, 0, 1.
    for (const auto& item : makeItems({2, none, 1})) sample.append(item);
    sample.mergeSortByPartialKey(&keyOf);
    EXPECT_EQ(ids(sample), (std::vector<int>{2, 0, 1}));
}

} // namespace
