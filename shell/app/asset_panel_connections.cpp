/*
 * Fills the asset panels' shared hook table with forwarders to the skin and sound properties and
 * to the editor's file requester.
 */
#include "shell/app/asset_panel_connections.hpp"

#include "editor/file_requester.hpp"
#include "entities/assets/asset_panel_hooks.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"

void connectAssetPanelHooks() {
    // Held by reference: a copy would take the assignments and leave the table itself unconnected.
    AssetPanelHooks& hooks = assetPanelHooks();
    hooks.resetSkin = [](const TSkin* changed) { T_Skin::resetSkin(changed); };
    hooks.resetAudio = [](const TAudio* changed) { T_Audio::resetAudio(changed); };
    // The panels' browse buttons open the editor's file requester.
    hooks.localRequest = [](const std::string& title, const std::string& startFolder, const std::string& filter,
                            CEGUI::Window* result) {
        TFileRequester::localRequest(title, startFolder, filter, result);
    };
}
