// Operations the level editor's shell calls that other branches define. Each body here is
// empty; none is relied on by a test.
#include "editor/level_editor.hpp"
#include "editor/tile_map_editor.hpp"
#include "entities/particles/particle_editor.hpp"

// defined by the inspector branch; this file is deleted at merge
void TLevelEditor::doInspectList(TB2Object*) {}
// defined by the inspector branch; this file is deleted at merge
void TLevelEditor::renewPropertyInspector() {}
// defined by the inspector branch; this file is deleted at merge
bool TLevelEditor::showProperty(const CEGUI::EventArgs&) {
    return true;
}
// defined by the inspector branch; this file is deleted at merge
bool TLevelEditor::setInspectorProperty(const CEGUI::EventArgs&) {
    return true;
}
// defined by the inspector branch; this file is deleted at merge
bool TLevelEditor::clearInspectorProperty(const CEGUI::EventArgs&) {
    return true;
}
// defined by the inspector branch; this file is deleted at merge
bool TLevelEditor::changeObjectInspectorSlider(const CEGUI::EventArgs&) {
    return true;
}
// defined by the inspector branch; this file is deleted at merge
void TLevelEditor::updateSpacialInspectorProperties() {}
// defined by the inspector branch; this file is deleted at merge
bool TLevelEditor::rollUpObjectInspectorPane(const CEGUI::EventArgs&) {
    return true;
}

// defined by the level files branch; this file is deleted at merge
bool TLevelEditor::openNewMapPanel(const CEGUI::EventArgs&) {
    return true;
}
// defined by the level files branch; this file is deleted at merge
bool TLevelEditor::openSaveMapPanel(const CEGUI::EventArgs&) {
    return true;
}
// defined by the level files branch; this file is deleted at merge
bool TLevelEditor::openLoadMapPanel(const CEGUI::EventArgs&) {
    return true;
}
// defined by the level files branch; this file is deleted at merge
bool TLevelEditor::confirmMap(const CEGUI::EventArgs&) {
    return true;
}
// defined by the level files branch; this file is deleted at merge
bool TLevelEditor::confirmNewMap(const CEGUI::EventArgs&) {
    return true;
}

// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::activeEditor() {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::deactiveEditor() {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::changeSelectedTile(int) {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::paintTileInMap() {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::pickTileInMap() {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::drawGrid() {}
// defined by the tile-map editor branch; this file is deleted at merge
void TTileMapEditor::restoreTileMapEditorInterface() {}

// defined by the particle editor branch; this file is deleted at merge
void TParticleEditor::createPreviewEmitter(const std::string&, const std::string&) {}
// defined by the particle editor branch; this file is deleted at merge
void TParticleEditor::emiteParticle() {}
// defined by the particle editor branch; this file is deleted at merge
void TParticleEditor::moveEmitter(float, float) {}
// defined by the particle editor branch; this file is deleted at merge
void TParticleEditor::activeEditor() {}
// defined by the particle editor branch; this file is deleted at merge
void TParticleEditor::deactivateEditor() {}
