#pragma once
// One entry of a named list: an object catalogued under a name.

#include <memory>
#include <string>

/// An entry of a `TListManager`. A listed entry always has a non-empty name and an object.
class TListObj {
  public:
    int id = 0;                ///< position in the list from 0, renumbered after every addition
    std::string name;          ///< the name the object is found under (not unique)
    std::shared_ptr<void> obj; ///< the catalogued object; kept alive while listed or referred to
    int internal = 0;          ///< 1 for a built-in entry, which a partial reset keeps; else 0

    /// An entry with id 0, an empty name, no object and internal 0.
    TListObj() = default;
    /// An entry holding `object` under `entryName` with the internal flag `isInternal`.
    TListObj(std::string entryName, std::shared_ptr<void> object, int isInternal)
        : name(std::move(entryName)), obj(std::move(object)), internal(isInternal) {}
};
