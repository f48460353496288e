#pragma once
// The shell's text services as the entity code uses them: float text and localised titles.

#include "shell/core/format_float.hpp"
#include "shell/i18n/localisation.hpp"

#include <string>

/// The text of `key` in the current language (the key's fallbacks apply).
inline std::string localisedText(const std::string& key) {
    return GetLocaleText(key, "");
}
