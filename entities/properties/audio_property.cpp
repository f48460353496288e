/*
 * Plays an entity's sound on a channel of its own and keeps its volume, pan and rates within
 * range. Setting a name looks up the sound and cues a fresh channel; playing draws a rate, starts
 * that channel and, for sound effects, takes pan and volume from the owner's position. Live
 * properties sit in one shared list, which the static functions walk to stop, pause, update or
 * rebuild them, while the master volume and the music switch are shared by all of them. Settings
 * are saved only where they differ from the property's defaults.
 */
#include "entities/properties/audio_property.hpp"

#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/audio_listeners.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/property_registry.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/random.hpp"

#include <algorithm>
#include <mutex>

namespace {

// Never destroyed: sound properties held by program-wide objects leave the list in their
// destructors, which may run at exit after every function-local static is gone.
PropertyRegistry<T_Audio>& listedSounds() {
    static auto* list = new PropertyRegistry<T_Audio>();
    return *list;
}

const std::vector<T_Audio*>& registry() {
    return listedSounds().items();
}

float masterVolumeValue = 1.0f;
int musicPlayValue = 1;
// Position of `checkOneAfterAll` in the list, kept between calls.
std::size_t checkIndex = 0;

float clampFloat(float v, float lo, float hi) {
    // Written so that a value that is not a number ends at the lower bound.
    if (!(v > lo)) return lo;
    if (!(v < hi)) return hi;
    return v;
}

const std::string kNamePrefix = "[A] ";
const std::string kRowPrefix = "    -";

// The prefix is added either way; only an empty title falls back to the localised text of `key`.
std::string titleOr(const std::string& title, const char* key, const std::string& prefix) {
    return prefix + (title.empty() ? localisedText(key) : title);
}

// The inspector calls the text setters by name on a live property: registering them when the
// first property is made covers every call.
void registerAudioPropertyType() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerType<T_Audio>("T_Audio")
            .method("setInspectorName", &T_Audio::setInspectorName)
            .method("setInspectorVolume", &T_Audio::setInspectorVolume)
            .method("setInspectorMusic", &T_Audio::setInspectorMusic)
            .method("setInspectorMinRate", &T_Audio::setInspectorMinRate)
            .method("setInspectorMaxRate", &T_Audio::setInspectorMaxRate);
    });
}

} // namespace

T_Audio::T_Audio(TB2Object* owner, const std::string& soundName, float volumeValue, int musicKind,
                 float minimumRate, float maximumRate, std::string node, const std::string& titleName,
                 const std::string& titleVolume, const std::string& titleMusic,
                 const std::string& titleMinRate, const std::string& titleMaxRate)
    : TOI(owner), defaultAudioName(soundName), defaultVolume(volumeValue), defaultMusic(musicKind),
      nodeName(std::move(node)), defaultMinRate(minimumRate), defaultMaxRate(maximumRate) {
    registerAudioPropertyType();
    inspectorTitleName = titleOr(titleName, "soundName", kNamePrefix);
    inspectorTitleVolume = titleOr(titleVolume, "volume", kRowPrefix);
    inspectorTitleMusic = titleOr(titleMusic, "music", kRowPrefix);
    inspectorMinRate = titleOr(titleMinRate, "minRate", kRowPrefix);
    inspectorMaxRate = titleOr(titleMaxRate, "maxRate", kRowPrefix);
    // The defaults must be set by now, because `setName` falls back to `defaultAudioName` when a
    // name is not found.
    applySetters(soundName, volumeValue, musicKind, minimumRate, maximumRate);
    listedSounds().add(this);
}

T_Audio::~T_Audio() {
    if (channel) channel->stop();
    listedSounds().remove(this);
}

T_Audio& T_Audio::Init(const std::string& soundName, float volumeValue, int musicKind, float minimumRate,
                       float maximumRate, const std::string& titleName, const std::string& titleVolume,
                       const std::string& titleMusic, const std::string& titleMinRate,
                       const std::string& titleMaxRate) {
    // The defaults are what `saveToXML` compares with, so an in-range number given here counts as
    // unchanged and is not written.
    defaultAudioName = soundName;
    defaultVolume = volumeValue;
    defaultMusic = musicKind;
    defaultMinRate = minimumRate;
    defaultMaxRate = maximumRate;
    // An empty title keeps the present one here, whereas the constructor replaces it with
    // localised text.
    if (!titleName.empty()) inspectorTitleName = kNamePrefix + titleName;
    if (!titleVolume.empty()) inspectorTitleVolume = kRowPrefix + titleVolume;
    if (!titleMusic.empty()) inspectorTitleMusic = kRowPrefix + titleMusic;
    if (!titleMinRate.empty()) inspectorMinRate = kRowPrefix + titleMinRate;
    if (!titleMaxRate.empty()) inspectorMaxRate = kRowPrefix + titleMaxRate;
    applySetters(soundName, volumeValue, musicKind, minimumRate, maximumRate);
    return *this;
}

// The name comes first because it cues a new channel at rate 1, which the volume and rates that
// follow must reach. The kind precedes the volume because `SetVolume` applies distance to sound
// effects only.
void T_Audio::applySetters(const std::string& soundName, float volumeValue, int musicKind, float minimumRate,
                           float maximumRate) {
    setName(soundName);
    SetMusic(musicKind);
    SetVolume(volumeValue);
    SetOutputVolume(volumeValue);
    setMinRate(minimumRate);
    setMaxRate(maximumRate);
}

// A property without a sound adopts the "Default" entry and keeps it. The result is still null
// when the catalogue lacks that entry, so callers must check it, as `getName` does.
std::shared_ptr<TAudio> T_Audio::Get() {
    if (!audio) audio = TAudioEditor::FindAudioFromName("Default");
    return audio;
}

std::string T_Audio::getName() {
    auto sound = Get();
    return sound ? sound->name : std::string();
}

// Each call rebuilds the channel, even for the name already set, so a sound that is playing stops
// here.
void T_Audio::setName(const std::string& name) {
    m_requestedName = name;
    audio = TAudioEditor::FindAudioFromName(name);
    m_foundByName = audio != nullptr;
    if (!audio) audio = TAudioEditor::FindAudioFromName(defaultAudioName);
    resetChannel();
}

// While a fallback sound stands in, this gives the name that was asked for: if "Boom" is not
// found, it returns "Boom", whereas `getName` returns the name of the fallback.
std::string T_Audio::audioName() const {
    return audio && m_foundByName ? audio->name : m_requestedName;
}

void T_Audio::resetChannel() {
    if (channel) channel->stop();
    channel.reset();
    // Without a sound no channel is taken, so every later play does nothing.
    if (audio && audio->sound) channel = platform::cueSound(audio->sound, platform::allocChannel());
    if (channel) channel->setPan(0.0f);
    pan = 0.0f;
    // With the distance volume at 0, the `SetVolume` call below gives a sound effect an output of
    // 0, until its distance is measured or an output is set directly. Other kinds do not use it
    // there.
    distanceVolume = 0.0f;
    SetVolume(volume);
    if (channel) channel->setRate(1.0f);
}

// `volume` keeps the plain setting, and only the output carries the master and distance factors.
// At volume 0.8, master 0.5 and distance 0.25, a sound effect gets 0.8 * 0.5 * 0.25 = 0.1, any
// other kind 0.4.
void T_Audio::SetVolume(float v) {
    volume = clampFloat(v, 0.0f, 1.0f);
    float output = volume * masterVolumeValue;
    if (music == SOUND_EFFECT) output *= distanceVolume;
    SetOutputVolume(output);
}

void T_Audio::SetOutputVolume(float v) {
    outputVolume = clampFloat(v, 0.0f, 1.0f);
    if (channel) channel->setVolume(outputVolume);
}

// The kind is not tested here, so callers must pick out the sound effects themselves, as
// `PlayAudio` and `checkAll` do.
void T_Audio::SetDistanceVolume(float v) {
    distanceVolume = clampFloat(v, 0.0f, 1.0f);
    SetOutputVolume(volume * distanceVolume * masterVolumeValue);
}

void T_Audio::SetPan(float p) {
    pan = clampFloat(p, -1.0f, 1.0f);
    if (channel) channel->setPan(pan);
}

// Only the kind changes. The output volume, which depends on it, stays as it was until the next
// volume call.
void T_Audio::SetMusic(int kind) {
    music = std::clamp(kind, 0, 2);
}

void T_Audio::applyRate(float rate) {
    if (!channel) return;
    // A rate of 0 would hold the sound still on its channel for ever: normal speed instead.
    channel->setRate(rate > 0.0f ? rate : 1.0f);
}

// The bound is applied to the channel at once, so it is heard on a sound already playing. The next
// play draws a rate between the two bounds, unless both are 1.
void T_Audio::setMinRate(float r) {
    minRate = clampFloat(r, 0.0f, maxNRate);
    applyRate(minRate);
}

void T_Audio::setMaxRate(float r) {
    maxRate = clampFloat(r, 0.0f, maxNRate);
    applyRate(maxRate);
}

// Empty text means no change in all the inspector setters, so an empty attribute read by
// `setInspectorValor` leaves the present setting alone.
void T_Audio::setInspectorName(const std::string& text) {
    if (!text.empty()) setName(text);
}

void T_Audio::setInspectorVolume(const std::string& text) {
    if (!text.empty()) SetVolume(platform::textToFloat(text));
}

void T_Audio::setInspectorMusic(const std::string& text) {
    if (!text.empty()) SetMusic(platform::textToInt(text));
}

void T_Audio::setInspectorMinRate(const std::string& text) {
    if (!text.empty()) setMinRate(platform::textToFloat(text));
}

void T_Audio::setInspectorMaxRate(const std::string& text) {
    if (!text.empty()) setMaxRate(platform::textToFloat(text));
}

// Same order as `applySetters`: the name cues a new channel, so the rates have to follow it, and
// the kind has to be known before the volume.
void T_Audio::setInspectorValor(xmlNode* element) {
    setInspectorName(attributeText(element, "name"));
    setInspectorMusic(attributeText(element, "music"));
    setInspectorVolume(attributeText(element, "volume"));
    setInspectorMinRate(attributeText(element, "minRate"));
    setInspectorMaxRate(attributeText(element, "maxRate"));
}

// An element with another name is ignored, so an owner may offer the same element to several
// properties.
void T_Audio::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(element);
}

void T_Audio::saveToXML(xmlNode* entityElement) const {
    // Written from the name given, not only from a loaded sound: a level saved while one of
    // its sounds could not load keeps the reference.
    if (!entityElement) return;
    const std::string name = audioName();
    const bool nameDiffers = name != defaultAudioName;
    const bool volumeDiffers = volume != defaultVolume;
    const bool musicDiffers = music != defaultMusic;
    const bool minDiffers = minRate != defaultMinRate;
    const bool maxDiffers = maxRate != defaultMaxRate;
    // Nothing is written when every setting matches its default, so loading relies on the property
    // being made with the same defaults. With only the volume changed from 1 to 0.5, the element
    // carries "volume" and nothing else.
    if (!nameDiffers && !volumeDiffers && !musicDiffers && !minDiffers && !maxDiffers) return;
    xmlNode* element = addXmlChild(entityElement, nodeName);
    if (nameDiffers) setXmlAttribute(element, "name", name);
    if (volumeDiffers) setXmlAttribute(element, "volume", formatFloat(volume, 2));
    if (musicDiffers) setXmlAttribute(element, "music", std::to_string(music));
    if (minDiffers) setXmlAttribute(element, "minRate", formatFloat(minRate, 2));
    if (maxDiffers) setXmlAttribute(element, "maxRate", formatFloat(maxRate, 2));
}

// The first text of each row is the method the inspector calls by name, so it must match a name
// registered in `registerAudioPropertyType`.
std::vector<InspectorRow> T_Audio::inspectorRows() const {
    return {{"setInspectorName", inspectorTitleName, audioName()},
            {"setInspectorVolume", inspectorTitleVolume, formatFloat(volume, 2)},
            {"setInspectorMusic", inspectorTitleMusic, std::to_string(music)},
            {"setInspectorMinRate", inspectorMinRate, formatFloat(minRate, 2)},
            {"setInspectorMaxRate", inspectorMaxRate, formatFloat(maxRate, 2)}};
}

void T_Audio::Remove() {
    // Only the reference goes: the catalogue entry, and with it the decoded sound, stays for
    // the other properties and the built-ins that use it.
    audio.reset();
    m_requestedName.clear();
    m_foundByName = false;
    defaultAudioName.clear();
    // A volume of 0 makes both play functions return at their first test, so playing a removed
    // property does nothing.
    pan = distanceVolume = volume = defaultVolume = outputVolume = 0.0f;
    music = defaultMusic = 0;
    minRate = defaultMinRate = maxRate = defaultMaxRate = 0.0f;
    inspectorTitleName.clear();
    inspectorTitleVolume.clear();
    inspectorTitleMusic.clear();
    inspectorMaxRate.clear();
    inspectorMinRate.clear();
    nodeName.clear();
    if (channel) channel->stop();
    channel.reset();
    TOI::Remove();
    listedSounds().remove(this);
}

void T_Audio::PlayAudio(int restart) {
    // At zero volume the sound is not started at all, so raising the volume later does not bring
    // it in: it has to be played again.
    if (!(volume > 0.0f) || !channel || !(masterVolumeValue > 0.0f)) return;
    if (music == SOUND_MUSIC && musicPlayValue == 0) return;
    // The rate is drawn before the restart test, so a call with `restart` 0 on a running sound
    // still changes its rate. With bounds 0.9 and 1.1 each call picks a value between them; with
    // both at 1 the channel keeps its rate.
    if (minRate != 1.0f || maxRate != 1.0f) applyRate(randomFloat(minRate, maxRate));
    if (restart == 0 && channel->isPlaying()) return;
    channel->play(audio ? audio->sound : nullptr);
    // Places the effect at once instead of leaving it to the next pass. If the owner has no body,
    // pan and volume stay as they are.
    if (music == SOUND_EFFECT) checkSpacialCoordinance();
}

// Unlike `PlayAudio`, the music switch here holds back every kind with a code below
// `SOUND_INTERFACE`, and the output is volume times master, with no distance or pan taken from the
// owner.
void T_Audio::PlayAudioGUI(int restart) {
    if (!(volume > 0.0f) || !channel || !(masterVolumeValue > 0.0f)) return;
    if (music < SOUND_INTERFACE && musicPlayValue == 0) return;
    if (minRate != 1.0f || maxRate != 1.0f) applyRate(randomFloat(minRate, maxRate));
    if (restart != 0 || !channel->isPlaying()) channel->play(audio ? audio->sound : nullptr);
    SetOutputVolume(volume * masterVolumeValue);
}

void T_Audio::PauseAudio() {
    if (channel) channel->setPaused(true);
}

void T_Audio::UnPauseAudio() {
    if (channel) channel->setPaused(false);
}

void T_Audio::StopAudio() {
    if (channel) channel->stop();
}

int T_Audio::isPlaying() const {
    return channel && channel->isPlaying() ? 1 : 0;
}

void T_Audio::checkSpacialCoordinance() {
    // Tested before the listeners are asked for, so a property without a position costs no query.
    if (!parent || !parent->GetBody()) return;
    checkSpacialCoordinance(currentSoundListeners());
}

void T_Audio::checkSpacialCoordinance(const SoundListeners& listeners) {
    if (!parent || !parent->GetBody()) return;
    const SpatialMix mix = spatialMix(listeners, parent->GetBody()->GetPosition());
    if (mix.centred) {
        if (channel) channel->setPan(0.0f);
    } else {
        SetPan(mix.pan);
    }
    SetDistanceVolume(mix.distanceVolume);
}

const std::vector<T_Audio*>& T_Audio::soundPropertyList() {
    return registry();
}

float T_Audio::GetMasterVolume() {
    return masterVolumeValue;
}

// Only the number is stored. A playing sound keeps its old output until a volume call or one of
// the check passes computes it again.
void T_Audio::SetMasterVolume(float v) {
    masterVolumeValue = clampFloat(v, 0.0f, 1.0f);
}

int T_Audio::GetMusicPlay() {
    return musicPlayValue;
}

// Switching off stops the music outright. Switching on starts nothing, so the music must be played
// again.
void T_Audio::SetMusicPlay(int on) {
    musicPlayValue = std::clamp(on, 0, 1);
    if (musicPlayValue == 0) stopAllT_Audio(1);
}

void T_Audio::checkAll() {
    // The listeners are asked once for the whole pass.
    SoundListeners listeners = currentSoundListeners();
    for (T_Audio* property : std::vector<T_Audio*>(registry())) {
        if (!property->isPlaying() || !(property->volume > 0.0f)) continue;
        // Music and interface sounds follow the master volume alone; sound effects also get a new
        // pan and distance.
        if (property->music != SOUND_EFFECT)
            property->SetOutputVolume(property->volume * masterVolumeValue);
        else
            property->checkSpacialCoordinance(listeners);
    }
}

// Does the work of `checkAll` one property per call: with 60 listed sounds, a new master volume
// may need 60 calls to reach them all.
void T_Audio::checkOneAfterAll() {
    const auto& list = registry();
    if (list.empty()) return;
    // Wraps round at the end, and also covers a list that has shrunk since the last call.
    if (checkIndex >= list.size()) checkIndex = 0;
    T_Audio* property = list[checkIndex++];
    if (!property->isPlaying() || !(property->volume > 0.0f)) return;
    if (property->music != SOUND_EFFECT)
        property->SetOutputVolume(property->volume * masterVolumeValue);
    else
        property->checkSpacialCoordinance();
}

void T_Audio::setAllMasterVolume(float v) {
    for (std::size_t i = 0; i < registry().size(); ++i)
        SetMasterVolume(v);
}

// Any non-zero `musicOnly` limits the stop to music. The list itself can be walked, without a
// copy, because stopping a sound takes no property out of it.
void T_Audio::stopAllT_Audio(int musicOnly) {
    for (T_Audio* property : registry())
        if (musicOnly == 0 || property->music == SOUND_MUSIC) property->StopAudio();
}

void T_Audio::pauseAllT_Audio(int musicOnly) {
    for (T_Audio* property : registry())
        if (musicOnly == 0 || property->music == SOUND_MUSIC) property->PauseAudio();
}

void T_Audio::deleteAllT_Audio() {
    // Each Remove takes its property out of the list: walk a copy.
    for (T_Audio* property : std::vector<T_Audio*>(registry()))
        property->Remove();
}

bool T_Audio::listed() const {
    return listedSounds().contains(this);
}

// Matches by catalogue object and not by name, so properties using the changed sound as their
// fallback are rebuilt too.
void T_Audio::resetAudio(const TAudio* changed) {
    if (!changed) return;
    for (T_Audio* property : std::vector<T_Audio*>(registry())) {
        // An owner's Init may rebuild its properties: skip those gone meanwhile.
        if (!property->listed() || !property->parent || property->audio.get() != changed) continue;
        // Noted before the owner's `Init`, which may cue a new channel and so lose the playing
        // state.
        const bool wasPlaying = property->isPlaying() != 0;
        if (wasPlaying) property->StopAudio();
        TB2Object* owner = property->parent;
        // An owner with `unSelectable` 1 is not initialised again; its sound is only stopped and
        // restarted.
        if (owner->unSelectable != 1) {
            owner->Init();
            if (entityContext().refreshInspector) entityContext().refreshInspector(*owner);
        }
        // `Init` may have removed this property, so the list is asked again first. Restart 0
        // leaves alone a sound that `Init` has already started.
        if (wasPlaying && property->listed()) property->PlayAudio(0);
    }
}
