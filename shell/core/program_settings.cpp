#include "shell/core/program_settings.hpp"

const std::string windowTitle = "Kelvoran";

std::string mapsDir = "maps/";
std::string dataDir = "data/";
std::string saveGameFile = "data/savegame.xml";
std::string layoutsFolder = "data/layouts/";
std::string imagesetsFolder = "data/imagesets/";
std::string schemesFolder = "data/schemes/";
std::string fontsFolder = "data/fonts/";
std::string looknfeelFolder = "data/looknfeel/";
std::string configFile = "data/config.xml";
std::string languageFile = "data/languages/languages.blf";
std::string logFile = "data/Tirsk.log";

void buildProgramPaths() {
    saveGameFile = dataDir + "savegame.xml";
    layoutsFolder = dataDir + "layouts/";
    imagesetsFolder = dataDir + "imagesets/";
    schemesFolder = dataDir + "schemes/";
    fontsFolder = dataDir + "fonts/";
    looknfeelFolder = dataDir + "looknfeel/";
    configFile = dataDir + "config.xml";
    languageFile = dataDir + "languages/languages.blf";
    logFile = dataDir + "Tirsk.log";
}

// Depth and rate are probed from the desktop at start-up; these are only the values a test
// sees before that.
int screenDepth = 32;
int screenRefreshRate = 60;
int vsyncFlag = 1;
const double tickRate = 60.0;
float virtualWidth = 1024.0f;
float virtualHeight = 768.0f;
float pixelsPerMetreX = 12.0f;
float pixelsPerMetreY = 12.0f;
float zoomScaleX = 1.0f;
float zoomScaleY = 1.0f;
float worldScaleX = 12.0f;
float worldScaleY = -12.0f;

void computeWorldScale() {
    worldScaleX = pixelsPerMetreX * zoomScaleX;
    worldScaleY = -(pixelsPerMetreY * zoomScaleY);
}

// The options start at the values the configuration reader uses when an attribute is absent.
int filtering = 0;
int qualityRendering = 1;
int waterCaustic = 1;
int drawPlayerName = 1;
int golfBallCamera = 1;
int golfBallCompass = 1;
int drawParInterface = 1;
int hideLoading = 0;
std::uint8_t fallbackModeUsed = 0;
int insetCameraWidth = 320;
int insetCameraHeight = 240;
