#pragma once
// T_Audio: a sound an entity plays. It names a sound of the sound catalogue, owns its own output
// channel, and carries the volume, the kind (0 effect, 1 music, 2 interface sound) and a range
// of playback rates sampled at random on each play. Effects are placed in space every step: they
// fade with the distance to the nearest player and, with one player, pan left or right.
// Stored as an empty child element holding only the settings that differ from their defaults.
// The name given is kept and saved even while the catalogue cannot resolve it.

#include "entities/properties/toi.hpp"

#include <memory>
#include <string>
#include <vector>

class TAudio;
namespace platform {
class AudioChannel;
}

/// Sound property wrapper. Every one is listed in `soundPropertyList` from creation to `Remove`.
class T_Audio : public TOI {
  public:
    /// Distance (metres) at which an effect falls silent.
    static constexpr float maxSpacialFade = 80.0f;
    /// Largest playback rate.
    static constexpr float maxNRate = 5.0f;

    std::shared_ptr<TAudio> audio;                   ///< the catalogue sound; may be null
    std::string defaultAudioName;                    ///< default sound name
    float pan = 0.0f;                                ///< -1 left .. 1 right
    float distanceVolume = 0.0f;                     ///< spatial attenuation of an effect, 0..1
    float volume = 0.0f;                             ///< 0..1
    float defaultVolume = 0.0f;                      ///< default volume
    float outputVolume = 0.0f;                       ///< the volume last given to the channel
    int music = 0;                                   ///< 0 effect, 1 music, 2 interface sound
    int defaultMusic = 0;                            ///< default kind
    std::string inspectorTitleName;                  ///< "[A] " + name title
    std::string inspectorTitleVolume;                ///< "    -" + volume title
    std::string inspectorTitleMusic;                 ///< "    -" + kind title
    std::string inspectorMaxRate;                    ///< "    -" + maximum rate title
    std::string inspectorMinRate;                    ///< "    -" + minimum rate title
    std::string nodeName;                            ///< child element name
    std::shared_ptr<platform::AudioChannel> channel; ///< the property's own channel
    float minRate = 1.0f;                            ///< playback rates, 0..5 (1 = normal)
    float defaultMinRate = 1.0f;
    float maxRate = 1.0f;
    float defaultMaxRate = 1.0f;

    /// Row titles; empty ones keep (or, on creation, take the localised "soundName", "volume",
    /// "music", "minRate", "maxRate").
    struct Titles {
        std::string name, volume, music, minRate, maxRate;
    };

    /// Stores the defaults and the node name, the titles with their prefixes, then applies in
    /// order `setName`, `SetMusic`, `SetVolume`, `SetOutputVolume` (volume), `setMinRate`,
    /// `setMaxRate`; joins `soundPropertyList`. The owner may be null (interface sounds).
    T_Audio(TB2Object* owner, const std::string& soundName, float volume, int musicKind, float minimumRate,
            float maximumRate, std::string node, const Titles& titles = {});
    ~T_Audio() override;

    /// Replaces the five defaults and each non-empty title, then applies the six setters.
    T_Audio& Init(const std::string& soundName, float volume, int musicKind, float minimumRate,
                  float maximumRate, const Titles& titles = {});

    /// The sound; when none, the catalogue sound "Default" is looked up, kept and returned.
    std::shared_ptr<TAudio> Get();
    /// The name of `Get`'s sound ("" without one).
    std::string getName();
    /// The name saved and shown: the sound's own name when the given name found it, otherwise
    /// the name given.
    std::string audioName() const;
    /// Takes the sound of that name (any case), or the default-named one; then `resetChannel`.
    void setName(const std::string& soundName);
    /// Stops the channel and cues the sound on a new one (pan 0, no distance volume, rate 1);
    /// without a sound the property holds no channel.
    void resetChannel();
    /// `volume` := v (0..1); the output follows (× master, and × distance for an effect).
    void SetVolume(float v);
    float GetVolume() const { return volume; }
    /// `outputVolume` := v (0..1), given to the channel.
    void SetOutputVolume(float v);
    float GetOutputVolume() const { return outputVolume; }
    /// `distanceVolume` := v (0..1); output := volume × distance × master.
    void SetDistanceVolume(float v);
    /// `pan` := p (-1..1), given to the channel.
    void SetPan(float p);
    float GetPan() const { return pan; }
    /// `music` := kind (0..2).
    void SetMusic(int kind);
    /// The rate (0..5) into the range; given to the channel when there is one.
    void setMinRate(float rate);
    void setMaxRate(float rate);

    /// Text setters called by name; an empty text changes nothing.
    void setInspectorName(const std::string& text);
    void setInspectorVolume(const std::string& text);
    void setInspectorMusic(const std::string& text);
    void setInspectorMinRate(const std::string& text);
    void setInspectorMaxRate(const std::string& text);
    /// The attributes "name", "music", "volume", "minRate", "maxRate", in that order, through the
    /// text setters (a missing one changes nothing).
    void setInspectorValor(xmlNode* element);

    /// Plays as an effect or music: nothing at volume 0, without channel or master volume, or
    /// for music while music is off; a new random rate when the range is not 1..1; with
    /// `restart` from the start, otherwise only when not playing; an effect is placed at once.
    void PlayAudio(int restart);
    /// Plays as an interface sound: as `PlayAudio`, but effects and music stay silent while
    /// music is off, and the output is volume × master.
    void PlayAudioGUI(int restart);
    void PauseAudio();
    void UnPauseAudio();
    void StopAudio();
    /// 1 when the channel exists and plays.
    int isPlaying() const;
    /// Places an effect: listeners are the players with a body (the camera's centre in the editor
    /// or without active players); fades with the nearest one's distance, pans by the first
    /// one's offset when fewer than two listen.
    void checkSpacialCoordinance();

    /// Element named `nodeName` (any case): `setInspectorValor` with it.
    void loadFromXml(xmlNode* element) override;
    /// An empty child `nodeName` holding the differing settings in the order "name", "volume"
    /// (2 decimals), "music", "minRate", "maxRate" (2 decimals); nothing when none differs.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows name, volume, music, minimum rate, maximum rate.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Sound, channel, numbers, texts and parent dropped; leaves `soundPropertyList`. The
    /// catalogue sound itself is left alone: other entities may still play it.
    void Remove() override;

    /// Every sound property, in creation order.
    static const std::vector<T_Audio*>& soundPropertyList();
    static float GetMasterVolume();
    /// Master volume (0..1), from the configuration and its menu.
    static void SetMasterVolume(float v);
    static int GetMusicPlay();
    /// Music allowed (0..1); 0 stops every music sound.
    static void SetMusicPlay(int on);
    /// Once per step: every playing property with a volume gets its output (music, interface)
    /// or its place in space (effects).
    static void checkAll();
    /// The same check for one property per call, walking the list in a circle.
    static void checkOneAfterAll();
    /// `SetMasterVolume` once per listed property (nothing with an empty list).
    static void setAllMasterVolume(float v);
    /// Stops every listed property, or only the music ones when `musicOnly` is not 0.
    static void stopAllT_Audio(int musicOnly);
    /// Pauses likewise.
    static void pauseAllT_Audio(int musicOnly);
    /// Level loading: clears each level sound a listed property uses (not built-ins), then
    /// `Remove`s every listed property.
    static void deleteAllT_Audio();
    /// After the audio editor changed `changed`: every listed property with an owner using it
    /// stops; a selectable owner runs `Init` again and the inspector is refreshed; what played
    /// plays again.
    static void resetAudio(const TAudio* changed);

  private:
    void resolve(const std::string& name);
    void applySettings();
    void leaveList();

    std::string m_name;
    bool m_resolvedFromName = false;
    bool m_listed = false;
};
