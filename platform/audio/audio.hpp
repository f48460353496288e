#pragma once
// The audio layer's entry points for the game: choosing the driver, channels, playing sounds.
//
// Drivers by name: "openal" (OpenAL, when the library and a device are there), "mixer" (the
// software mixer through the executable's output, see installMixerOutput) and "null" (silent).
// The software mixer is the default: it starts the first time a driver is needed unless
// another was chosen before. A mixer whose output cannot start (no device, busy device, no
// output installed) gives way to the silent driver with a log line; the game never stops for
// want of sound. All of these run on the game thread.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioChannel;
class AudioDriver;
class Sound;

/// Makes the named driver the current one, shutting the previous one down (its channels turn
/// inert). True when the named driver now runs. An unknown name, or "openal" when OpenAL
/// cannot be enabled, logs a line and keeps the current driver; a "mixer" whose output fails
/// logs a line and leaves the silent driver current (false).
bool setAudioDriver(std::string_view name);

/// Name of the current driver, starting the default one when none runs yet.
std::string audioDriverName();

/// The current driver, starting the default one when none runs yet.
AudioDriver& audioDriver();

/// True when the OpenAL library is present and can open a device and a context now.
bool canEnableOpenAl();

/// A new idle channel of the current driver.
std::shared_ptr<AudioChannel> allocChannel();

/// Plays `sound` from its start on `channel`, or on a new channel when none is given; returns
/// the channel used.
std::shared_ptr<AudioChannel> playSound(const std::shared_ptr<const Sound>& sound,
                                        std::shared_ptr<AudioChannel> channel = nullptr);

/// Puts `sound` paused at its start on `channel` (or a new channel); returns the channel used.
std::shared_ptr<AudioChannel> cueSound(const std::shared_ptr<const Sound>& sound,
                                       std::shared_ptr<AudioChannel> channel = nullptr);

/// Stops every channel of the current driver (nothing when none runs yet).
void stopAllChannels();

/// Stops every sound and closes the current driver; the next use starts the default again.
/// Called at the end of the run.
void shutdownAudio();

} // namespace platform
