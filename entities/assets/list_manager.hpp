#pragma once
// An ordered list of named entries, the base of the skin, sound, particle and emitter catalogues.
// Built-in entries are added first, so a lookup by name, which returns the first match, always
// finds the built-in when a level entry bears the same name. Names are compared ignoring case
// everywhere except when a combo box chooses the item to select.

#include "entities/assets/list_obj.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CEGUI {
class Combobox;
class ListboxItem;
} // namespace CEGUI

/// A named list of catalogued objects. Each catalogue derives from it and supplies
/// `updateWidgets`. Integer results are 1 for success and 0 for failure.
class TListManager {
  public:
    /// One item of a combo box filled from the list.
    struct ComboItem {
        std::string name;      ///< item text
        int id = 0;            ///< item id: the entry's id
        void* obj = nullptr;   ///< item user data: the entry's object
        bool selected = false; ///< the name equals the name to select exactly (case counts)
    };
    /// What `populateCmbox` puts into its combo box.
    struct ComboFilling {
        std::vector<ComboItem> items; ///< in list order; entries without name or object left out
        bool selectFirst = false;     ///< no name to select and at least one item: select item 0
    };

    /// The entries in insertion order; absent until the first entry is added.
    std::optional<std::vector<TListObj>> List;

    TListManager() = default;
    virtual ~TListManager() = default;
    TListManager(const TListManager&) = delete;
    TListManager& operator=(const TListManager&) = delete;

    /// Shows `object` (an object of this catalogue) in the catalogue's editor panel.
    virtual void updateWidgets(void* object) = 0;

    /// Sets each entry's id to its position from 0. 0 when there is no list.
    int renewIDs();
    /// Adds `object` under "_" + the combo box's text, or "Default" when that text is empty.
    /// Returns that name, or "" when the entry was refused.
    std::string addNewObjectFromCmBox(std::shared_ptr<void> object, CEGUI::Combobox* box, int internal);
    /// `addNewObjectFromCmBox` with the combo box's text given directly.
    std::string addNewObjectFromText(std::shared_ptr<void> object, std::string_view boxText, int internal);
    /// Adds `object` under `name`; the result of `addNewManagedItem`.
    int addNewNamedObject(std::shared_ptr<void> object, std::string name, int internal);
    /// Appends `entry` and renumbers the ids; refuses (0) an empty name, a negative id or no object.
    int addNewManagedItem(TListObj entry);
    /// Sorts the list by name, ascending, comparing character codes (case counts). Ids are kept.
    void sortManagedList();
    /// 1 when the name of `a` is greater than the name of `b` (character codes), else 0.
    static int nameOrderCompare(const TListObj& a, const TListObj& b);

    /// Puts `object` into the first entry named `name` (any case). 1, or 0 when none.
    int setObjectFromName(std::string_view name, std::shared_ptr<void> object);
    /// Puts `object` into the first entry with id `id`. 1, or 0 when none.
    int setObjectFromID(int id, std::shared_ptr<void> object);
    /// Renames the first entry holding exactly `object`. 1, or 0 when none.
    int setNameFromObject(const void* object, std::string name);
    /// Sets the internal flag of the first entry holding `object`. 1, or 0 when none.
    int setInternalFromObject(const void* object, int value);
    /// Sets the internal flag of the first entry with id `id`. 1, or 0 when none.
    int setInternalFromID(int id, int value);

    /// The object of the first entry with id `id`, or none.
    std::shared_ptr<void> FindObjectFromID(int id) const;
    /// The object of the first entry named `name` (any case), or none.
    std::shared_ptr<void> FindObjectFromName(std::string_view name) const;
    /// The name of the first entry holding `object`, or "".
    std::string FindNameFromObject(const void* object) const;
    /// The id of the first entry holding `object`, or 0.
    int FindIDFromObject(const void* object) const;

    /// Removes the first entry with id `id`; ids are not renumbered. 1, or 0 when none.
    int RemoveFromID(int id);
    /// Removes the first entry named `name` (any case); ids are not renumbered. 1, or 0 when none.
    int RemoveFromName(std::string_view name);

    /// Refills `box` from the list (nothing at all when there is no list): one item per entry
    /// with a name and an object, selected when its name is exactly `nameToSelect`; with the
    /// update flag, `updateWidgets` is called for each selected entry. With an empty
    /// `nameToSelect` item 0 is selected (and shown with the update flag). Returns 0.
    int populateCmbox(CEGUI::Combobox* box, std::string_view nameToSelect, int update);
    /// The object of `item` (an item `populateCmbox` made): the entry whose id is the item's id
    /// and whose object is the item's user data; none for no item, or an item left over from an
    /// earlier filling that matches no entry any more.
    std::shared_ptr<void> objectOfItem(const CEGUI::ListboxItem* item) const;
    /// The items `populateCmbox` would put into a combo box for `nameToSelect`; none without a list.
    ComboFilling comboFilling(std::string_view nameToSelect) const;

    /// Removes every entry when `all` is not 0, else only the entries whose internal flag is 0.
    /// Ids are not renumbered; a list that never existed stays absent.
    void Reset(int all);
    /// Number of entries; 0 when there is no list.
    int Count() const;

  private:
    TListObj* findByName(std::string_view name);
    const TListObj* findByName(std::string_view name) const;
    TListObj* findByObject(const void* object);
    const TListObj* findByObject(const void* object) const;
    TListObj* findByID(int id);
    const TListObj* findByID(int id) const;
};
