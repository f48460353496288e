/*
 * Drives a ContactTable through 20000 random obtain and erase calls next to a std::map as
 * reference, then compares size, lookups, iteration and clear with it. The fixed seed repeats the
 * same sequence on each run.
 */
#include "shell/physics/contact_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// Makes distinct non-null keys 256 bytes apart, so n = 2 gives 0x10200. No contact lives there, so
// they must not be dereferenced.
b2Contact* fakeContact(std::uintptr_t n) {
    return reinterpret_cast<b2Contact*>(0x10000 + n * 256);
}

TEST(ContactTable, FindsWhatWasObtainedAndForgetsWhatWasErasedThroughGrowthAndChurn) {
    ContactTable table;
    std::map<b2Contact*, std::uint32_t> expected; // contact -> a value kept in its entry
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        b2Contact* c = fakeContact(random() % 3000);
        if (random() % 3 != 0) {
            bool inserted = false;
            ContactTable::Entry& e = table.obtain(c, inserted);
            EXPECT_EQ(inserted, expected.count(c) == 0);
            EXPECT_EQ(e.contact, c);
            if (inserted) e.reportedStep = static_cast<std::uint32_t>(round);
            // emplace leaves an existing key's value alone, so an entry whose reportedStep was
            // lost or mixed up later differs from the round that inserted it.
            expected.emplace(c, e.reportedStep);
        } else {
            table.erase(c);
            expected.erase(c);
        }
    }
    ASSERT_EQ(table.size(), expected.size());
    for (const auto& [c, value] : expected) {
        const ContactTable::Entry* e = table.find(c);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->reportedStep, value);
    }
    for (std::uintptr_t n = 0; n < 3000; ++n) {
        if (!expected.count(fakeContact(n))) {
            EXPECT_EQ(table.find(fakeContact(n)), nullptr);
        }
    }
    // An entry for an erased contact adds 0 here.
    std::size_t walked = 0;
    for (const ContactTable::Entry& e : table.entries())
        walked += expected.count(e.contact);
    EXPECT_EQ(walked, expected.size());
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(expected.begin()->first), nullptr);
}

} // namespace
