/*
 * Turns a library file name into a table of callable OpenAL functions. load looks in a
 * process-wide map first, then opens the file with dlopen and lets bind fill a new table one
 * pointer at a time; the table enters the map once the last symbol is found. Callers get a plain
 * pointer to a table the map owns, and entries are not erased here, so they must not free it.
 */
#include "platform/audio/openal_library.hpp"

#include <dlfcn.h>

#include <map>
#include <memory>

namespace platform {
namespace {

// Fn is deduced from the slot, so the untyped address takes the pointer type declared in the
// table; that declaration has to match the library's ABI. A failed lookup leaves the slot as it
// was.
template <typename Fn>
bool bind(void* handle, Fn& slot, const char* symbol, std::string& error) {
    void* address = dlsym(handle, symbol);
    if (!address) {
        error = std::string("missing ") + symbol;
        return false;
    }
    slot = reinterpret_cast<Fn>(address);
    return true;
}

} // namespace

const OpenAlLibrary* OpenAlLibrary::load(const std::string& fileName, std::string& error) {
    static std::map<std::string, std::unique_ptr<OpenAlLibrary>> loaded;
    if (auto it = loaded.find(fileName); it != loaded.end()) return it->second.get();

    // RTLD_NOW resolves the library's own undefined symbols here, so a missing dependency fails
    // this call and not a later one.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + fileName;
        return nullptr;
    }
    auto lib = std::make_unique<OpenAlLibrary>();
    // The chain stops at the first missing symbol, so error names that one.
    const bool complete = bind(handle, lib->alcOpenDevice, "alcOpenDevice", error) &&
                          bind(handle, lib->alcCloseDevice, "alcCloseDevice", error) &&
                          bind(handle, lib->alcCreateContext, "alcCreateContext", error) &&
                          bind(handle, lib->alcDestroyContext, "alcDestroyContext", error) &&
                          bind(handle, lib->alcMakeContextCurrent, "alcMakeContextCurrent", error) &&
                          bind(handle, lib->alGetError, "alGetError", error) &&
                          bind(handle, lib->alGenSources, "alGenSources", error) &&
                          bind(handle, lib->alDeleteSources, "alDeleteSources", error) &&
                          bind(handle, lib->alGenBuffers, "alGenBuffers", error) &&
                          bind(handle, lib->alDeleteBuffers, "alDeleteBuffers", error) &&
                          bind(handle, lib->alBufferData, "alBufferData", error) &&
                          bind(handle, lib->alSourcei, "alSourcei", error) &&
                          bind(handle, lib->alSourcef, "alSourcef", error) &&
                          bind(handle, lib->alSource3f, "alSource3f", error) &&
                          bind(handle, lib->alGetSourcei, "alGetSourcei", error) &&
                          bind(handle, lib->alSourcePlay, "alSourcePlay", error) &&
                          bind(handle, lib->alSourcePause, "alSourcePause", error) &&
                          bind(handle, lib->alSourceStop, "alSourceStop", error) &&
                          bind(handle, lib->alSourceRewind, "alSourceRewind", error);
    if (!complete) {
        // A failure is not stored in the map, so a later call with the same name tries again.
        dlclose(handle);
        return nullptr;
    }
    return loaded.emplace(fileName, std::move(lib)).first->second.get();
}

} // namespace platform
