/*
 * Checks OCR output against the language file by stripping white space and accents from both sides
 * and searching for the expected text within the reading. The file is parsed once, on the first
 * lookup, into a map that later lookups share.
 */
#include "text_session.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

namespace e2e {

std::string withoutSpaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    static const std::pair<const char*, const char*> folds[] = {
        {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "A"}, {"Ö", "O"}, {"Ü", "U"}, {"é", "e"}, {"è", "e"},
        {"ê", "e"}, {"à", "a"}, {"â", "a"}, {"ç", "c"}, {"î", "i"}, {"ô", "o"}, {"û", "u"}, {"ß", "ss"}};
    // Accented letters can take several bytes, so they are replaced as substrings: "Größe" becomes
    // "Grosse".
    for (const auto& [accented, plain] : folds)
        for (auto at = text.find(accented); at != std::string::npos; at = text.find(accented, at))
            text.replace(at, std::string(accented).size(), plain);
    return text;
}

std::string TextSession::text(const std::string& key, const std::string& lang) {
    if (m_texts.empty()) {
        const std::string file = readFile(folder / "data" / "languages" / "languages.blf");
        // [\s\S] also matches line breaks, which a dot does not, and the lazy *? stops at the
        // first closing tag.
        const std::regex tag(R"re(<tag name="([^"]+)">([\s\S]*?)</tag>)re");
        const std::regex trans(R"re(<trans lang="(\w+)">([\s\S]*?)</trans>)re");
        for (std::sregex_iterator t(file.begin(), file.end(), tag), end; t != end; ++t) {
            // The body needs a named string, because the inner iterator and its matches point into
            // it.
            const std::string body = (*t)[2];
            for (std::sregex_iterator r(body.begin(), body.end(), trans); r != end; ++r)
                m_texts[(*t)[1].str() + "/" + (*r)[1].str()] = (*r)[2];
        }
    }
    // An unknown key or language gives an empty string, which expectReads rejects: an empty text
    // would be found in any reading.
    return m_texts[key + "/" + lang];
}

void TextSession::expectReads(const platform::Pixmap& shot, const Reading& reading, const std::string& lang,
                              const std::string& what) {
    static const std::map<std::string, std::string> ocrLang = {{"en", "eng"}, {"fr", "fra"}, {"de", "deu"}};
    const std::string read = foldSpaces(
        readText(shot, reading.rect.x, reading.rect.y, reading.rect.w, reading.rect.h, ocrLang.at(lang)));
    for (const std::string& key : reading.keys) {
        const std::string expected = text(key, lang);
        // A failed ASSERT leaves only this function, skipping the remaining keys; the calling test
        // goes on.
        ASSERT_FALSE(expected.empty()) << key;
        EXPECT_NE(withoutSpaces(read).find(withoutSpaces(expected)), std::string::npos)
            << what << ": \"" << expected << "\" (" << key << ", " << lang << ") not read in: " << read;
    }
}

void TextSession::expectReadsTexts(const platform::Pixmap& shot, const Rect& rect,
                                   const std::vector<std::string>& texts, const std::string& what) {
    const std::string read = withoutSpaces(readText(shot, rect.x, rect.y, rect.w, rect.h));
    for (const std::string& expected : texts)
        EXPECT_NE(read.find(withoutSpaces(expected)), std::string::npos)
            << what << ": \"" << expected << "\" not read in: " << read;
}

void TextSession::clickAndWait(int x, int y, int ms) {
    click(x, y);
    pause(ms);
}

void TextSession::writeLanguage(const std::string& lang) {
    std::string config = silentConfig();
    const std::string en = R"(language="en")";
    // The default text must contain language="en": otherwise find returns npos and replace throws
    // std::out_of_range.
    config.replace(config.find(en), en.size(), "language=\"" + lang + "\"");
    folderCopy->writeConfig(config);
}

} // namespace e2e
