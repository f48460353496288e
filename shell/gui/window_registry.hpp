#pragma once
// WindowRegistry: finds GUI windows by their global name. CEGUI 0.8 addresses windows by path;
// the game names them globally, so every window is registered when its layout loads or when
// code creates it, and leaves the registry when CEGUI destroys it.

#include <cstddef>
#include <string>

namespace CEGUI {
class Window;
}

/// Name -> window table of the GUI; type functions only.
class WindowRegistry {
public:
    WindowRegistry() = delete;

    /// Registers window under its name. A second window under a name already taken is logged
    /// as an error and left out: the first keeps the name. CEGUI's automatic child windows are
    /// not registered.
    static void add(CEGUI::Window* window);
    /// Registers root and every window below it.
    static void addTree(CEGUI::Window* root);
    /// Creates a window of a registered type and registers it. Returns nullptr (the failure
    /// logged as an error) when CEGUI refuses.
    static CEGUI::Window* createWindow(const std::string& type, const std::string& name);
    /// The live window of that name, or nullptr.
    static CEGUI::Window* find(const std::string& name);
    /// As find, but a missing window is logged as a warning.
    static CEGUI::Window* get(const std::string& name);
    /// The window of that name when it is of widget type T, else nullptr (logged as a warning).
    template <class T>
    static T* getAs(const std::string& name);
    /// Forgets every window (the windows themselves stay).
    static void clear();
    /// Number of registered windows.
    static std::size_t size();

private:
    static void logWrongType(const std::string& name);
};

template <class T>
T* WindowRegistry::getAs(const std::string& name) {
    CEGUI::Window* window = get(name);
    if (!window) return nullptr;
    T* typed = dynamic_cast<T*>(window);
    if (!typed) logWrongType(name);
    return typed;
}
