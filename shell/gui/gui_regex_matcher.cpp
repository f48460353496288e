/*
 * Keeps the pattern twice, as text to read back and compiled for matching, and replaces both
 * together.
 */
#include "shell/gui/gui_regex_matcher.hpp"

#include "shell/gui/cegui_text.hpp"

#include <CEGUI/Exceptions.h>

GuiRegexMatcher::GuiRegexMatcher() : m_source(".*"), m_pattern(".*") {}

void GuiRegexMatcher::setRegexString(const CEGUI::String& regex) {
    try {
        // The assignment happens only after compiling succeeds, so a throw leaves m_pattern and
        // m_source still describing the same old pattern.
        m_pattern = std::regex(fromCeguiString(regex), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        CEGUI_THROW(CEGUI::InvalidRequestException("Bad validation string '" + regex + "': " + e.what()));
    }
    m_source = regex;
}

const CEGUI::String& GuiRegexMatcher::getRegexString() const {
    return m_source;
}

CEGUI::RegexMatcher::MatchState GuiRegexMatcher::getMatchStateOfString(const CEGUI::String& str) const {
    return std::regex_match(fromCeguiString(str), m_pattern) ? MS_VALID : MS_INVALID;
}
