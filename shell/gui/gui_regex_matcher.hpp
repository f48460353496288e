#pragma once
// GuiRegexMatcher: the regular-expression matcher behind the edit boxes' validation strings.
// Debian's GUI library is built without one of its own, so edit boxes (a spinner's and a combo
// box's included) get this one from the edit box window type of the game (ValidatedEditbox).

#include <CEGUI/RegexMatcher.h>

#include <regex>

/// Matches whole texts against an ECMAScript pattern (the Perl-like syntax of validation strings:
/// classes, `\d`, `?`, `*`, escaped punctuation). A text matches when the pattern matches all
/// of it; no partial state is reported, so a pattern should accept every beginning of a text it
/// accepts (the game's patterns and the spinners' all do).
class GuiRegexMatcher : public CEGUI::RegexMatcher {
  public:
    /// Starts with ".*": every text matches.
    GuiRegexMatcher();

    /// Compiles `regex`; a pattern that does not compile throws CEGUI's InvalidRequestException
    /// and the previous pattern stays.
    void setRegexString(const CEGUI::String& regex) override;
    const CEGUI::String& getRegexString() const override;
    /// MS_VALID when the pattern matches the whole text (as UTF-8), else MS_INVALID.
    MatchState getMatchStateOfString(const CEGUI::String& str) const override;

  private:
    CEGUI::String m_source;
    std::regex m_pattern;
};
