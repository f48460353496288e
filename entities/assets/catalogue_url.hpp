#pragma once
// Where the skin and sound catalogues open a URL read from a level's catalogue files: an
// embedded file, or a file of the level folder that must stay inside the program folder.

#include <optional>
#include <string>
#include <string_view>

/// Name of the level folder (under "maps/") that catalogue URLs are relative to. Level loading
/// sets it to the current level's name before reading the level's catalogue files; start-up
/// sets it to the title level before the built-ins are registered.
std::string& catalogueLevelName();

/// True when `url` names an embedded file: it begins with "incbin::" in any case. The prefix
/// counts only at the start; "x/incbin::y" is a file name.
bool isEmbeddedUrl(std::string_view url);

/// The path to open for `url`. An embedded URL gives "incbin::" + the rest as written; any
/// other URL gives mapsDir + `levelName` + "/" + `url`, its separators normalised and its ".."
/// steps folded, relative to the program folder (the working directory). Nothing when that
/// path would leave the program folder or names no existing regular file.
std::optional<std::string> catalogueUrlPath(std::string_view url, std::string_view levelName);
