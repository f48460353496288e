#pragma once
// TTileMapEditor: the tile half of the level editor. Its panels live in the level editor's
// layout; for now the manager starts and logs.

#include "shell/core/singleton.hpp"

/// The tile map editor singleton; type-level state.
class TTileMapEditor : public TSingleton<TTileMapEditor> {
public:
    TTileMapEditor() = default;

    /// The instance, created on first use.
    static TTileMapEditor* Create();

    /// Start-up, after the level editor: logs "Tile Map Editor".
    static void Init();
};
