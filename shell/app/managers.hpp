#pragma once
// The eighteen manager singletons of the game, constructed and initialised once at start-up in
// two fixed orders (the asset editors initialise after the level editor, whose window holds
// their panels).

#include <functional>
#include <string>
#include <vector>

/// One manager: its type name, its construction and its start-up initialisation.
struct ManagerEntry {
    std::string name;
    void (*construct)();
    void (*init)();
};

/// Receives the name of each step as it runs: "construct " + type name, "init " + type name.
using ManagerTrace = std::function<void(const std::string& step)>;

/// The managers in construction order: TMenu, TLoader, TDebugger, TControl, TLevel,
/// TWarningDialog, TDialogBoxManager, TWinBoxManager, TUIManager, TLevelEditor, TTileMapEditor,
/// TParticleEditor, TEmitterEditor, TSkinEditor, TAudioEditor, TFileRequester, TCS,
/// TMessageManager.
const std::vector<ManagerEntry>& managerConstructionOrder();
/// The managers in initialisation order: as constructed, except that the four catalogue
/// editors run TSkinEditor, TAudioEditor, TParticleEditor, TEmitterEditor.
const std::vector<ManagerEntry>& managerInitOrder();

/// Constructs every manager in construction order (each exactly once: one that exists already
/// is left as it is), telling trace each step.
void constructManagers(const ManagerTrace& trace = {});
/// Runs every manager's Init in initialisation order, telling trace each step. Every Init but
/// the menu's logs its start and success and advances the loading bar by 0.75.
void initManagers(const ManagerTrace& trace = {});
