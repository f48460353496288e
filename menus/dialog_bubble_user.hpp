#pragma once
// What a dialog box that borrows the speech bubble offers its manager.

/// A dialog box entity as the bubble manager sees it.
class DialogBubbleUser {
public:
    virtual ~DialogBubbleUser() = default;
    /// Shrinks and hides the bubble (the dialog box's closing tweens). Returns 0.
    virtual int popoutDialogBox() = 0;
};
