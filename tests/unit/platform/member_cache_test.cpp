#include "platform/reflect/member_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Member {
    int id = 0;
};

using Cache = platform::MemberCache<Member>;

// Names alike in all but one character, at every length up to 20: the table must tell them apart
// by their text even when their hashes are the same.
std::vector<std::string> nearNames() {
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string name(length, 'a');
            name[at] = 'b';
            names.push_back(name);
        }
        names.push_back(std::string(length, 'a'));
    }
    return names;
}

TEST(MemberCache, NamesWithTheSameHashAreToldApartByTheirText) {
    const std::vector<std::string> names = nearNames();
    std::vector<Member> members(names.size());
    Cache cache;
    // Every name under one hash (the table's own hash is beside the point here), in groups small
    // enough for the table to keep them all.
    for (std::size_t start = 0; start < names.size(); start += 100) {
        cache.clear();
        const std::size_t end = std::min(names.size(), start + 100);
        for (std::size_t i = start; i < end; ++i) {
            members[i].id = static_cast<int>(i);
            Cache::Found found;
            found.member = &members[i];
            ASSERT_EQ(cache.find(names[i], 42), nullptr) << names[i];
            cache.insert(names[i], 42, found);
        }
        for (std::size_t i = start; i < end; ++i) {
            const Cache::Found* found = cache.find(names[i], 42);
            ASSERT_NE(found, nullptr) << names[i];
            EXPECT_EQ(found->member, &members[i]) << names[i];
        }
        EXPECT_EQ(cache.find(std::string(21, 'a'), 42), nullptr);
    }
}

TEST(MemberCache, TheHashTellsNearNamesApartAndTheTableStartsAgainWhenFull) {
    const std::vector<std::string> names = nearNames();
    std::vector<std::uint64_t> hashes;
    for (const std::string& name : names)
        hashes.push_back(Cache::hashOf(name));
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(hashes[i], hashes[j]) << names[i] << " " << names[j];

    Cache cache;
    Member member;
    Cache::Found found;
    found.member = &member;
    std::vector<std::string> many;
    for (std::size_t i = 0; i <= Cache::MAX_NAMES; ++i)
        many.push_back("name" + std::to_string(i));
    for (std::size_t i = 0; i < Cache::MAX_NAMES; ++i)
        cache.insert(many[i], Cache::hashOf(many[i]), found);
    for (std::size_t i = 0; i < Cache::MAX_NAMES; ++i)
        ASSERT_NE(cache.find(many[i], Cache::hashOf(many[i])), nullptr) << many[i];
    cache.insert(many.back(), Cache::hashOf(many.back()), found);
    EXPECT_EQ(cache.find(many[0], Cache::hashOf(many[0])), nullptr) << "the full table was emptied";
    EXPECT_NE(cache.find(many.back(), Cache::hashOf(many.back())), nullptr);
}

} // namespace
