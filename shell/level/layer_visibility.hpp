#pragma once
// Visibility switches of the three tile layers, set by the tile-map editor's check boxes: the
// level's camera draws a tile layer only while its switch is non-zero.

/// Background layer switch (starts 1).
extern int bgLayerVisible;
/// Main-ground layer switch (starts 1).
extern int mgLayerVisible;
/// Foreground layer switch (starts 1).
extern int fgLayerVisible;
