#pragma once
// Whole-folder saves: the new content is written into a fresh folder beside the old one, and
// the two change places in one step, so a folder on disk is always the whole old one or the
// whole new one. What an interrupted save leaves behind is removed at the next start.

#include <functional>
#include <string>

namespace platform {

/// Replaces the folder `folder` as a whole. `fill` writes the new content into the empty
/// staging folder it is given (beside `folder`, under the temporary-save name pattern); then
/// the staging folder and `folder` are exchanged atomically (or the staging folder is renamed
/// into place when `folder` does not exist) and the old content is removed. A `fill` that
/// returns false, or an exchange that fails, leaves `folder` as it was and removes the staging
/// folder; `error` then gets a one-line reason.
bool replaceFolderAtomically(const std::string& folder, const std::function<bool(const std::string& staging)>& fill,
                             std::string* error = nullptr);

/// Brings every entry of folder `from` whose name `skip` refuses into folder `to`: files as
/// hard links (copies where a link cannot be made), folders recreated with their content,
/// symbolic links as links. False when an entry could not be brought.
bool carryFolderEntries(const std::string& from, const std::string& to,
                        const std::function<bool(const std::string& name)>& skip);

/// Removes the files and folders with the temporary-save name pattern from `folder`, and from
/// its sub-folders when `recursive` (symbolic links are not followed): what saves killed
/// half-way left behind. A staging folder is the unfinished new content before its exchange,
/// or the old content after it: either way the folder in place is whole. Returns how many
/// entries were removed.
int removeInterruptedSaves(const std::string& folder, bool recursive);

} // namespace platform
