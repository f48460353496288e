#include "editor/level_editor.hpp"

// defined by the level editor shell branch; this file is deleted at merge
void TLevelEditor::setSelection(TB2Object*) {}
// defined by the level editor shell branch; this file is deleted at merge
void TLevelEditor::activeEditor() {}
