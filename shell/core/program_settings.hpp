#pragma once
// Program-wide settings: folders and file names, screen depth and rate, the virtual resolution,
// the physics scale, the fixed-step rate and the options read from the configuration file.
// They are set once at start-up (and by the configuration panel for the options) and read by
// the whole game.

#include <cstdint>
#include <string>

/// Caption of the game window.
extern const std::string windowTitle;

/// Folder of the level folders, relative to the program folder: "maps/".
extern std::string mapsDir;
/// Data folder, relative to the program folder: "data/".
extern std::string dataDir;
/// dataDir + "savegame.xml".
extern std::string saveGameFile;
/// dataDir + "layouts/".
extern std::string layoutsFolder;
/// dataDir + "imagesets/".
extern std::string imagesetsFolder;
/// dataDir + "schemes/".
extern std::string schemesFolder;
/// dataDir + "fonts/".
extern std::string fontsFolder;
/// dataDir + "looknfeel/".
extern std::string looknfeelFolder;
/// dataDir + "config.xml": the configuration file.
extern std::string configFile;
/// dataDir + "languages/languages.blf": the language file read at start-up.
extern std::string languageFile;
/// dataDir + "Tirsk.log": the log file.
extern std::string logFile;

/// Rebuilds every file and folder string above from dataDir.
void buildProgramPaths();

/// Colour depth in bits used for full-screen modes (see probeScreenDepth).
extern int screenDepth;
/// Refresh rate in Hz used for full-screen modes: the desktop's.
extern int screenRefreshRate;
/// Sync argument of every frame flip: 1 waits for the vertical blank, 0 does not.
extern int vsyncFlag;
/// Fixed steps per second of the game clock: 60.
extern const double tickRate;
/// The virtual resolution everything is drawn in, in virtual pixels (1024 x 768 unless the
/// configuration file says otherwise).
extern float virtualWidth;
extern float virtualHeight;
/// Screen pixels per physics metre: 12 on both axes.
extern float pixelsPerMetreX;
extern float pixelsPerMetreY;
/// Drawing zoom of the current camera (1 = no zoom).
extern float zoomScaleX;
extern float zoomScaleY;
/// Pixels per metre of the current camera: pixelsPerMetreX * zoomScaleX, and the negated
/// product for y (physics y points up, screen y down).
extern float worldScaleX;
extern float worldScaleY;

/// Recomputes worldScaleX and worldScaleY from the scale and zoom above.
void computeWorldScale();

// Options of the configuration file, applied by the configuration reader and changed by the
// configuration panel.

/// Default image flags of the 2D layer: 2 smooths images, 0 does not.
extern int filtering;
/// 0 switches the particle system off and simplifies the layer drawing.
extern int qualityRendering;
/// Water draws its caustics when not 0.
extern int waterCaustic;
/// Players draw their names when not 0.
extern int drawPlayerName;
/// The inset golf-ball camera is drawn when not 0.
extern int golfBallCamera;
/// The ball compass is drawn when not 0.
extern int golfBallCompass;
/// The stroke-counter pads are shown when not 0.
extern int drawParInterface;
/// Not 0: the loading screen shows only its background picture and does not flip while loading.
extern int hideLoading;
/// 1 when the window could be opened only by the last-resort chain of screen modes.
extern std::uint8_t fallbackModeUsed;
/// Size in screen pixels of the inset golf-ball camera, chosen from the requested window height.
extern int insetCameraWidth;
extern int insetCameraHeight;

/// Names under which the menus know some of the settings above.
inline std::string& configPath = configFile;
inline int& vsync = vsyncFlag;
inline std::uint8_t& desktopModeFallback = fallbackModeUsed;
