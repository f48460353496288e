/*
 * Gives the shared tile layer switches their storage, initially switched on.
 */
#include "shell/level/layer_visibility.hpp"

int bgLayerVisible = 1;
int mgLayerVisible = 1;
int fgLayerVisible = 1;
