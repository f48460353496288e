#pragma once
// TFileRequester: the modal file chooser of the editors ("fileRequester.layout"). It browses
// from a start folder (the current level's folder) inside the maps folder, lists sub-folders
// and the files the chosen filter lets through, and writes the chosen file's path, relative
// to the start folder, into the text of a window given by the caller.

#include "shell/core/singleton.hpp"

#include <string>
#include <vector>

namespace CEGUI {
class Combobox;
class EventArgs;
class Window;
} // namespace CEGUI

/// The file requester singleton; its state is the instance's, its operations type-level.
class TFileRequester : public TSingleton<TFileRequester> {
  public:
    TFileRequester() = default;
    ~TFileRequester();

    std::string absoluteCurrentFolder;  ///< the folder shown (absolute, no trailing "/")
    std::vector<std::string> extTypes;  ///< extension text of each filter of the request
    CEGUI::Window* wndResult = nullptr; ///< receives the chosen path as its text
    std::string localPath;              ///< start folder; chosen paths are relative to it

    /// The instance, created on first use.
    static TFileRequester* Create();

    /// Start-up, after the level editor: logs "File Requester" (the panel waits for
    /// `buildPanel`).
    static void Init();
    /// From the level editor's `buildPanels`: loads "fileRequester.layout" into the level
    /// editor's window, hidden, and binds its events.
    static void buildPanel();
    /// Opens the requester modally on `startFolder` with the filters of `filter`
    /// ("description:ext,ext;description:.*"); the chosen path goes to `result`'s text.
    static void localRequest(const std::string& title, const std::string& startFolder,
                             const std::string& filter, CEGUI::Window* result);
    /// Single click: a file's path relative to the start folder goes into the path box.
    static bool itemSelected(const CEGUI::EventArgs& args);
    /// OK or double click: enters a folder, or hands the path box's text to the result window
    /// and closes. A path that would leave the maps folder is refused with an error.
    static bool itemChosen(const CEGUI::EventArgs& args);
    /// The path of folder `to` relative to folder `from` ("" when they are the same), compared
    /// component by component after both are made absolute: "../" once per step up.
    static std::string ExtractRelativePath(const std::string& from, const std::string& to);
    /// Refills the list from the current folder and the selected filter.
    static void refreshView();
    static bool refreshView(const CEGUI::EventArgs& args);
    /// The filter combo box is clipped by the frame only while the frame is rolled up.
    static bool rollUpRequesterPane(const CEGUI::EventArgs& args);

    /// Whether a file passes a filter's extension text: ".*" passes all; otherwise the text
    /// after the file name's last "." (empty without one) must occur in the extension text,
    /// case-sensitively and as plain text ("pn" occurs in "png,jpg").
    static bool matchesFilter(const std::string& extensionText, const std::string& fileName);
    /// The list texts of `folder` under `extensionText`: "[..]", then every sub-folder as
    /// "[name]", then the matching files, each group in name order.
    static std::vector<std::string> folderItems(const std::string& folder, const std::string& extensionText);
    /// Whether `path`, relative to `startFolder`, names something inside the maps folder: not
    /// absolute, no ".." part after normalizePath, and the start folder itself inside it.
    static bool isInsideMaps(const std::string& startFolder, const std::string& path);
};
