#pragma once
// TTileMapEditor: the tile half of the level editor: the panel "tileMapEditorPanel" with the
// edited layer's tile sheet, the edit-layer choice, layer visibility and alpha, the level's
// gravity, the layer properties panel, painting and picking tiles with the mouse, and the
// editing grid drawn over the level and used for snapping.

#include "shell/core/singleton.hpp"

#include <memory>
#include <string>

namespace CEGUI {
class EventArgs;
}

class TLayer;
namespace platform {
class Image;
}

/// The tile map editor singleton; all operations are type-level.
class TTileMapEditor : public TSingleton<TTileMapEditor> {
  public:
    TTileMapEditor() = default;

    /// The instance, created on first use.
    static TTileMapEditor* Create();

    /// Start-up, after the level editor: writes the initialisation log lines (the panel waits
    /// for `buildPanel`).
    static void Init();
    /// From the level editor's `buildPanels`: finds the panel's widgets, fills its lists,
    /// subscribes its events and has placed entities snap to the grid while "chkGrid" is on.
    static void buildPanel();
    /// With the level editor: grey clear colour and the edit layer's sheet shown.
    static void activeEditor();
    /// Black clear colour again.
    static void deactiveEditor();
    static bool changeEditLayer(const CEGUI::EventArgs& args);
    /// Re-creates the GUI image sets of the three layers' tile sheets.
    static void loadImageSetEditor();
    static void updateSPaneTileSet();
    static void updateTileSetGrid(int tileWidth, int tileHeight, int sheetWidth, int sheetHeight);
    static bool refreshTileSetGrid(const CEGUI::EventArgs& args);
    static void setupGrid();
    static void setupTileMap();
    /// A four-frame grid image of `w` x `h` frames: dotted minor and major lines along the top
    /// and left, with `half` a dotted centre cross; null for a side below 1 (or past the tile
    /// limit).
    static std::shared_ptr<platform::Image> createGrid(int w, int h, int half, int dash);
    /// Each editor frame: the grid over the level while "chkGrid" is selected.
    static void drawGrid();
    /// Snaps a position to the nearest half tile of the grid (zoomed: in zoomed pixels).
    static void snapGridValue(float& x, float& y, int zoomed);
    static bool pickTileInTileSheet(const CEGUI::EventArgs& args);
    static void pickAnimatedTileInTileSheet(int tile);
    static void changeSelectedTile(int tile);
    /// Right button held with the paint tool: the cell's plain code becomes the selected tile.
    static void pickTileInMap();
    /// Left button held with the paint tool: the selected tile (with a variant key) goes into
    /// the cell under the mouse.
    static void paintTileInMap();
    static bool changeLayerVisibility(const CEGUI::EventArgs& args);
    static bool changeLayerAlpha(const CEGUI::EventArgs& args);
    static bool changeGravity(const CEGUI::EventArgs& args);
    /// After a level load: each layer's visibility from its alpha.
    static void restoreTileMapEditorInterface();
    static bool openLayerProperties(const CEGUI::EventArgs& args);
    static void openLayerPropertiesPanel(TLayer* layer);
    static bool browseTileImage(const CEGUI::EventArgs& args);
    static bool changeLayerProperties(const CEGUI::EventArgs& args);
    /// Applies the panel's values to `layer`; 0 (nothing changed) when "maps/" + image is not an
    /// existing file inside the maps folder. A new image or tile size reloads the tile set
    /// (tile sides below 1 keep the old size). The alpha is left to the alpha spinners.
    static int updateLayerProperties(TLayer* layer, const std::string& image, int tileWidth, int tileHeight,
                                     int shiftX, int shiftY, float speedX, float speedY, int horizontalRepeat,
                                     int verticalRepeat, int red, int green, int blue, int blend,
                                     int isEditLayer);
    /// Resizes the layer's cells (see tile_map_rules::resizeCells); 1 when it changed.
    static int resizeLayer(TLayer* layer, int width, int height, int tileWidth, int tileHeight);
    /// Rebuilds the level after a resize through its "_" working copies, which it then deletes.
    /// A failed write aborts before anything is loaded. True when the level was reloaded.
    static bool resetMap();

    /// The layer being edited (background, main or foreground of the running level), or null.
    static TLayer* editLayer();
    /// The selected code held by "tileSelected" (0 when there is none).
    static int selectedTile();
    /// The editing grid's cell size in pixels.
    static int gridWidth();
    static int gridHeight();
    /// The grid layer drawn by `drawGrid`, or null before `setupTileMap`.
    static TLayer* gridLayer();
    static bool rollUpPropertiesPanel(const CEGUI::EventArgs& args);
};
