/*
 * Tries every picture with the PNG reader first and passes whatever that cannot open or decode to
 * a second codec, fetched at run time from a CEGUI module. The module, its codec and a failure
 * flag persist between loads, so the outcome of the first attempt, good or bad, is reused.
 */
#include "shell/gui/gui_image_codec.hpp"

#include "platform/gfx/png_reader.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"

#include <CEGUI/DataContainer.h>
#include <CEGUI/DynamicModule.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/Size.h>
#include <CEGUI/Texture.h>

#include <memory>
#include <span>

namespace {

// CEGUI's FreeImage codec, as CEGUI itself loads a codec named "FreeImageImageCodec".
constexpr const char* kFallbackModule = "CEGUIFreeImageImageCodec";

using CreateCodec = CEGUI::ImageCodec* (*)();
using DestroyCodec = void (*)(CEGUI::ImageCodec*);

} // namespace

GuiImageCodec::GuiImageCodec() : CEGUI::ImageCodec("GuiImageCodec - plain PNG, others through FreeImage") {
    d_supportedFormat = "PNG, and every format of the FreeImage codec";
}

// The codec goes before its module, because the code that destroys it lives in that module. A
// non-null m_fallback implies a loaded m_module, as fallback() sets both or neither.
GuiImageCodec::~GuiImageCodec() {
    if (m_fallback) {
        // An exception leaving a destructor would end the program, so a failed lookup is only
        // logged.
        try {
            reinterpret_cast<DestroyCodec>(m_module->getSymbolAddress("destroyImageCodec"))(m_fallback);
        } catch (const CEGUI::Exception& e) {
            logMessage("GUI: cannot destroy the FreeImage image codec: " + fromCeguiString(e.getMessage()),
                       1);
        }
    }
    m_fallback = nullptr;
    m_module.reset();
}

CEGUI::Texture* GuiImageCodec::load(const CEGUI::RawDataContainer& data, CEGUI::Texture* result) {
    const std::span<const std::uint8_t> bytes(data.getDataPtr(), data.getSize());
    platform::PngReader reader;
    if (reader.open(bytes)) {
        // Decoded in place: the buffer holds the rows top row first, as CEGUI wants them.
        std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[reader.workBytes()]);
        if (reader.readPixels(pixels.get())) {
            result->loadFromMemory(
                pixels.get(),
                CEGUI::Sizef(static_cast<float>(reader.width()), static_cast<float>(reader.height())),
                CEGUI::Texture::PF_RGBA);
            return result;
        }
        // Faulty compressed data: the FreeImage codec's verdict stands.
    }
    CEGUI::ImageCodec* other = fallback();
    return other ? other->load(data, result) : nullptr;
}

CEGUI::ImageCodec* GuiImageCodec::fallback() {
    // A failure is final: later pictures get null at once, without another load attempt or log
    // line.
    if (m_fallback || m_fallbackFailed) return m_fallback;
    try {
        auto module = std::make_unique<CEGUI::DynamicModule>(kFallbackModule);
        auto create = reinterpret_cast<CreateCodec>(module->getSymbolAddress("createImageCodec"));
        // Both symbols are looked up before the codec is made, so that it can always be destroyed.
        module->getSymbolAddress("destroyImageCodec");
        m_fallback = create();
        // Throwing sends a null codec down the same path as a failed load; the local pointer then
        // unloads the module.
        if (!m_fallback) throw CEGUI::GenericException("its module made no codec");
        m_module = std::move(module);
    } catch (const CEGUI::Exception& e) {
        m_fallbackFailed = true;
        logMessage("GUI: cannot load the FreeImage image codec, pictures other than plain PNG files "
                   "cannot be shown: " +
                       fromCeguiString(e.getMessage()),
                   0);
    }
    return m_fallback;
}
