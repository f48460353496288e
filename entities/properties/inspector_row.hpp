#pragma once
// One row of the level editor's property inspector, as a property wrapper describes it.

#include <string>

/// A row: the title shown in the first cell, the value text in the second, and the name of the
/// wrapper's text setter that the inspector calls by name with the edited text.
struct InspectorRow {
    std::string setterName; ///< e.g. "setInspectorValor", "setInspectorValorX"
    std::string title;      ///< the row title, with its editing-widget tag where there is one
    std::string valueText;  ///< the value as the inspector shows it

    bool operator==(const InspectorRow&) const = default;
};
