#pragma once
// The program's start and end: from the process start to the first frame, and the way out.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ImageFont;
}

/// The 2D layer's small interface font: fontsFolder + "pf_tempesta_five.ttf" at 8 points,
/// smoothed; loaded by the program start.
extern std::shared_ptr<platform::ImageFont> interfaceFont;

/// The whole program: installs the handler of SIGTERM and SIGINT (the first asks to quit as a
/// window-close request does, a second ends the process at once), enters the program folder,
/// registers the embedded files, starts the
/// modules (localisation, log, video, input), sets the program-wide settings, loads the
/// interface font, runs initGame, creates ticker and runs mainLoop until the program ends
/// through exitProgram. Returns only when the start failed: an exception (the missing language
/// file) is written to standard error and 1 is returned, before any window opens.
int kelvoranMain();

/// The start-up sequence: language file, pending events, configuration (which opens the
/// window), system pointer hidden, random seed, GUI, interface font, the managers constructed
/// and initialised, interface translation, built-in catalogues, the title level "Kelvoran".
/// Throws "blf file '" + path + "' not found" when the language file is missing.
void initGame();

/// Loads the title level "Kelvoran" as every other level is started: its "settings.xml" first
/// becomes the menu's level parameters (a level standing in as the title level plays with the
/// ball and rules it asks for), then the level loads. Called last by `initGame`.
void loadTitleLevel();

/// Removes what saves killed half-way left behind: temporary files in the program folder and
/// the data folder, temporary files and staging folders of levels anywhere under the maps
/// folder (a level is then whole: the old one or the new one). Called at each start, before
/// anything is read; returns how many entries were removed.
int clearInterruptedSaves();

/// Connects the hot-key actions and states of the parts the start-up owns to the input module:
/// reload (TLevel::reLoad), numbered screenshot, level editor, debug panel, dialog bubble, the
/// GUI windows the input module asks about.
void connectControlHooks();

/// Ends the program: removes the GUI's keyboard hook, destroys the GUI and its renderer,
/// cleans up the XML parser, closes the log, the sound and the window, then ends the process
/// with exit code 0 through the process end.
void exitProgram();

/// Replaces the process end (std::exit by default) that exitProgram calls last; tests install
/// their own. An empty function restores std::exit.
void setProcessEnd(std::function<void(int exitCode)> end);
