#pragma once
// TLevelEditor: the level editor, whose window ("levelEditor.layout") also holds the panels of
// the tile-map and asset editors and the file requester. Its tools, inspector and camera come
// with the editor itself; for now the manager loads its window when the layout exists and
// switches it on and off.

#include "shell/core/singleton.hpp"

namespace CEGUI {
class Window;
}

/// 1 while the level editor is active (it then draws the frame instead of the level).
extern int editorActive;

/// The level editor singleton; type-level state.
class TLevelEditor : public TSingleton<TLevelEditor> {
public:
    TLevelEditor() = default;
    /// Forgets the editor window and clears editorActive.
    ~TLevelEditor();

    /// The instance, created on first use.
    static TLevelEditor* Create();

    /// Start-up, before the tile-map and asset editors and the file requester: logs "Level
    /// Editor"; loads "levelEditor.layout" and puts its root hidden under the GUI sheet.
    static void Init();

    /// Once per fixed step, after the input and before the level.
    static void Update();
    /// Once a frame instead of the level's drawing while editorActive is 1.
    static void draw();

    /// The editor's root window (null without its layout).
    static CEGUI::Window* window();
    /// Whether the editor's window is shown.
    static bool isWindowVisible();
    /// Shows the editor (editorActive 1) when hidden, hides it (editorActive 0) when shown.
    /// Nothing without the window.
    static void switchEditor();
};
