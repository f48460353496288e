#pragma once
// TDialogBoxManager: the one speech bubble of the game ("dialogBoxWnd" with its text
// "labelDialogBox" and picture "imageDialogBox"), lent to one dialog box at a time.

#include "shell/core/singleton.hpp"

#include <memory>

class DialogBubbleUser;
class TTween;

namespace CEGUI {
class EventArgs;
}

/// The dialog bubble manager singleton; type-level state.
class TDialogBoxManager : public TSingleton<TDialogBoxManager> {
public:
    /// Makes the bubble's width and height tweens (not playing).
    TDialogBoxManager();
    /// Removes the tweens and forgets the current dialog box.
    ~TDialogBoxManager();

    /// The instance, created on first use.
    static TDialogBoxManager* Create();

    /// Start-up: logs "Dialog Box Manager"; makes the hidden bubble under the GUI sheet with its
    /// label and picture; a click on the bubble closes it at once (instantPopOut).
    static void Init();

    /// The dialog box that owns the bubble now, or null.
    static DialogBubbleUser* getDialogBox();
    /// Makes box the owner of the bubble.
    static void setDialogBox(DialogBubbleUser* box);
    /// The tweens with which dialog boxes grow and shrink the bubble.
    static TTween* widthTween();
    static TTween* heightTween();

    /// When the bubble is shown and a dialog box owns it: ends both tweens (state removed),
    /// lets the box hide the bubble and returns 1; otherwise 0.
    static int instantPopOut();
    /// The same, as the handler of the bubble's "MouseClick".
    static bool onBubbleClicked(const CEGUI::EventArgs& args);
};
