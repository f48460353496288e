#pragma once
// The GUI's image codec: plain PNG files (8-bit RGBA, the form of every built-in picture) are
// decoded by the platform's PNG reader; every other file goes to CEGUI's FreeImage codec,
// whose module (and the image library with it) is loaded the first time such a file comes.

#include <CEGUI/ImageCodec.h>

#include <memory>

namespace CEGUI {
class DynamicModule;
}

class GuiImageCodec : public CEGUI::ImageCodec {
  public:
    GuiImageCodec();
    /// Destroys CEGUI's FreeImage codec, when it was made, and unloads its module.
    ~GuiImageCodec() override;

    /// Decodes `data` into `result` (32-bit RGBA, top row first). Returns `result`, or null when
    /// the file cannot be decoded (also when CEGUI's FreeImage codec cannot be loaded: logged).
    CEGUI::Texture* load(const CEGUI::RawDataContainer& data, CEGUI::Texture* result) override;

    /// Whether CEGUI's FreeImage codec has been made, that is whether a file that is not a plain
    /// PNG has come.
    bool fallbackLoaded() const { return m_fallback != nullptr; }

  private:
    CEGUI::ImageCodec* fallback();

    std::unique_ptr<CEGUI::DynamicModule> m_module;
    CEGUI::ImageCodec* m_fallback = nullptr;
    bool m_fallbackFailed = false;
};
