#pragma once
// Images and imagesets that live in the program folder rather than inside the program: the
// GUI imagesets "AquaLook", "ToolBarLook" and "MenuLook", the dialog, win and lose panels,
// the default thumbnail and the loading screen.

#include "image_spec.hpp"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// The program-folder images (stems as file names without ".png"), one frame each.
std::vector<ImageSpec> gameImageSpecs();

/// Path of a program-folder image relative to the program folder: "maps/Kelvoran.png" for the
/// tile set, "data/imagesets/" + stem + ".png" for every other one.
std::string gameImagePath(const std::string& stem);

/// The text files of the program folder (relative path, content): the three CEGUI 0.8
/// imageset files.
std::vector<std::pair<std::string, std::string>> gameTextFiles();

} // namespace assetgen
