#pragma once
// T_Audio: the sound an entity plays. It refers to a sound of the sound catalogue by name, owns
// its own channel of the audio layer, and carries the volume, the kind (effect, music or
// interface sound) and a playback-rate range drawn from at random on each play. Effects are
// placed in space every fixed step: their volume fades with the distance to the nearest
// listener and, with one listener, they are panned. Type-level state keeps every sound property
// in creation order, a master volume and a music switch.

#include "entities/properties/toi.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioChannel;
}

class TAudio;
struct SoundListeners;

/// Sound kinds (`T_Audio::music`).
enum SoundKind : int { SOUND_EFFECT = 0, SOUND_MUSIC = 1, SOUND_INTERFACE = 2 };

/// Sound property wrapper. Lives in the sound property list from construction to `Remove` or
/// destruction.
class T_Audio : public TOI {
  public:
    /// Distance in metres at which an effect falls silent.
    static constexpr float maxSpacialFade = 80.0f;
    /// Largest playback rate.
    static constexpr float maxNRate = 5.0f;

    std::shared_ptr<TAudio> audio; ///< the catalogue sound in use (shared with the catalogue); may be null
    std::string defaultAudioName;  ///< name used when a requested name is not in the catalogue
    float pan = 0.0f;              ///< -1 left .. 1 right
    float distanceVolume = 0.0f;   ///< spatial attenuation of an effect, 0..1
    float volume = 0.0f;           ///< 0..1
    float defaultVolume = 0.0f;
    float outputVolume = 0.0f; ///< the volume last given to the channel, 0..1
    int music = 0;             ///< `SoundKind`, 0..2
    int defaultMusic = 0;
    std::string inspectorTitleName; ///< inspector row titles
    std::string inspectorTitleVolume;
    std::string inspectorTitleMusic;
    std::string inspectorMaxRate;
    std::string inspectorMinRate;
    std::string nodeName;                            ///< element name in the entities file
    std::shared_ptr<platform::AudioChannel> channel; ///< the property's own channel; null without a sound
    float minRate = 0.0f;                            ///< playback-rate range, 0..5 (1 = normal speed)
    float defaultMinRate = 0.0f;
    float maxRate = 0.0f;
    float defaultMaxRate = 0.0f;

    /// Stores the defaults (name, volume, kind, both rates) and the node name; empty titles
    /// become the localised "soundName", "volume", "music", "minRate", "maxRate"; the name title
    /// gets the prefix "[A] ", the others "    -". Then `setName`, `SetMusic`, `SetVolume`,
    /// `SetOutputVolume` (volume), `setMinRate`, `setMaxRate`, and joins the sound property
    /// list. `owner` may be null (interface sounds).
    T_Audio(TB2Object* owner, const std::string& soundName, float volumeValue, int musicKind,
            float minimumRate, float maximumRate, std::string node, const std::string& titleName = {},
            const std::string& titleVolume = {}, const std::string& titleMusic = {},
            const std::string& titleMinRate = {}, const std::string& titleMaxRate = {});
    /// Leaves the sound property list and stops the channel.
    ~T_Audio() override;

    /// Replaces the five defaults and each non-empty title (with its prefix), then applies the
    /// same six setters as construction.
    T_Audio& Init(const std::string& soundName, float volumeValue, int musicKind, float minimumRate,
                  float maximumRate, const std::string& titleName = {}, const std::string& titleVolume = {},
                  const std::string& titleMusic = {}, const std::string& titleMinRate = {},
                  const std::string& titleMaxRate = {});

    /// `audio`; when null, the catalogue sound "Default" is looked up, kept and returned.
    std::shared_ptr<TAudio> Get();
    /// The name of `Get`'s sound ("" without one).
    std::string getName();
    /// `audio` := the catalogue sound `name` (any case), else the one named `defaultAudioName`
    /// (else none); then `resetChannel`. The name given is kept for saving either way.
    void setName(const std::string& name);
    /// The name saved and shown: the sound's own name when the given name found it, otherwise
    /// the name given (a sound the catalogue could not load keeps its name in the level).
    std::string audioName() const;
    /// Stops and drops the channel; with a sound, takes a new channel and cues the sound on it
    /// paused. Then channel pan 0, `pan` 0, `distanceVolume` 0, `SetVolume` (volume), channel
    /// rate 1.
    void resetChannel();

    /// `volume` := v clamped to 0..1; output := volume x master volume, for an effect also x
    /// `distanceVolume`; `SetOutputVolume` (output).
    void SetVolume(float v);
    float GetVolume() const { return volume; }
    /// `outputVolume` := v clamped to 0..1, given to the channel.
    void SetOutputVolume(float v);
    float GetOutputVolume() const { return outputVolume; }
    /// `distanceVolume` := v clamped to 0..1; `SetOutputVolume` (volume x distance x master).
    void SetDistanceVolume(float v);
    /// `pan` := p clamped to -1..1, given to the channel.
    void SetPan(float p);
    float GetPan() const { return pan; }
    /// `music` := kind clamped to 0..2.
    void SetMusic(int kind);
    /// The rate clamped to 0..5, stored and given to the channel. A rate of 0 is kept here but
    /// the channel then plays at normal speed: no driver is ever asked for rate 0.
    void setMinRate(float r);
    void setMaxRate(float r);

    /// Text setters the inspector calls by name; each does nothing for an empty text.
    void setInspectorName(const std::string& text);
    void setInspectorVolume(const std::string& text);  ///< float text
    void setInspectorMusic(const std::string& text);   ///< integer text
    void setInspectorMinRate(const std::string& text); ///< float text
    void setInspectorMaxRate(const std::string& text); ///< float text
    /// The attributes "name", "music", "volume", "minRate", "maxRate" of `element`, in that
    /// order, to the five text setters (a missing attribute changes nothing).
    void setInspectorValor(xmlNode* element);

    /// Element named `nodeName` (any case): `setInspectorValor` with it.
    void loadFromXml(xmlNode* element) override;
    /// When `audioName` differs from `defaultAudioName` or a kind, volume or rate differs from
    /// its default, with or without a loaded sound: an empty child `nodeName` with only the
    /// differing attributes, in the order "name", "volume" (2 decimals), "music", "minRate",
    /// "maxRate" (2 decimals).
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows name, volume (2 decimals), music, minimum rate, maximum rate (2 decimals) with the
    /// setters "setInspectorName", "setInspectorVolume", "setInspectorMusic",
    /// "setInspectorMinRate", "setInspectorMaxRate".
    std::vector<InspectorRow> inspectorRows() const override;
    /// Drops the catalogue sound (the catalogue keeps it for everyone else), zeroes the numbers,
    /// empties the texts, stops and drops the channel, drops the owner and leaves the list.
    void Remove() override;

    /// Plays as an effect or music: nothing at volume 0, without channel, at master volume 0,
    /// or for music while music is off. Rates other than 1 draw a rate from [minRate, maxRate).
    /// `restart` plays from the start; otherwise a playing channel is left alone. Effects are
    /// placed in space at once.
    void PlayAudio(int restart);
    /// Plays as an interface sound: as `PlayAudio`, except that with music off only interface
    /// sounds play, a playing channel is left playing without `restart`, and the channel ends
    /// with volume x master volume.
    void PlayAudioGUI(int restart);
    /// Pause, resume or stop the channel, if any.
    void PauseAudio();
    void UnPauseAudio();
    void StopAudio();
    /// 1 while a channel exists and plays, else 0.
    int isPlaying() const;
    /// Places an effect for the current listeners (nothing without an owner body).
    void checkSpacialCoordinance();
    /// Places an effect for `listeners`: from the owner's body position, `SetPan` with one
    /// listener or none, channel centred from two on; `SetDistanceVolume`.
    void checkSpacialCoordinance(const SoundListeners& listeners);

    // Type-level state and operations.

    /// Every live sound property in creation order.
    static const std::vector<T_Audio*>& soundPropertyList();
    static float GetMasterVolume();
    /// Master volume := v clamped to 0..1 (the configuration's "masterVolume").
    static void SetMasterVolume(float v);
    /// 1 while music may play.
    static int GetMusicPlay();
    /// Music switch := on clamped to 0..1; switching off stops every music sound.
    static void SetMusicPlay(int on);
    /// Once per fixed step: for every listed property whose channel plays and whose volume is
    /// above 0, music and interface sounds get volume x master, effects are placed in space.
    static void checkAll();
    /// The same check for one property per call, walking the list round.
    static void checkOneAfterAll();
    /// `SetMasterVolume` (v) once per listed property: nothing while none exists.
    static void setAllMasterVolume(float v);
    /// `StopAudio` of every listed property, or only of music with `musicOnly` not 0.
    static void stopAllT_Audio(int musicOnly);
    /// `PauseAudio` likewise.
    static void pauseAllT_Audio(int musicOnly);
    /// `Remove` of every listed property (level loading, before the interface sounds are made again).
    static void deleteAllT_Audio();
    /// After the audio panel changed `changed`: every listed property with an owner using it
    /// stops; a selectable owner runs `Init` again; a property that was playing plays again.
    static void resetAudio(const TAudio* changed);

  private:
    std::string m_requestedName; // the name given last
    bool m_foundByName = false;  // `audio` was found under `m_requestedName`

    void applySetters(const std::string& soundName, float volumeValue, int musicKind, float minimumRate,
                      float maximumRate);
    void applyRate(float rate);
    bool listed() const;
};
