#pragma once
// TLoader: the loading screen with its progress bar, and the fades between levels and out of
// the program. The fades are tweens aimed at the loader that call its methods by name, so the
// names of those methods are fixed: "transition", "unLoadingtransition", "closeLoadingScreen",
// "loadLevel", "endOfDay", "fadeAudioTransition", "endAudioTransition",
// "endAudioTransitionAndStop".

#include "shell/core/singleton.hpp"

#include <functional>
#include <memory>
#include <string>

class TTween;

/// What the loader asks of parts built elsewhere. An empty entry falls back to the default
/// given with it.
struct LoaderHooks {
    /// Master volume of all sound properties, 0..1 (default: the sound properties' own).
    std::function<float()> masterVolume;
    /// Sets the master volume of all sound properties (default: the sound properties' own).
    std::function<void(float volume)> setMasterVolume;
    /// Stops every sound (default: every sound property and every channel of the audio layer).
    std::function<void()> stopAllSounds;
    /// Starts the level timer from its beginning unless it is paused or stopped (default: none).
    std::function<void()> startLevelTimer;
    /// Loads "maps/" + name + "/settings.xml" into the menu's level parameters (default: none).
    std::function<void(const std::string& levelName)> loadLevelSettings;
    /// Loads a level (default: TLevel::Load).
    std::function<int(const std::string& levelName, int flag)> loadLevel;
};

/// The loader's hooks; parts set their own entries.
LoaderHooks& loaderHooks();

/// The loading screen and fade singleton. Its state is type-level; the instance is the target
/// of its tweens.
class TLoader : public TSingleton<TLoader> {
  public:
    /// Loading modes: start-up, level loading, quitting.
    static constexpr int LOADING_ENGINE = 0;
    static constexpr int LOADING_MAP = 1;
    static constexpr int LOADING_UNLOADING = 2;
    /// Margin in virtual pixels around the loading magnet.
    static constexpr int LOADING_MAGNET_BORDER = 20;

    /// Registers the instance (a second one throws "Cannot create multiple instances of
    /// Singleton Type"), makes the three tweens and registers the loader's methods for calls by
    /// name. State starts at mode 0, progress 0, transition 1, no text.
    TLoader();
    /// Removes the tweens and clears the loader's state.
    ~TLoader();

    /// The instance, created on first use.
    static TLoader* Create();

    /// Loads the six loading-screen images ahead of `Init` and starts decoding them on a worker
    /// thread, so that they are ready once the window that shows them has opened (opening it
    /// keeps the game thread busy for a long moment). `Init` takes them, waiting for the decode
    /// if need be; without this call it loads them itself.
    static void preparePictures();

    /// Start-up: logs "Transition Loader", loads the six loading-screen images from the
    /// imagesets folder (filtered, handle at the top-left), draws the loading screen at
    /// progress 0 and presents it, sets the text to the localised "loadingProgram" and the
    /// transition to 1. Installs itself as the receiver of loading-bar advances.
    static void Init();

    /// Once a frame after the GUI: while the screen tween plays, the loading screen at the
    /// current progress with alpha `transition`, not presented. Nothing once fully transparent.
    static void Draw();

    /// Draws the loading screen at value (clamped to 0..100, stored as the progress) and, with
    /// flip 1, presents the frame at once without waiting for the vertical blank. With the
    /// option hideLoading only the background is drawn and nothing is presented.
    static void setLoadingProgressBar(float value, int flip);
    /// setLoadingProgressBar(progress + v, 1), except that the frame is drawn and presented
    /// only when at least 10 ms have passed since the last presented frame or the advance fills
    /// the bar; otherwise only the progress is stored, and the next frame shows it. So a load of
    /// many small steps takes the time of its work, not of one frame per step.
    static void addToLoadingProgressBar(float v);
    /// The same with progress - v.
    static void pullToLoadingProgressBar(float v);
    /// The smallest integer not below the progress.
    static int getLoadingProgressBar();

    /// Hides the GUI cursor, sets the text to the localised "loadingLevel" + " " + the last
    /// "/"-separated part of the normalised name, mode LOADING_MAP, draws at progress 0 without
    /// presenting.
    static void setupLoadingWindow(const std::string& levelName);
    /// Leaves the running level for levelName: logs the load attempt, sets up the loading
    /// window, fades the sounds out over 900 ms and fades the loading screen in over 1000 ms
    /// from the screen tween's current value; at its end `loadLevel`(levelName) runs.
    static void fadeOutLevel(const std::string& levelName);
    /// With flag 1 first loads the level's "settings.xml" into the menu; then fadeOutLevel.
    static void loadParametricLevel(const std::string& levelName, int flag);
    /// Fades the loading screen out over 1123 ms; "closeLoadingScreen" at its end.
    static void fadeIn();
    /// Quitting: hides the GUI cursor, mode LOADING_UNLOADING, draws at progress 100, text
    /// "exitingProgram", logs "endingSentence_1", fades the sounds out over 900 ms, fades the
    /// screen to 2 over 1500 ms ("endOfDay" at its end) and the bar from 100 to 0 over 1500 ms,
    /// deactivates the menu's windows. A second call starts again from the current values.
    static void fadeOutExit();
    /// 1 when name is not empty and "maps/" + name is a folder holding at least one folder.
    static int isLevelCampaign(const std::string& name);
    /// Audio tween from the current master volume to 0 over ms; stops every sound at its end
    /// and puts the master volume back to its value before the fade.
    static void fadeAudioToStop(int ms);
    /// Audio tween from 0 to the menu's master volume over ms.
    static void fadeInAudio(int ms);

    // Called by name by the loader's tweens.
    /// transition := the screen tween's value clamped to 0..1; 1 when full is 1.
    void transition(int full);
    /// Draws the loading screen with the unloading tween's value as progress, not presented.
    void unLoadingtransition();
    /// Starts the level timer; lets go of the loading pictures' textures until the screen is
    /// drawn again, hands the built-in files' pages back to the program's file and returns freed
    /// heap memory to the system.
    void closeLoadingScreen();
    /// Switches the debug panel and the level editor off when shown, deactivates the menu
    /// window and loads the level (flag 0).
    void loadLevel(const std::string& levelName);
    /// Master volume 0, every sound stopped, then the program ends (exitProgram).
    void endOfDay();
    /// Master volume := the audio tween's value.
    void fadeAudioTransition();
    /// Master volume := the audio tween's end value.
    void endAudioTransition();
    /// Master volume := the audio tween's start value, then every sound stopped.
    void endAudioTransitionAndStop();

    /// The loader's state, for the game's other parts and tests.
    static float progress();
    static float transitionValue();
    static int loadingMode();
    static const std::string& loadingText();
    static TTween* screenTween();
    static TTween* unloadingTween();
    static TTween* audioTween();
    /// Frames the loader presented itself (loading-bar flips), since start.
    static int presentedFrames();
};
