/*
 * Opens the image library at run time and fills one function pointer per name in the call list, or
 * leaves them all null. The first imageLibrary() call builds the one shared instance; later calls
 * reuse its outcome, so a failed open is not retried.
 */
#include "platform/gfx/image_library.hpp"

#include "platform/log.hpp"

#include <atomic>
#include <dlfcn.h>

namespace platform {
namespace {

constexpr const char* kLibraryFile = "libfreeimage.so.3";

std::atomic<bool> opened{false};

} // namespace

ImageLibrary::ImageLibrary(const char* file) {
    // Local: its symbols stay out of the global scope, where they could stand in for another
    // library's functions of the same name.
    m_handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror() clears its message when read, so the result is kept for both the test and the
        // text.
        const char* why = ::dlerror();
        m_error = std::string("cannot open ") + file + (why ? std::string(": ") + why : std::string());
        return;
    }
    // Gathers every absent name, so one error lists them all, as in "lacks FreeImage_Save,
    // FreeImage_Unload".
    std::string missing;
#define KELVORAN_IMAGE_LIBRARY_RESOLVE(name)                                                                 \
    name = reinterpret_cast<decltype(name)>(::dlsym(m_handle, "FreeImage_" #name));                          \
    if (!name) missing += std::string(missing.empty() ? "" : ", ") + "FreeImage_" #name;
    KELVORAN_IMAGE_LIBRARY_CALLS(KELVORAN_IMAGE_LIBRARY_RESOLVE)
#undef KELVORAN_IMAGE_LIBRARY_RESOLVE
    if (!missing.empty()) {
        m_error = std::string(file) + " lacks " + missing;
// Pointers that did resolve must not outlive the mapping that dlclose may remove.
#define KELVORAN_IMAGE_LIBRARY_CLEAR(name) name = nullptr;
        KELVORAN_IMAGE_LIBRARY_CALLS(KELVORAN_IMAGE_LIBRARY_CLEAR)
#undef KELVORAN_IMAGE_LIBRARY_CLEAR
        ::dlclose(m_handle);
        m_handle = nullptr;
        return;
    }
    Initialise(FALSE);
    m_ready = true;
}

ImageLibrary::~ImageLibrary() {
    // DeInitialise is code inside the library, so it runs before dlclose.
    if (m_ready) DeInitialise();
    if (m_handle) ::dlclose(m_handle);
}

const ImageLibrary* imageLibrary() {
    static const ImageLibrary library(kLibraryFile);
    static const bool reported = [] {
        if (library.ready())
            opened = true;
        else
            logLine(LogLevel::Error, "Image library unavailable (" + library.error() +
                                         "): only plain PNG pictures can be read, and none saved");
        return true;
    }();
    (void)reported;
    return library.ready() ? &library : nullptr;
}

// Only reads the flag, so asking never triggers the open.
bool imageLibraryLoaded() {
    return opened;
}

} // namespace platform
