#pragma once
// A ConfigurationHost that records what the configuration code asks of the platform, with a
// chosen list of display modes and a chosen rule for which windows open.

#include "shell/app/configuration_host.hpp"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class FakeConfigurationHost : public ConfigurationHost {
public:
    std::vector<DisplayMode> modes;
    DisplayMode desktop{1920, 1080, 24, 60};
    /// Decides whether an opening succeeds; every opening succeeds by default.
    std::function<bool(int w, int h, int depth, int rate)> opens = [](int, int, int, int) { return true; };
    bool openAL = false;

    /// Every call, in order, as text ("open 1024x768 d0 r60", "audio openal", ...).
    std::vector<std::string> calls;
    /// Only the window openings, as "WxH dD rR".
    std::vector<std::string> openings;
    float volume = -1.0f;
    int music = -1;
    int imageFlags = -1;
    float virtualW = 0.0f, virtualH = 0.0f;

    std::vector<DisplayMode> displayModes() override { return modes; }
    DisplayMode desktopMode() override { return desktop; }
    void selectGraphicsDriver() override { calls.push_back("driver"); }
    bool openWindow(int w, int h, int depth, int rate) override {
        std::string text = std::to_string(w) + "x" + std::to_string(h) + " d" + std::to_string(depth) + " r" +
                           std::to_string(rate);
        openings.push_back(text);
        calls.push_back("open " + text);
        return opens(w, h, depth, rate);
    }
    void showSeriousMessage(const std::string& title, const std::string& text) override {
        calls.push_back("message " + title + ": " + text);
        std::fprintf(stderr, "serious message [%s] %s\n", title.c_str(), text.c_str());
    }
    void setVirtualResolution(float w, float h) override {
        virtualW = w;
        virtualH = h;
        calls.push_back("virtual");
    }
    void setDefaultImageFlags(int flags) override {
        imageFlags = flags;
        calls.push_back("flags");
    }
    void finishGraphicsSetup() override { calls.push_back("graphics"); }
    bool openALAvailable() override { return openAL; }
    void selectAudioDriver(const std::string& name) override { calls.push_back("audio " + name); }
    void setMasterVolume(float v) override { volume = v; }
    float masterVolume() override { return volume; }
    void setMusicPlay(int on) override { music = on; }
    int musicPlay() override { return music; }
};
