// The game's edit box type with its regular-expression matcher: every edit box the skin makes
// (plain, a combo box's, a spinner's) carries one, the validation strings of the level editor
// and the value boxes refuse what they do not take as it is typed, and a pattern that does not
// compile leaves the box as it was.

#include "gui_environment.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_regex_matcher.hpp"
#include "shell/gui/validated_editbox.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class ValidatedEditboxTest : public ::testing::Test {
  protected:
    // Frees the window names, so that each test can create its boxes anew.
    void TearDown() override { clearTestWindows(); }
};

TEST_F(ValidatedEditboxTest, EveryEditBoxTheSkinMakesCarriesTheGameMatcher) {
    CEGUI::Window* plain = addTestWindow("AquaLook/Editbox", "plainBox");
    EXPECT_NE(dynamic_cast<ValidatedEditbox*>(plain), nullptr);
    auto* combo = dynamic_cast<CEGUI::Combobox*>(addTestWindow("AquaLook/Combobox", "comboBox"));
    ASSERT_NE(combo, nullptr);
    EXPECT_NE(dynamic_cast<ValidatedEditbox*>(combo->getEditbox()), nullptr);
    auto* spinner = dynamic_cast<CEGUI::Spinner*>(addTestWindow("AquaLook/Spinner", "spinnerBox"));
    ASSERT_NE(spinner, nullptr);
    // The spinner's edit part is reached through the fixed name CEGUI gives this child. The
    // dynamic_cast is the real check: a skin mapped to the plain edit box would yield null.
    EXPECT_NE(dynamic_cast<ValidatedEditbox*>(spinner->getChild("__auto_editbox__")), nullptr);
}

// Each typed character is judged by the whole text it would produce. A refused one is dropped and
// typing goes on, so kept is what remains. Typing "1.2.3" accepts "1.2", refuses the second point
// because "1.2." does not match, then takes the 3 and ends as "1.23". In "a-b" the minus is
// refused because a sign may only stand first.
TEST_F(ValidatedEditboxTest, TypedCharactersThePatternRefusesAreRefused) {
    struct Case {
        const char* pattern;
        const char* typed;
        const char* kept;
    };
    // The patterns must also match unfinished input. With every part optional, "-" or "+." passes
    // on the way to a number; a pattern that demanded a digit would refuse the sign at once.
    const Case cases[] = {
        // The level name of the save form.
        {"[0-9a-zA-Z' '\\/\\.\\-]*", "My Course/2.b-x", "My Course/2.b-x"},
        {"[0-9a-zA-Z' '\\/\\.\\-]*", "a*b?c|d", "abcd"},
        // The inspector's combo box.
        {"[-+]?[0-9a-zA-Z' _']*\\.?[0-9a-zA-Z' _']*", "-12.5", "-12.5"},
        {"[-+]?[0-9a-zA-Z' _']*\\.?[0-9a-zA-Z' _']*", "1.2.3", "1.23"},
        {"[-+]?[0-9a-zA-Z' _']*\\.?[0-9a-zA-Z' _']*", "a-b", "ab"},
        // The value boxes of the particle panel.
        {"[-+]?[0-9]*\\.?[0-9]*", "x-1.5e", "-1.5"},
        {"[-+]?[0-9]*\\.?[0-9]*", "+.25", "+.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " typing " + c.typed);
        auto* box = dynamic_cast<CEGUI::Editbox*>(addTestWindow("AquaLook/Editbox", "typedBox"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(setValidationPattern(box, c.pattern));
        typeInto(*box, c.typed);
        EXPECT_EQ(fromCeguiString(box->getText()), c.kept);
        // Each case creates a box under the same name, so the last one has to go first.
        clearTestWindows();
    }
}

TEST_F(ValidatedEditboxTest, AComboBoxTakesThePatternForItsEditPart) {
    auto* combo = dynamic_cast<CEGUI::Combobox*>(addTestWindow("AquaLook/Combobox", "patternCombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(setValidationPattern(combo, "[0-9]*"));
    typeInto(*combo->getEditbox(), "4a2");
    // The pattern was set on the combo box and the text typed into its edit part, yet the result
    // is read from the combo box, which shows that both share one text.
    EXPECT_EQ(fromCeguiString(combo->getText()), "42");
}

TEST_F(ValidatedEditboxTest, APatternThatDoesNotCompileLeavesTheBoxAsItWas) {
    auto* box = dynamic_cast<CEGUI::Editbox*>(addTestWindow("AquaLook/Editbox", "badPatternBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(setValidationPattern(box, "[0-9]*"));
    // The character class is never closed, so compiling fails. The former pattern must survive in
    // both places: as the string read back and as the matcher that still refuses the z of "7z".
    EXPECT_FALSE(setValidationPattern(box, "[0-9"));
    EXPECT_EQ(fromCeguiString(box->getValidationString()), "[0-9]*");
    typeInto(*box, "7z");
    EXPECT_EQ(fromCeguiString(box->getText()), "7");
    EXPECT_FALSE(setValidationPattern(nullptr, "[0-9]*"));
}

TEST_F(ValidatedEditboxTest, TheMatcherMatchesWholeTextsOnly) {
    GuiRegexMatcher matcher;
    // Before a pattern is set, every text is valid, so a new box refuses nothing.
    EXPECT_EQ(matcher.getMatchStateOfString("anything at all"), CEGUI::RegexMatcher::MS_VALID);
    matcher.setRegexString("-?\\d*");
    EXPECT_EQ(fromCeguiString(matcher.getRegexString()), "-?\\d*");
    // The empty text matches because both parts of the pattern are optional. "12a" fails although
    // its beginning matches, and "1-2" fails because the minus is not in front.
    EXPECT_EQ(matcher.getMatchStateOfString(""), CEGUI::RegexMatcher::MS_VALID);
    EXPECT_EQ(matcher.getMatchStateOfString("-12"), CEGUI::RegexMatcher::MS_VALID);
    EXPECT_EQ(matcher.getMatchStateOfString("12a"), CEGUI::RegexMatcher::MS_INVALID);
    EXPECT_EQ(matcher.getMatchStateOfString("1-2"), CEGUI::RegexMatcher::MS_INVALID);
}

TEST_F(ValidatedEditboxTest, ASpinnerClampsToItsRangeAndSteps) {
    auto* spinner = dynamic_cast<CEGUI::Spinner*>(addTestWindow("AquaLook/Spinner", "rangeSpinner"));
    ASSERT_NE(spinner, nullptr);
    spinner->setTextInputMode(CEGUI::Spinner::Integer);
    spinner->setMinimumValue(0);
    spinner->setMaximumValue(59);
    spinner->setStepSize(1);
    spinner->setCurrentValue(30);
    EXPECT_EQ(fromCeguiString(spinner->getText()), "30");
    // Setting text from code is clamped like any other value: 75 becomes the maximum 59 in the
    // value and in the shown text, and -4 below becomes the minimum 0.
    spinner->setText("75");
    EXPECT_EQ(spinner->getCurrentValue(), 59.0);
    EXPECT_EQ(fromCeguiString(spinner->getText()), "59");
    spinner->setText("-4");
    EXPECT_EQ(spinner->getCurrentValue(), 0.0);
    auto* edit = dynamic_cast<CEGUI::Editbox*>(spinner->getChild("__auto_editbox__"));
    ASSERT_NE(edit, nullptr);
    edit->setText("");
    // Typed into an empty box, 1 is kept, the point and the x are refused, and 2 completes 12,
    // which lies within 0 to 59.
    typeInto(*edit, "1.x2");
    EXPECT_EQ(spinner->getCurrentValue(), 12.0) << "the point and the letter are refused in integer mode";

    // The floating-point mode takes the point, still not a letter.
    spinner->setTextInputMode(CEGUI::Spinner::FloatingPoint);
    edit->setText("");
    typeInto(*edit, "2.5q");
    EXPECT_DOUBLE_EQ(spinner->getCurrentValue(), 2.5);
}

} // namespace
