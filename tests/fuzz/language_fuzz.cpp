// The language file (".blf"): the translation table, the default locale and the locale set,
// then the lookups the game makes with what was read.
#include "fuzz_environment.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    TLocale::reset();
    const std::string path = fuzz::writeInput("data/languages.blf", data, size);
    LoadLocaleFile(path);
    for (const std::string& code : GetLocales()) {
        GetLocaleText("assertLoading", code);
        GetLocaleValue("assertLoading", code);
        GetLanguageName(code, 1);
    }
    GetLocaleText("resolutionFail", "");
    return 0;
}
