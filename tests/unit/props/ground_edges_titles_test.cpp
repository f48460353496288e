// Every inspector title of a terrain polygon is in the language file in English, French and
// German (looked up with no fallback language, so a missing translation shows as "@" + key).
#include "props/ground_edges.hpp"

#include "shell/i18n/localisation.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GroundEdgesTitles, AreTranslatedInEveryLanguage) {
    initLocaleModule();
    LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
    const std::string previousDefault = GetDefaultLocale();
    const std::string previousCurrent = GetCurrentLocale();
    SetDefaultLocale("no fallback");
    for (const char* language : {"en", "fr", "de"}) {
        SCOPED_TRACE(language);
        SetCurrentLocale(language);
        TGroundEdges polygon;
        for (const TOI* property : polygon.properties())
            for (const InspectorRow& row : property->inspectorRows())
                EXPECT_EQ(row.title.find('@'), std::string::npos) << row.title;
    }
    SetDefaultLocale(previousDefault);
    SetCurrentLocale(previousCurrent);
}

} // namespace
