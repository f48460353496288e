/*
 * Checks the single-instance rule of TSingleton: a second construction throws, and destroying the
 * instance makes room for a new one. The instance pointer outlives each test, so both tests must
 * end with no instance left.
 */
#include "shell/core/singleton.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TExampleManager : public TSingleton<TExampleManager> {};

TEST(Singleton, SecondConstructionThrowsAndTheFirstStays) {
    auto first = std::make_unique<TExampleManager>();
    EXPECT_EQ(TExampleManager::GetInstance(), first.get());
    try {
        TExampleManager second;
        FAIL() << "a second instance was constructed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot create multiple instances of Singleton Type");
    }
    // The failed construction must not clear or replace the registered pointer.
    EXPECT_EQ(TExampleManager::GetInstance(), first.get());
    first.reset();
    EXPECT_EQ(TExampleManager::ExistingInstance(), nullptr);
    TExampleManager again;
    EXPECT_EQ(TExampleManager::GetInstance(), &again);
}

TEST(Singleton, GetInstanceConstructsOnTheFirstCallOnly) {
    EXPECT_EQ(TExampleManager::ExistingInstance(), nullptr);
    TExampleManager* made = TExampleManager::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TExampleManager::Create(), made);
    EXPECT_EQ(TExampleManager::GetInstance(), made);
    // The instance made by GetInstance() is deleted by hand here; otherwise it would remain
    // registered.
    delete made;
    EXPECT_EQ(TExampleManager::ExistingInstance(), nullptr);
}

} // namespace
