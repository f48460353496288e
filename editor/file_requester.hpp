#pragma once
// TFileRequester: the modal file chooser of the editors ("fileRequester.layout"). Browsing and
// choosing come with the requester itself; for now the manager loads its window into the level
// editor's when the layout exists.

#include "shell/core/singleton.hpp"

#include <string>

namespace CEGUI {
class Window;
}

/// The file requester singleton; type-level state.
class TFileRequester : public TSingleton<TFileRequester> {
public:
    TFileRequester() = default;

    /// The instance, created on first use.
    static TFileRequester* Create();

    /// Start-up, after the level editor: logs "File Requester"; loads "fileRequester.layout",
    /// puts it hidden into the level editor's window; its close button ends its modal state
    /// and hides it.
    static void Init();
    /// Opens the requester modally, titled `title`, in `startFolder`, with the filter text
    /// ("Name:ext,ext;Name:ext"); the chosen file's name goes into `resultWindow`.
    static void localRequest(const std::string& title, const std::string& startFolder,
                             const std::string& filter, CEGUI::Window* resultWindow);
};
