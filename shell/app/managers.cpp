/*
 * Builds a table that pairs each manager's name with a construct and an init function, and derives
 * a second table holding the same entries in another order. constructManagers walks the first and
 * initManagers the second, both through run. Because the two passes are separate, an Init that
 * runs after constructManagers has finished can reach the instance of a manager that is
 * initialised later. Both tables are built on first use and then kept unchanged.
 */
#include "shell/app/managers.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "editor/tile_map_editor.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/particles/emitter_editor.hpp"
#include "editor/file_requester.hpp"
#include "entities/particles/particle_editor.hpp"
#include "entities/assets/skin_editor.hpp"
#include "menus/dialog_box_manager.hpp"
#include "menus/hud.hpp"
#include "menus/menu.hpp"
#include "menus/ui_manager.hpp"
#include "menus/warning_dialog.hpp"
#include "menus/win_box_manager.hpp"
#include "shell/input/control.hpp"
#include "shell/physics/cs.hpp"
#include "shell/level/level.hpp"
#include "shell/app/level_connections.hpp"
#include "shell/app/loader.hpp"
#include "shell/core/message_manager.hpp"

namespace {
// Managers on the singleton base: GetInstance tells whether one exists without making it.
template <class T>
ManagerEntry singletonEntry(const char* name) {
    // The lambdas capture nothing, T being a template argument, so they convert to the plain
    // function pointers that ManagerEntry stores.
    return ManagerEntry{name,
                        [] {
                            // An instance made earlier is kept, so a repeated construct step does
                            // not call Create again.
                            if (!T::GetInstance()) T::Create();
                        },
                        [] { T::Init(); }};
}

// Managers whose Create makes the instance on the first call and returns it afterwards.
template <class T>
ManagerEntry selfMadeEntry(const char* name) {
    return ManagerEntry{name, [] { T::Create(); }, [] { T::Init(); }};
}

// The order of this list is the construction order. The name strings are also the keys by which
// entry finds a manager, so they must be unique.
std::vector<ManagerEntry> allManagers() {
    return {
        singletonEntry<TMenu>("TMenu"),
        singletonEntry<TLoader>("TLoader"),
        singletonEntry<TDebugger>("TDebugger"),
        selfMadeEntry<TControl>("TControl"),
        // The level's hooks into the managers above it are connected with its initialisation.
        ManagerEntry{"TLevel",
                     [] {
                         if (!TLevel::GetInstance()) TLevel::Create();
                     },
                     [] {
                         TLevel::Init();
                         connectLevelToManagers();
                     }},
        singletonEntry<TWarningDialog>("TWarningDialog"),
        singletonEntry<TDialogBoxManager>("TDialogBoxManager"),
        singletonEntry<TWinBoxManager>("TWinBoxManager"),
        // The HUD's windows are built with the ui manager.
        ManagerEntry{"TUIManager",
                     [] {
                         if (!TUIManager::GetInstance()) TUIManager::Create();
                     },
                     [] {
                         TUIManager::Init();
                         THud::Init();
                     }},
        singletonEntry<TLevelEditor>("TLevelEditor"),
        singletonEntry<TTileMapEditor>("TTileMapEditor"),
        singletonEntry<TParticleEditor>("TParticleEditor"),
        singletonEntry<TEmitterEditor>("TEmitterEditor"),
        singletonEntry<TSkinEditor>("TSkinEditor"),
        singletonEntry<TAudioEditor>("TAudioEditor"),
        singletonEntry<TFileRequester>("TFileRequester"),
        selfMadeEntry<TCS>("TCS"),
        selfMadeEntry<TMessageManager>("TMessageManager"),
    };
}

// Searches the construction table from the front. A name that matches nothing yields the first
// entry, TMenu, so a misspelt name in managerInitOrder would run TMenu's Init again in place of
// the intended one. The returned reference points into a static table and stays valid.
const ManagerEntry& entry(const std::string& name) {
    for (const ManagerEntry& e : managerConstructionOrder())
        if (e.name == name) return e;
    return managerConstructionOrder().front();
}

// step picks the function pointer to run: given &ManagerEntry::init, e.*step is e.init, and the
// trailing parentheses call it.
void run(const std::vector<ManagerEntry>& order, const char* stepName, void (*ManagerEntry::*step)(),
         const ManagerTrace& trace) {
    for (const ManagerEntry& e : order) {
        // The trace hears of a step before it runs, for example "construct TMenu", so if a step
        // never returns, its name is the last one reported. An empty trace, which is the default,
        // is skipped.
        if (trace) trace(std::string(stepName) + " " + e.name);
        (e.*step)();
    }
}
} // namespace

const std::vector<ManagerEntry>& managerConstructionOrder() {
    static const std::vector<ManagerEntry> order = allManagers();
    return order;
}

// The first call also builds the construction table if needed, since entry reads from it. A new
// manager has to be named here as well as in allManagers; otherwise it is constructed but not
// initialised by initManagers.
const std::vector<ManagerEntry>& managerInitOrder() {
    static const std::vector<ManagerEntry> order = [] {
        std::vector<ManagerEntry> list;
        for (const char* name : {"TMenu", "TLoader", "TDebugger", "TControl", "TLevel", "TWarningDialog",
                                 "TDialogBoxManager", "TWinBoxManager", "TUIManager", "TLevelEditor", "TTileMapEditor",
                                 "TSkinEditor", "TAudioEditor", "TParticleEditor", "TEmitterEditor", "TFileRequester",
                                 "TCS", "TMessageManager"})
            list.push_back(entry(name));
        return list;
    }();
    return order;
}

void constructManagers(const ManagerTrace& trace) {
    run(managerConstructionOrder(), "construct", &ManagerEntry::construct, trace);
}

void initManagers(const ManagerTrace& trace) { run(managerInitOrder(), "init", &ManagerEntry::init, trace); }
