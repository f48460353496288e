#pragma once
// Interface translation: captions every translated GUI window from the language file in one
// pass and refills the lists whose entries are localised texts.

#include <functional>
#include <string>

namespace CEGUI {
class Combobox;
}

/// The list refills of the panels that own them, installed by each panel when it is built.
/// An empty hook is skipped.
struct InterfaceTranslationHooks {
    /// The level editor's object-type list.
    std::function<void()> renewObjectTypeList;
    /// The skin panel's wrap-mode list.
    std::function<void()> setWrapTypeCmbox;
    /// The particle panel's fillers, each given the combo box to fill.
    std::function<void(CEGUI::Combobox&)> setTweenTypeComboBox;
    std::function<void(CEGUI::Combobox&)> setTweenEaseComboBox;
    std::function<void(CEGUI::Combobox&)> setTweenFunctionComboBox;
    std::function<void(CEGUI::Combobox&)> setLayerComboBox;
    std::function<void(CEGUI::Combobox&)> setBlendTypeComboBox;
    /// The menu's ball-type and game-type lists.
    std::function<void()> renewFeaturesList;
};

/// The installed hooks; panels set their own member.
InterfaceTranslationHooks& interfaceTranslationHooks();

/// Sets the caption of the window called name to the text of the key name in the current
/// locale. A window that does not exist is logged and skipped. Returns 0.
int translateWindow(const std::string& name);

/// Makes locale current and re-captions every translated window of the level editor, debug
/// panel, layer and tile-map panels, asset panels, menus, win box and about panel (each with its
/// own name as key, or its shared key such as "add", "delete", "cancel", "new", "tweenEase",
/// "tweenFunction", "tweenType", "pingpong"), refilling the localised lists through the hooks
/// on the way. The level editor's, its particle panel's, the debug panel's, the win box's and the
/// menu panels' windows are left out while those panels do not exist (they are built when first
/// shown, and captioned then by `translateEditorPanels`, `translateParticlePanel`,
/// `translateDebugPanel`, `translateWinBoxPanel` and `translateMenuPages`). Advances the loading bar by 9.0 in all and
/// writes the two translation log lines. Windows that do not exist are logged and skipped.
/// Returns 0.
int translateInterface(const std::string& locale);

/// The level editor's part of `translateInterface` in the current locale (its object-type list
/// first, then its captions and localised lists), without loading-bar steps or log lines: run
/// when the editor's panels have just been built.
void translateEditorPanels();

/// The particle panel's captions and localised combo boxes in the current locale: run when the
/// panel has just been built (the editor's captions leave it out while it does not exist).
void translateParticlePanel();

/// The debug panel's captions in the current locale: run when the panel has just been built.
void translateDebugPanel();

/// The win box's captions in the current locale: run when the panel has just been built.
void translateWinBoxPanel();

/// The captions of the menu's player, configuration, level and about panels in the current
/// locale, each panel only once it exists.
void translateMenuPages();
