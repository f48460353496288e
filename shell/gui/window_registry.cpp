/*
 * Keeps one process-wide map from global names to live CEGUI windows. Windows enter it through
 * `add`, directly or from `addTree` and `createWindow`, and each one entered is given a
 * destruction handler that takes it out again. Lookups all go through `find`, and the variants
 * built on it only add logging and a type check. The map holds plain pointers and owns no window.
 */
#include "shell/gui/window_registry.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/core/log.hpp"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <unordered_map>

namespace {
std::unordered_map<std::string, CEGUI::Window*>& windows() {
    static std::unordered_map<std::string, CEGUI::Window*> table;
    return table;
}

// A window on its way out leaves the table, so that nobody is handed a dead window.
bool onDestructionStarted(const CEGUI::EventArgs& args) {
    const CEGUI::Window* dying = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    // The match is by pointer, not by name, so the entry goes even if the window's name has
    // changed since it was registered.
    std::erase_if(windows(), [dying](const auto& entry) { return entry.second == dying; });
    return false;
}
} // namespace

void WindowRegistry::add(CEGUI::Window* window) {
    if (!window || window->isAutoWindow()) return;
    const std::string name = fromCeguiString(window->getName());
    auto& table = windows();
    auto it = table.find(name);
    if (it != table.end()) {
        // Code that looks the name up expects the first window; a silent swap would send its
        // events and texts elsewhere.
        if (it->second != window)
            logMessage("GUI window '" + name + "' is already registered: the second one is left out", 0);
        // Adding the same window again ends here silently, which also avoids a second
        // subscription.
        return;
    }
    table.emplace(name, window);
    window->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&onDestructionStarted));
}

void WindowRegistry::addTree(CEGUI::Window* root) {
    if (!root) return;
    add(root);
    // An automatic window is left out by `add`, but its children are still visited. Parents go in
    // before children, so of two equal names in a tree the first one met keeps the name.
    for (std::size_t i = 0; i < root->getChildCount(); ++i) addTree(root->getChildAtIdx(i));
}

CEGUI::Window* WindowRegistry::createWindow(const std::string& type, const std::string& name) {
    try {
        CEGUI::Window* window =
            CEGUI::WindowManager::getSingleton().createWindow(toCeguiString(type), toCeguiString(name));
        // If the name is already taken, the new window is still returned to the caller, while
        // `find` goes on giving the older one.
        add(window);
        return window;
    } catch (const CEGUI::Exception& e) {
        logMessage("Cannot create the window " + name + " of type " + type + ": " + fromCeguiString(e.getMessage()), 0);
        return nullptr;
    }
}

CEGUI::Window* WindowRegistry::find(const std::string& name) {
    auto it = windows().find(name);
    return it == windows().end() ? nullptr : it->second;
}

CEGUI::Window* WindowRegistry::get(const std::string& name) {
    CEGUI::Window* window = find(name);
    if (!window) logMessage("GUI window '" + name + "' not found", 1);
    return window;
}

void WindowRegistry::logWrongType(const std::string& name) {
    logMessage("GUI window '" + name + "' is not of the expected type", 1);
}

// The destruction handlers stay subscribed; when such a window dies later, its handler simply
// finds nothing to erase.
void WindowRegistry::clear() { windows().clear(); }

std::size_t WindowRegistry::size() { return windows().size(); }
