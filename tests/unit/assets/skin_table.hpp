#pragma once
// The built-in skins as the game registers them (name, image stem, frame size, frame count,
// repeat mode), and the names of the embedded files, for checking the generated assets.

#include <string>
#include <vector>

namespace kelvoran_test {

/// One built-in skin. An empty stem marks the one skin whose image lives in the program folder
/// ("Dialog Box Panel", data/imagesets/dialogBoxPanel.png).
struct SkinRow {
    const char* name;
    const char* stem;
    int frameW, frameH, frames;
    int repeat;  ///< 0 none, 1 both directions, 2 horizontal only
    int flags;   ///< image flags: -1 default, else bit 1 masks the mask colour, 2 filters, 8 dynamic
};

/// The 281 built-in skins in registration order.
const std::vector<SkinRow>& builtinSkins();
/// The 281 embedded image stems in registration order.
const std::vector<std::string>& embeddedImageStems();
/// The 66 embedded sound stems in registration order.
const std::vector<std::string>& embeddedSoundStems();
/// Stems of the sounds registered as looping.
const std::vector<std::string>& loopingSoundStems();

} // namespace kelvoran_test
