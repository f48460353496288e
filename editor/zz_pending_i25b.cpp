// Operations of other editor branches that the inspector calls, kept empty here so that this
// branch links on its own.
#include "editor/level_editor.hpp"

// defined by the level editor shell (level_editor.cpp) branch; this file is deleted at merge
TB2Object* TLevelEditor::selection() {
    return nullptr;
}

// defined by the level editor shell (level_editor.cpp) branch; this file is deleted at merge
void TLevelEditor::setSelection(TB2Object*) {}

// defined by the level files (level_editor_files.cpp) branch; this file is deleted at merge
void TLevelEditor::populateCmboxWithMap(CEGUI::Combobox*) {}
