#include "editor/tile_map_editor.hpp"

#include "shell/core/log.hpp"

TTileMapEditor* TTileMapEditor::Create() { return GetInstance() ? GetInstance() : new TTileMapEditor(); }

void TTileMapEditor::Init() {
    logInitAttempt("Tile Map Editor");
    logInitSuccess("Tile Map Editor");
}
