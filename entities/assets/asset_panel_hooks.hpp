#pragma once
// What the skin and audio panels ask of the parts of the game above them: the file requester
// of the editor and the skin and sound properties of the entities. The application connects
// the entries at start-up; an entry left empty does nothing, so the panels run on their own
// and in tests.

#include <functional>
#include <string>

namespace CEGUI {
class Window;
}

class TSkin;
class TAudio;

/// The table of hooks the asset panels call.
struct AssetPanelHooks {
    /// TFileRequester.localRequest: opens the file requester modally, titled `title`, in
    /// `startFolder`, offering the files of `filter` ("Label:ext,ext;Label:ext"); the chosen
    /// path becomes the text of `resultWindow`.
    std::function<void(const std::string& title, const std::string& startFolder, const std::string& filter,
                       CEGUI::Window* resultWindow)>
        localRequest;
    /// T_Skin.resetSkin: every entity that shows `changed` rebuilds itself.
    std::function<void(const TSkin* changed)> resetSkin;
    /// T_Audio.resetAudio: every entity that plays `changed` stops it and rebuilds itself.
    std::function<void(const TAudio* changed)> resetAudio;
};

/// The program's one asset panel hook table.
AssetPanelHooks& assetPanelHooks();
