#pragma once
// Hands a wrapper's rows to the level editor's property inspector.

#include "entities/properties/inspector_row.hpp"

#include <vector>

class TOI;

/// Appends `rows` to the inspector list with colour kind `colourKind` and row id `id`: the
/// title cell carries `owner`, the value cell the owner's text setter of the row's name, which
/// the inspector calls by name with the edited text. Does nothing without the inspector list.
void addInspectorRows(const TOI& owner, const std::vector<InspectorRow>& rows, int colourKind, int id);
