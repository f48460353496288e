#pragma once
// What a catalogue (skins, sounds) offers its level file. The catalogue installs it when it
// starts; until then reading a file registers nothing and writing finds no level entries.

#include <functional>
#include <vector>

/// The link between a catalogue file and its catalogue; `Entry` is the file's entry record.
template <typename Entry> struct CatalogueFileLink {
    /// Resets the catalogue to its built-in entries and refreshes its editor's lists.
    std::function<void()> resetToBuiltIns;
    /// Loads one entry read from the file and adds it as a level entry; 1 when it was added.
    std::function<int(const Entry& entry)> addEntry;
    /// The level's own entries to write back, in catalogue order (built-ins and entries whose
    /// file did not load are left out by the catalogue).
    std::function<std::vector<Entry>()> levelEntries;
    /// Called after the entries of a file were read (the editor refreshes its combo box).
    std::function<void()> entriesRead;
};
