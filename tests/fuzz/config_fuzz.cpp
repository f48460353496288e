// The configuration file ("data/config.xml") as the start-up reads it: the window, options,
// sound and language settings, then the players' controls. The platform side is a host that
// opens every window asked for and touches no screen or sound device.
#include "fuzz_environment.hpp"
#include "shell/app/configuration_host.hpp"
#include "shell/files/xml_manager.hpp"

#include <cstddef>
#include <cstdint>

namespace {

class HeadlessHost : public ConfigurationHost {
  public:
    std::vector<DisplayMode> displayModes() override {
        return {{1920, 1080, 32, 60}, {1280, 1024, 32, 60}, {1024, 768, 32, 60}, {640, 480, 32, 60}};
    }
    DisplayMode desktopMode() override { return {1920, 1080, 24, 60}; }
    void selectGraphicsDriver() override {}
    bool openWindow(int, int, int, int) override { return true; }
    void showSeriousMessage(const std::string&, const std::string&) override {}
    void setVirtualResolution(float, float) override {}
    void setDefaultImageFlags(int) override {}
    void finishGraphicsSetup() override {}
    bool openALAvailable() override { return true; }
    void selectAudioDriver(const std::string&) override {}
    void setMasterVolume(float volume) override { m_volume = volume; }
    float masterVolume() override { return m_volume; }
    void setMusicPlay(int on) override { m_music = on; }
    int musicPlay() override { return m_music; }

  private:
    float m_volume = 1.0f;
    int m_music = 1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Run run;
    static HeadlessHost host;
    setConfigurationHost(&host);
    const std::string path = fuzz::writeInput("data/config.xml", data, size);
    TXMLManager::loadConfiguration(path);
    TXMLManager::loadControl(path);
    return 0;
}
