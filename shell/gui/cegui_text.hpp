#pragma once
// Conversions between the game's UTF-8 strings and CEGUI's strings.

#include <CEGUI/String.h>

#include <string>

/// The CEGUI string of a UTF-8 text.
inline CEGUI::String toCeguiString(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

/// The UTF-8 text of a CEGUI string.
inline std::string fromCeguiString(const CEGUI::String& text) { return std::string(text.c_str()); }
