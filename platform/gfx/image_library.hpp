#pragma once
// The image library (FreeImage), opened the first time a picture needs it. Every built-in
// picture is a plain PNG that the game's own reader decodes, so the library and the many
// libraries it brings along (EXR, TIFF, JPEG 2000, RAW, WebP...) are mapped only when a picture
// of another form is read or a picture is saved. Its header stays the one source of the
// functions' signatures: the pointers below take their types from it.

#include <FreeImage.h>

#include <string>

namespace platform {

// The image library's functions the game calls, without their "FreeImage_" prefix.
#define KELVORAN_IMAGE_LIBRARY_CALLS(X)                                                                      \
    X(Initialise)                                                                                            \
    X(DeInitialise)                                                                                          \
    X(OpenMemory)                                                                                            \
    X(CloseMemory)                                                                                           \
    X(SeekMemory)                                                                                            \
    X(GetFileTypeFromMemory)                                                                                 \
    X(FIFSupportsReading)                                                                                    \
    X(FIFSupportsNoPixels)                                                                                   \
    X(GetFormatFromFIF)                                                                                      \
    X(LoadFromMemory)                                                                                        \
    X(Save)                                                                                                  \
    X(Allocate)                                                                                              \
    X(Unload)                                                                                                \
    X(GetImageType)                                                                                          \
    X(GetBPP)                                                                                                \
    X(GetWidth)                                                                                              \
    X(GetHeight)                                                                                             \
    X(GetScanLine)                                                                                           \
    X(ConvertTo32Bits)

/// A shared library of the image library, opened with dlopen, with every function of
/// KELVORAN_IMAGE_LIBRARY_CALLS resolved. Once all are found the library is initialised;
/// otherwise `ready()` is false, `error()` says what is missing and every pointer is null.
class ImageLibrary {
  public:
    /// Opens `file` (a name the dynamic loader searches, or a path).
    explicit ImageLibrary(const char* file);
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    bool ready() const { return m_ready; }
    /// Why the library cannot be used; empty when it is ready.
    const std::string& error() const { return m_error; }

#define KELVORAN_IMAGE_LIBRARY_POINTER(name) decltype(&::FreeImage_##name) name = nullptr;
    KELVORAN_IMAGE_LIBRARY_CALLS(KELVORAN_IMAGE_LIBRARY_POINTER)
#undef KELVORAN_IMAGE_LIBRARY_POINTER

  private:
    void* m_handle = nullptr;
    bool m_ready = false;
    std::string m_error;
};

/// The image library of the program ("libfreeimage.so.3"), opened and initialised on the first
/// call. Null when it cannot be used: the reason is logged as an error once, and each caller
/// then fails as for a picture it cannot read.
const ImageLibrary* imageLibrary();

/// Whether `imageLibrary()` has opened the library in this process.
bool imageLibraryLoaded();

} // namespace platform
