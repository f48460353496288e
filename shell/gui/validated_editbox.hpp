#pragma once
// ValidatedEditbox: the game's edit box window type. It is the GUI library's edit box with a
// regular-expression matcher of its own, so that validation strings work on a library built
// without one; it stands in for every edit box the looks make (plain, combo box and spinner
// edit parts), which is what lets spinners be made at all.

#include "shell/gui/gui_regex_matcher.hpp"

#include <CEGUI/widgets/Editbox.h>

/// An edit box holding its own GuiRegexMatcher.
class ValidatedEditbox : public CEGUI::Editbox {
  public:
    /// The window factory's type name, "Kelvoran/Editbox".
    static const CEGUI::String WidgetTypeName;

    /// The library's edit box with the matcher installed (the box never deletes it: it is
    /// this window's own member).
    ValidatedEditbox(const CEGUI::String& type, const CEGUI::String& name);

    /// Registers the window type and has the library's edit box type ("CEGUI/Editbox", the
    /// target of every edit box look) make it. Called once the GUI system exists, before any
    /// window is made; later calls do nothing.
    static void registerWindowType();

  private:
    GuiRegexMatcher m_matcher;
};
