#pragma once
// The built-in catalogues: the skins and sounds the program carries inside itself, registered
// at start-up so that every level can refer to them by name, and the six interface sounds of
// the menus, made again at every level load.

#include <memory>
#include <string>
#include <vector>

class T_Audio;

/// One built-in skin as it is registered with `TSkinEditor::loadSkin` (doNotSave 1).
struct DefaultSkin {
    std::string name;
    std::string url;           ///< "incbin::data\img\<file>.png", or a program-folder path
    int width = 0;             ///< frame width, pixels
    int height = 0;            ///< frame height, pixels
    int frames = 1;            ///< frame count
    int flags = -1;            ///< image flags; -1 the drawing layer's default flags
    int repeat = 0;            ///< wrap mode: 0 clamp, 1 both ways, 2 horizontally only
    bool advanceAfter = false; ///< the loading bar advances by 0.5 after this registration
};

/// One built-in sound as it is registered with `TAudioEditor::loadAudio` (doNotSave 1).
struct DefaultAudio {
    std::string name;
    std::string url;       ///< "incbin::data\snd\<file>.ogg"
    int flags = 2;         ///< 1 loops, 2 hardware hint, 3 both
    float advance = 0.75f; ///< loading-bar advance after this registration, percent
};

/// The 281 built-in skins in registration order.
const std::vector<DefaultSkin>& defaultSkins();
/// The 67 built-in sounds in registration order.
const std::vector<DefaultAudio>& defaultAudios();

/// "Plank Dark" -> "plankDark": the words joined without blanks, the first letter lower-cased.
std::string lowerCamelName(const std::string& name);

/// Registers the built-in skins in order (all internal), advancing the loading bar by 0.5
/// between groups, 57 times in all. Called at start-up and again after the skin catalogue
/// was emptied for a new texture-filter setting, so that the pictures take the new default
/// flags. A picture that cannot be loaded leaves its skin out.
void createDefaultSkins();
/// Registers the built-in sounds in order (all internal), advancing the loading bar by 0.75
/// after each, by 1.25 after "Ambiant Forest". Called once at start-up.
void createDefaultAudios();

/// The interface sounds: owner-less sound properties of kind 2 (interface), rates 1, node name
/// "audio". Null until the first `createUISounds`.
extern std::unique_ptr<T_Audio> validationSound;   ///< "Validation", volume 0.75
extern std::unique_ptr<T_Audio> invalidationSound; ///< "Invalidation", volume 0.75
extern std::unique_ptr<T_Audio> clicSound;         ///< "Clic", volume 0.45
extern std::unique_ptr<T_Audio> tingSound;         ///< "Ting", volume 0.5
extern std::unique_ptr<T_Audio> tapSound;          ///< "Tap", volume 0.5
extern std::unique_ptr<T_Audio> blipWriteSound;    ///< "Blip Write", volume 0.55

/// Makes the six interface sounds anew, in the order above, replacing what the globals held.
/// Called by every level load right after every sound property was removed.
void createUISounds();
/// Drops the six interface sounds (the globals become null). Called on the way out of the
/// program, before the audio layer shuts down, so that no sound property outlives it.
void destroyUISounds();
