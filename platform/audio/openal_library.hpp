#pragma once
// The OpenAL entry points the driver uses, found with dlopen at run time so that the program
// neither links nor needs OpenAL.

#include <string>

namespace platform {

/// Function table of a loaded OpenAL library. The values and types follow OpenAL 1.1's ABI.
struct OpenAlLibrary {
    using Device = void;
    using Context = void;

    static constexpr int kNoError = 0;
    static constexpr int kSourceRelative = 0x202;
    static constexpr int kPitch = 0x1003;
    static constexpr int kPosition = 0x1004;
    static constexpr int kLooping = 0x1007;
    static constexpr int kBuffer = 0x1009;
    static constexpr int kGain = 0x100A;
    static constexpr int kSourceState = 0x1010;
    static constexpr int kPlaying = 0x1012;
    static constexpr int kPaused = 0x1013;
    static constexpr int kRolloffFactor = 0x1021;
    static constexpr int kFormatMono16 = 0x1101;
    static constexpr int kFormatStereo16 = 0x1103;

    Device* (*alcOpenDevice)(const char* name) = nullptr;
    char (*alcCloseDevice)(Device* device) = nullptr;
    Context* (*alcCreateContext)(Device* device, const int* attributes) = nullptr;
    void (*alcDestroyContext)(Context* context) = nullptr;
    char (*alcMakeContextCurrent)(Context* context) = nullptr;
    int (*alGetError)() = nullptr;
    void (*alGenSources)(int count, unsigned* sources) = nullptr;
    void (*alDeleteSources)(int count, const unsigned* sources) = nullptr;
    void (*alGenBuffers)(int count, unsigned* buffers) = nullptr;
    void (*alDeleteBuffers)(int count, const unsigned* buffers) = nullptr;
    void (*alBufferData)(unsigned buffer, int format, const void* data, int bytes, int rate) = nullptr;
    void (*alSourcei)(unsigned source, int param, int value) = nullptr;
    void (*alSourcef)(unsigned source, int param, float value) = nullptr;
    void (*alSource3f)(unsigned source, int param, float x, float y, float z) = nullptr;
    void (*alGetSourcei)(unsigned source, int param, int* value) = nullptr;
    void (*alSourcePlay)(unsigned source) = nullptr;
    void (*alSourcePause)(unsigned source) = nullptr;
    void (*alSourceStop)(unsigned source) = nullptr;
    void (*alSourceRewind)(unsigned source) = nullptr;

    /// The library `fileName` (for example "libopenal.so.1") with every entry point above, or
    /// null with `error` filled when it is missing or lacks one. A library that loaded stays
    /// loaded for the rest of the run (its threads make unloading unsafe) and is shared by
    /// later calls with the same name.
    static const OpenAlLibrary* load(const std::string& fileName, std::string& error);
};

} // namespace platform
