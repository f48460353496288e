/*
 * Checks how translations are loaded from XML and looked up by key and locale, and what the table
 * of language names holds. The fixture writes XML to a temporary folder, loads it and then queries
 * the free lookup functions. Loaded texts and the current and default locale are shared state
 * outside the fixture, so they are reset around each of its tests. The language table tests need
 * no such file and use a plain test group.
 */
#include "shell/i18n/localisation.hpp"
#include "shell/i18n/languages.hpp"
#include "shell/i18n/locale.hpp"

#include "platform/embedded_files.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

class LocalisationTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps texts and locale choices from leaking in from an earlier test
    // or out to a later one.
    void SetUp() override { TLocale::reset(); }
    void TearDown() override { TLocale::reset(); }

    // The expected 0 does not prove that the text was parsed, because a broken file also returns
    // 0; only the lookups that follow show what was loaded.
    void load(const std::string& text) {
        writeTextFile(folder.file("languages.blf"), text);
        EXPECT_EQ(LoadLocaleFile(folder.file("languages.blf")), 0);
    }
    TempFolder folder;
};

// Each tag sets up one lookup case: a repeated language, a tag split in two, an empty translation,
// a missing language attribute, or element names in the wrong case. Several tests share this text,
// so changing a tag can affect more than one.
const char* const kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<languages default="en">
  <tag name="exitingProgram"><trans lang="en">Leaving...</trans></tag>
  <tag name="ok"><trans lang="en">OK</trans><trans lang="fr" value="7">D'accord</trans></tag>
  <tag name="empty"><trans lang="en">English</trans><trans lang="de"></trans></tag>
  <tag name="twice"><trans lang="en">first</trans><trans lang="en">second</trans></tag>
  <tag name="merged"><trans lang="en">merged en</trans></tag>
  <tag name="merged"><trans lang="fr">merged fr</trans></tag>
  <tag name="noLang"><trans>without language</trans></tag>
  <tag name="frOnly"><trans lang="fr">seulement</trans></tag>
  <Tag name="ignored"><trans lang="en">x</trans></Tag>
  <tag name="caseTrans"><Trans lang="en">x</Trans></tag>
  <tag name="accents"><trans lang="de">Gr&#xFC;&#xDF;e</trans></tag>
</languages>
)";

// The key has only an "en" text and "en" is the file's default, so even the unknown locale "xx"
// finds it.
TEST_F(LocalisationTest, DefaultLanguageTextServesEveryLocale) {
    load(kFile);
    for (const char* locale : {"en", "fr", "de", "xx"}) {
        SetCurrentLocale(locale);
        EXPECT_EQ(GetLocaleText("exitingProgram", ""), "Leaving...") << locale;
    }
}

// An empty locale argument means the current locale, here "fr" and later "en".
TEST_F(LocalisationTest, CurrentLocaleComesFirstThenDefaultThenAtKey) {
    load(kFile);
    SetCurrentLocale("fr");
    EXPECT_EQ(GetLocaleText("ok", ""), "D'accord");
    EXPECT_EQ(GetLocaleText("ok", "en"), "OK");
    // The fallback for "de" is the default "en", not the current "fr"; otherwise this would give
    // "D'accord".
    EXPECT_EQ(GetLocaleText("ok", "de"), "OK");
    EXPECT_EQ(GetLocaleText("missingKey", ""), "@missingKey");
    SetCurrentLocale("en");
    EXPECT_EQ(GetLocaleText("frOnly", ""), "@frOnly");
    // Neither "de" nor the default "en" has this key, and the existing "fr" text is not offered in
    // their place.
    EXPECT_EQ(GetLocaleText("frOnly", "de"), "@frOnly");
    EXPECT_EQ(GetLocaleText("frOnly", "fr"), "seulement");
}

// An empty element counts as a translation, so "de" gives an empty text, while "fr", which has no
// entry at all, falls back to "English".
TEST_F(LocalisationTest, EmptyTranslationIsReturnedWithoutFallback) {
    load(kFile);
    EXPECT_EQ(GetLocaleText("empty", "de"), "");
    EXPECT_EQ(GetLocaleText("empty", "fr"), "English");
}

// A second "en" text in one tag replaces the first, but a second tag of the same name adds its
// "fr" text without dropping the "en" one.
TEST_F(LocalisationTest, LaterTranslationWinsAndTagsMerge) {
    load(kFile);
    EXPECT_EQ(GetLocaleText("twice", "en"), "second");
    EXPECT_EQ(GetLocaleText("merged", "en"), "merged en");
    EXPECT_EQ(GetLocaleText("merged", "fr"), "merged fr");
}

// A capital letter in Tag or Trans makes the loader skip the element, so both keys look missing.
// The character references in "accents" come out as the letters themselves.
TEST_F(LocalisationTest, ElementNamesMatchExactlyAndTextIsUtf8) {
    load(kFile);
    EXPECT_EQ(GetLocaleText("ignored", "en"), "@ignored");
    EXPECT_EQ(GetLocaleText("caseTrans", "en"), "@caseTrans");
    EXPECT_EQ(GetLocaleText("accents", "de"), "Gr\u00fc\u00dfe");
}

// Loading also makes the file's default "fr" the current locale. The request for "en" succeeds
// only through the fallback to that default.
TEST_F(LocalisationTest, TranslationWithoutLanguageGoesToTheFilesDefault) {
    load(R"(<languages default="fr"><tag name="noLang"><trans>sans langue</trans></tag></languages>)");
    EXPECT_EQ(GetDefaultLocale(), "fr");
    EXPECT_EQ(GetCurrentLocale(), "fr");
    EXPECT_EQ(GetLocaleText("noLang", "fr"), "sans langue");
    EXPECT_EQ(GetLocaleText("noLang", "en"), "sans langue");
    // A text filed under the default for want of a language attribute does not add "fr" to the
    // list of locales.
    EXPECT_EQ(GetLocales(), (std::vector<std::string>{"en"}));
}

// The file names fr, de and cs in that order; "en" joins the list although no text uses it, and
// the result is sorted.
TEST_F(LocalisationTest, LocalesAlwaysHoldEnglishInAscendingOrder) {
    load(R"(<languages default="de"><tag name="a"><trans lang="fr">x</trans><trans lang="de">y</trans>
            <trans lang="cs">z</trans></tag></languages>)");
    EXPECT_EQ(GetLocales(), (std::vector<std::string>{"cs", "de", "en", "fr"}));
}

// A value takes the same path as its text: 7 comes from the attribute, while a missing attribute
// or an unknown key gives 0.
TEST_F(LocalisationTest, ValuesFollowTheTextsRules) {
    load(kFile);
    EXPECT_EQ(GetLocaleValue("ok", "fr"), 7);
    EXPECT_EQ(GetLocaleValue("ok", "en"), 0);
    EXPECT_EQ(GetLocaleValue("missingKey", ""), 0);
    AddLocaleText("numbered", "n", "en", 42);
    // There is no "de" entry, so the 42 stored under the default "en" is returned.
    EXPECT_EQ(GetLocaleValue("numbered", "de"), 42);
}

TEST_F(LocalisationTest, MissingFileThrowsWithItsPath) {
    const std::string path = folder.file("nowhere.blf");
    try {
        LoadLocaleFile(path);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "blf file '" + path + "' not found");
    }
    // A folder exists on disk but is no readable language file, so it is refused with the same
    // exception type.
    EXPECT_THROW(LoadLocaleFile(folder.path().string()), std::runtime_error);
}

// The elements are never closed. The default "fr" in the root must not take effect either, so the
// default locale stays "en" and no exception is thrown.
TEST_F(LocalisationTest, UnparsableFileLoadsNothingSilently) {
    writeTextFile(folder.file("broken.blf"), "<languages default=\"fr\"><tag name=\"x\">");
    EXPECT_EQ(LoadLocaleFile(folder.file("broken.blf")), 0);
    EXPECT_EQ(GetLocaleText("x", ""), "@x");
    EXPECT_EQ(GetDefaultLocale(), "en");
}

TEST_F(LocalisationTest, EmbeddedLanguageFileIsRead) {
    static const char file[] = R"(<l default="en"><tag name="fromIncbin"><trans lang="en">yes</trans></tag></l>)";
    // The size leaves out the terminating zero that sizeof counts, so only the XML itself is
    // registered. The array is static, so its bytes stay valid after the test ends.
    platform::registerEmbeddedFile("test\\languages.blf", file, sizeof(file) - 1);
    EXPECT_EQ(LoadLocaleFile("incbin::test\\languages.blf"), 0);
    EXPECT_EQ(GetLocaleText("fromIncbin", ""), "yes");
    // An unknown embedded name is not a missing file on disk: it loads nothing.
    EXPECT_EQ(LoadLocaleFile("incbin::no such file"), 0);
}

// The locale name is stored without a check against the loaded languages; only the lookup falls
// back.
TEST_F(LocalisationTest, SettingAnUnknownLocaleFallsBackToTheDefault) {
    load(kFile);
    SetCurrentLocale("zz");
    EXPECT_EQ(GetCurrentLocale(), "zz");
    EXPECT_EQ(GetLocaleText("ok", ""), "OK");
}

TEST(LanguageTable, HoldsTheNamedLanguagesInCodeOrder) {
    initLocaleModule();
    const auto codes = GetLanguageLocales();
    EXPECT_EQ(codes.size(), 190u);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // The table lists "jp" and has no "ja", so a lookup with the latter would find no entry.
    for (const char* absent : {"an", "ja", "sm"})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), absent), 0) << absent;
    // A count of exactly 1 rules out duplicates as well as missing codes, including those of three
    // letters.
    for (const char* present : {"jp", "mo", "byn", "gez", "hsb", "nso", "sid", "tig", "wal"})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), present), 1) << present;
    EXPECT_TRUE(platform::findEmbeddedFile("languages.xml"));
}

// The second argument picks the name: 0 for English, 1 for the language's own.
TEST(LanguageTable, GivesEnglishAndOwnNames) {
    EXPECT_EQ(GetLanguageName("de", 0), "German");
    EXPECT_EQ(GetLanguageName("de", 1), "Deutsch");
    EXPECT_EQ(GetLanguageName("fr", 0), "French");
    EXPECT_EQ(GetLanguageName("gez", 0), "Ge'ez");
    EXPECT_EQ(GetLanguageName("nb", 0), "Norwegian Bokm\u00e5l");
    EXPECT_EQ(GetLanguageName("vo", 0), "Volap\u00fck");
    // Without an own name the English one stands in.
    EXPECT_EQ(GetLanguageName("la", 1), "Latin");
    EXPECT_EQ(GetLanguageName("wal", 1), "Walaita");
    // A code missing from the table names itself.
    EXPECT_EQ(GetLanguageName("xx", 0), "xx");
}

// The list is exact, so giving one of these languages an own name, or adding a language without
// one, means changing it here. The codes are expected in ascending order, as the loop over the
// table yields them.
TEST(LanguageTable, TwentyTwoLanguagesHaveNoOwnName) {
    std::vector<std::string> withoutOwnName;
    for (const auto& [code, language] : TLanguages::loadLanguages())
        if (language.native.empty()) withoutOwnName.push_back(code);
    EXPECT_EQ(withoutOwnName, (std::vector<std::string>{"ae", "bh", "bi", "cu", "cv", "dv", "ho", "ht", "ia", "id",
                                                        "ie", "ii", "io", "la", "lu", "mg", "nd", "nr", "qu", "ss",
                                                        "vo", "wal"}));
}

} // namespace
