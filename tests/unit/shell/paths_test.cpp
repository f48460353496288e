/*
 * Checks two text helpers, one that makes path separators uniform and one that simplifies names.
 * Each has its own table of input and expected output, run through a parameterised test.
 */
#include "shell/core/paths.hpp"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* expected;
};

class NormalizePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NormalizePathTest, MakesPathsUniform) { EXPECT_EQ(normalizePath(GetParam().path), GetParam().expected); }

// Backslashes become slashes before pairs are merged, so two backslashes end as one slash. Merging
// is a single pass over pairs: three slashes leave two, and four also leave two. Blanks and tabs
// are trimmed at the ends only, and a trailing slash stays.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizePathTest,
                         ::testing::Values(PathCase{" maps\\Forest\\ ", "maps/Forest/"},
                                           PathCase{"maps//a", "maps/a"}, PathCase{"a///b", "a//b"},
                                           PathCase{"a////b", "a//b"}, PathCase{"a\\\\b", "a/b"},
                                           PathCase{"\tmaps/x\t", "maps/x"}, PathCase{"", ""},
                                           PathCase{"   ", ""}, PathCase{"plain", "plain"},
                                           PathCase{"in side/ok", "in side/ok"}));

struct StripCase {
    const char* name;
    int removeBlanks;
    const char* expected;
};

class StripAccentsTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripAccentsTest, MakesNamesSafe) {
    EXPECT_EQ(stripAccents(GetParam().name, GetParam().removeBlanks), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripAccentsTest,
    ::testing::Values(StripCase{"\u00c9t\u00e9 du ch\u00eane (2)", 1, "\u00c9teduchene2"},
                      StripCase{"\u00c9t\u00e9 du ch\u00eane (2)", 0, "\u00c9te du chene 2"},
                      StripCase{"\u00e2\u00e0\u00ea\u00e9\u00e8\u00fb\u00f9\u00b5\u00ee\u00f4\u00e7", 0, "aaeeeuuuioc"},
                      StripCase{"No\u00ebl", 0, "No\u00ebl"}, StripCase{"\u00c7A \u00c0", 1, "\u00c7A\u00c0"},
                      StripCase{"a&b'c(d)e\u00a7f!g-h|i@j#k{l}m[n^o\u00b0p`q\u00a3r\u20acs<t>u", 0,
                                "abcdefghijklmnopqrstu"},
                      StripCase{"a\\b/c.d,e?f;g:h+i=j\u00b4k$l*m\u00a8n%o", 0, "abcdefghijklmno"},
                      StripCase{"keep_this]99", 0, "keep_this]99"}, StripCase{"", 1, ""}));

} // namespace
