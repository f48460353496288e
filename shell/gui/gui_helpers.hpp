#pragma once
// Small functions shared by all the code that builds or fills GUI windows.

#include "shell/gui/inspector_value_item.hpp"
#include "shell/gui/pixmap_view.hpp"

#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <CEGUI/Window.h>
#include <CEGUI/widgets/ListboxTextItem.h>

#include <functional>
#include <string>

namespace CEGUI {
class Window;
}

/// Subscribes handler to the event (use CEGUI's event-name constants) of the window called
/// windowName; does nothing when there is no such window. The connection is not kept. The
/// subscriber's functor is owned by the connection (freed here when there is none), so pass a
/// subscriber made for this call, never one already subscribed elsewhere.
void subscribeWindowEvent(const std::string& windowName, const CEGUI::String& eventName,
                          CEGUI::Event::Subscriber handler);

/// Runs fill (which sets the window's value) with the window's events muted, then puts its
/// muted state back: filling a widget must not run its change handler, which would write the
/// value back where it came from while the panel is still being filled. Nothing without window.
template <class Fill> void withEventsMuted(CEGUI::Window* window, Fill fill) {
    if (!window) return;
    const bool wasMuted = window->isMuted();
    window->setMutedState(true);
    fill();
    window->setMutedState(wasMuted);
}

/// A list item with that text, id and user data, deleted with its list, with the selection
/// brush "AquaLook/ListboxSelectionBrush" (when defined) and selection colour white at 0.25,
/// coloured by colourKind: 0 the list's plain colours (black text with a light blue selection
/// unless the look says otherwise); 1 white; 2 light red; 3 light green; 4 light blue; 5 and 8
/// light magenta; 6 light yellow; 7 light orange; any other the library's default. The colours
/// go through colourListItem.
CEGUI::ListboxTextItem* createListItem(const std::string& text, unsigned int id, void* userData, int colourKind,
                                       int selected);

/// Gives an item a text and a selection colour as the look draws lists. When the look
/// "AquaLook/ListItem" declares the lists' "BackgroundColour", a text colour that would not read
/// on it is moved toward white (on dark lists) or black (on light ones) just until it reads,
/// and the selection's alpha is lowered until the text reads on the selected row too; its
/// "TextColour" and "SelectionColour" are the plain items' colours. A look that declares no
/// background keeps the colours as given. Every list item of the game is coloured here.
void colourListItem(CEGUI::ListboxTextItem& item, const CEGUI::Colour& text, const CEGUI::Colour& selection);

/// Gives an item the colours of colourKind (see createListItem).
void applyListItemColours(CEGUI::ListboxTextItem& item, int colourKind);

/// Appends one row to the property inspector "mcListPropertyInspector": column 0 the title
/// (user data owner), column 1 the value as an InspectorValueItem carrying setter. With an
/// empty setter name the value carries no setter and is white (kind 1). Does nothing while the
/// inspector list does not exist. Returns 0.
int addInspectorRow(void* owner, const std::string& setterName, InspectorSetter setter, const std::string& title,
                    const std::string& valueText, int colourKind, unsigned int id);

/// Handler of close buttons and "CloseClicked": the event's window (its parent for a push
/// button) leaves the modal state and is hidden.
bool hideOwnerWindow(const CEGUI::EventArgs& args);
/// The same handler under the name the menus and dialogs use.
bool closeEventWindow(const CEGUI::EventArgs& args);

/// Gives an edit box (a spinner's too) or a combo box's edit part a validation pattern: from
/// then on a typed or pasted text the pattern refuses is refused. False when no pattern was set
/// (no such box, a box without a matcher, a pattern that does not compile).
bool setValidationPattern(CEGUI::Window* box, const std::string& pattern);

/// Handler that takes the event's window out of the modal state and destroys it.
bool destroyOwnerWindow(const CEGUI::EventArgs& args);

/// Handler of "MouseClick" on a label whose text ends in "(value) :": opens one temporary edit
/// box "TMP_" + label name beside the label holding the value (signed decimal input only),
/// which destroys itself when it loses focus and hands an accepted text to the handler set by
/// setValueEditBoxAcceptedHandler. A label without "(" opens nothing.
bool openValueEditBox(const CEGUI::EventArgs& args);

/// The handler subscribed to "TextAccepted" of every edit box openValueEditBox opens (the
/// particle editor's change handler).
void setValueEditBoxAcceptedHandler(std::function<bool(const CEGUI::EventArgs&)> handler);

/// Makes the pixels an image set called name (replacing one of that name made from a pixmap
/// before) holding the image name + "/full_image" at the pixmap's size, without auto scaling,
/// straight from memory. A name the interface already uses for an image set or texture of its
/// own (loaded from its files) is refused with a log line and nothing changes. Returns 0.
int createImagesetFromPixmap(const PixmapView& pixmap, const std::string& name);

/// createImagesetFromPixmap, then shows that image in window (its "Image" property); a refused
/// name leaves the window as it was. Returns 0.
int setWindowImageFromPixmap(CEGUI::Window& window, const std::string& name, const PixmapView& pixmap);
