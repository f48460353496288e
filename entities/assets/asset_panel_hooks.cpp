/*
 * Keeps the hook table in a function-local static, built on the first call.
 */
#include "entities/assets/asset_panel_hooks.hpp"

AssetPanelHooks& assetPanelHooks() {
    static AssetPanelHooks hooks;
    return hooks;
}
