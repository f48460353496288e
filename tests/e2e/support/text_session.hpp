#pragma once
// A game session that reads the game's windows as a player reads them: rectangles of its
// screenshots read back by OCR and compared with the texts of the shipped language file.

#include "game_session.hpp"

#include <map>
#include <string>
#include <vector>

namespace e2e {

/// Text without its white space and with the accented letters of English, French and German
/// folded to their plain letters: the OCR joins words now and then and drops an umlaut's dots
/// now and then.
std::string withoutSpaces(std::string text);

/// A rectangle of the 1024 x 768 window.
struct Rect {
    int x, y, w, h;
};

/// What must be read in a rectangle of a screenshot: language keys, read whole.
struct Reading {
    Rect rect;
    std::vector<std::string> keys;
};

/// A game session with the language file's texts at hand.
class TextSession : public GameSession {
  protected:
    explicit TextSession(const std::string& tag) : GameSession(tag) {}

    /// The text of `key` in `lang` ("en", "fr", "de") in the program folder's language file.
    std::string text(const std::string& key, const std::string& lang);
    /// Every key of the reading is found whole in the OCR of its rectangle.
    void expectReads(const platform::Pixmap& shot, const Reading& reading, const std::string& lang,
                     const std::string& what);
    /// Every text is found whole in the OCR (English) of the rectangle.
    void expectReadsTexts(const platform::Pixmap& shot, const Rect& rect, const std::vector<std::string>& texts,
                          const std::string& what);
    /// A click, then `ms` milliseconds for the game to take it.
    void clickAndWait(int x, int y, int ms = 700);
    /// Writes the silent configuration with the language `lang`.
    void writeLanguage(const std::string& lang);

  private:
    std::map<std::string, std::string> m_texts;
};

} // namespace e2e
