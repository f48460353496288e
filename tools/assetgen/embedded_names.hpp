#pragma once
// The names of the files carried inside the program, in their registration order.

#include <string>
#include <vector>

namespace assetgen {

/// The 281 image stems ("a", "aceOfSpade", ...), each one file "data\img\" + stem + ".png".
const std::vector<std::string>& embeddedImageStems();
/// The 66 sound stems, each one file "data\snd\" + stem + ".ogg".
const std::vector<std::string>& embeddedSoundStems();
/// Every registration in order: 348 names, "data\img\border2Center.png" twice.
std::vector<std::string> embeddedRegistrationNames();

} // namespace assetgen
