#include "entities/properties/audio_property.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/sound_catalogue_link.hpp"
#include "entities/xml_tools.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

struct SoundState {
    std::vector<T_Audio*> list;
    float masterVolume = 1.0f;
    int musicPlay = 1;
    std::size_t nextChecked = 0;
};

SoundState& state() {
    static SoundState sounds;
    return sounds;
}

float clamp01(float v) {
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

float clampRate(float v) {
    return v > T_Audio::maxNRate ? T_Audio::maxNRate : (v >= 0.0f ? v : 0.0f);
}

std::shared_ptr<TAudio> findSound(const std::string& name) {
    const SoundCatalogueLink& link = soundCatalogueLink();
    return link.find ? link.find(name) : nullptr;
}

std::shared_ptr<const platform::Sound> soundOf(const std::shared_ptr<TAudio>& audio) {
    const SoundCatalogueLink& link = soundCatalogueLink();
    return audio && link.soundOf ? link.soundOf(*audio) : nullptr;
}

const char* kRowPrefix = "    -";

} // namespace

T_Audio::T_Audio(TB2Object* owner, const std::string& soundName, float volumeValue, int musicKind,
                 float minimumRate, float maximumRate, std::string node, const Titles& titles)
    : TOI(owner), defaultAudioName(soundName), defaultVolume(volumeValue), defaultMusic(musicKind),
      inspectorTitleName("[A] " + localisedText("soundName")),
      inspectorTitleVolume(kRowPrefix + localisedText("volume")),
      inspectorTitleMusic(kRowPrefix + localisedText("music")),
      inspectorMaxRate(kRowPrefix + localisedText("maxRate")),
      inspectorMinRate(kRowPrefix + localisedText("minRate")), nodeName(std::move(node)),
      defaultMinRate(minimumRate), defaultMaxRate(maximumRate) {
    Init(soundName, volumeValue, musicKind, minimumRate, maximumRate, titles);
    state().list.push_back(this);
    m_listed = true;
}

T_Audio::~T_Audio() {
    if (channel) channel->stop();
    leaveList();
}

T_Audio& T_Audio::Init(const std::string& soundName, float volumeValue, int musicKind, float minimumRate,
                       float maximumRate, const Titles& titles) {
    defaultAudioName = soundName;
    defaultVolume = volumeValue;
    defaultMusic = musicKind;
    defaultMinRate = minimumRate;
    defaultMaxRate = maximumRate;
    if (!titles.name.empty()) inspectorTitleName = "[A] " + titles.name;
    if (!titles.volume.empty()) inspectorTitleVolume = kRowPrefix + titles.volume;
    if (!titles.music.empty()) inspectorTitleMusic = kRowPrefix + titles.music;
    if (!titles.minRate.empty()) inspectorMinRate = kRowPrefix + titles.minRate;
    if (!titles.maxRate.empty()) inspectorMaxRate = kRowPrefix + titles.maxRate;
    setName(soundName);
    SetMusic(musicKind);
    SetVolume(volumeValue);
    SetOutputVolume(volumeValue);
    setMinRate(minimumRate);
    setMaxRate(maximumRate);
    return *this;
}

void T_Audio::resolve(const std::string& name) {
    m_name = name;
    audio = findSound(name);
    m_resolvedFromName = audio != nullptr;
    if (!audio) audio = findSound(defaultAudioName);
}

std::shared_ptr<TAudio> T_Audio::Get() {
    if (!audio) audio = findSound("Default");
    return audio;
}

std::string T_Audio::getName() {
    const SoundCatalogueLink& link = soundCatalogueLink();
    std::shared_ptr<TAudio> used = Get();
    return used && link.nameOf ? link.nameOf(*used) : std::string();
}

std::string T_Audio::audioName() const {
    const SoundCatalogueLink& link = soundCatalogueLink();
    if (audio && m_resolvedFromName && link.nameOf) return link.nameOf(*audio);
    return m_name;
}

void T_Audio::setName(const std::string& soundName) {
    resolve(soundName);
    resetChannel();
}

void T_Audio::resetChannel() {
    if (channel) channel->stop();
    channel.reset();
    const auto sound = soundOf(audio);
    // Without a sound no channel is held, so every later play simply returns.
    if (!sound) return;
    channel = platform::cueSound(sound);
    channel->setPan(0.0f);
    pan = 0.0f;
    distanceVolume = 0.0f;
    SetVolume(volume);
    channel->setRate(1.0f);
}

void T_Audio::SetVolume(float v) {
    volume = clamp01(v);
    float output = volume * state().masterVolume;
    if (music == 0) output *= distanceVolume;
    SetOutputVolume(output);
}

void T_Audio::SetOutputVolume(float v) {
    outputVolume = clamp01(v);
    if (channel) channel->setVolume(outputVolume);
}

void T_Audio::SetDistanceVolume(float v) {
    distanceVolume = clamp01(v);
    SetOutputVolume(volume * distanceVolume * state().masterVolume);
}

void T_Audio::SetPan(float p) {
    pan = p > 1.0f ? 1.0f : (p >= -1.0f ? p : -1.0f);
    if (channel) channel->setPan(pan);
}

void T_Audio::SetMusic(int kind) {
    music = std::clamp(kind, 0, 2);
}

void T_Audio::setMinRate(float rate) {
    minRate = clampRate(rate);
    if (channel) channel->setRate(minRate);
}

void T_Audio::setMaxRate(float rate) {
    maxRate = clampRate(rate);
    if (channel) channel->setRate(maxRate);
}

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

void T_Audio::setInspectorValor(xmlNode* element) {
    setInspectorName(attributeText(element, "name"));
    setInspectorMusic(attributeText(element, "music"));
    setInspectorVolume(attributeText(element, "volume"));
    setInspectorMinRate(attributeText(element, "minRate"));
    setInspectorMaxRate(attributeText(element, "maxRate"));
}

void T_Audio::PlayAudio(int restart) {
    if (!(volume > 0.0f) || !channel || !(state().masterVolume > 0.0f)) return;
    if (music == 1 && state().musicPlay == 0) return;
    if (minRate != 1.0f || maxRate != 1.0f) channel->setRate(randomFloat(minRate, maxRate));
    if (restart == 0 && channel->isPlaying()) return;
    channel->play(soundOf(audio));
    if (music == 0) checkSpacialCoordinance();
}

void T_Audio::PlayAudioGUI(int restart) {
    if (!(volume > 0.0f) || !channel || !(state().masterVolume > 0.0f)) return;
    if (music < 2 && state().musicPlay == 0) return;
    if (minRate != 1.0f || maxRate != 1.0f) channel->setRate(randomFloat(minRate, maxRate));
    // A playing channel without restart keeps playing; the volume below still applies.
    if (restart != 0 || !channel->isPlaying()) channel->play(soundOf(audio));
    SetOutputVolume(volume * state().masterVolume);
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
    if (!parent || !parent->body) return;
    const b2Vec2 p = parent->body->GetPosition();
    const EntityContext& context = entityContext();
    float distance = 0.0f;
    float dx = 0.0f;
    std::size_t listeners = 0;
    if (context.levelEditorActive || context.activePlayerCount == 0) {
        const b2Vec2 centre = context.viewCentre ? context.viewCentre() : b2Vec2(0.0f, 0.0f);
        distance = (centre - p).Length();
    } else if (context.playerPositions) {
        const std::vector<b2Vec2> players = context.playerPositions();
        listeners = players.size();
        for (std::size_t i = 0; i < players.size(); ++i) {
            const float d = (players[i] - p).Length();
            if (i == 0 || d < distance) distance = d;
        }
        if (!players.empty()) dx = players.front().x - p.x;
    }
    if (listeners < 2)
        SetPan((maxSpacialFade - dx) / maxSpacialFade - 1.0f);
    else if (channel)
        channel->setPan(0.0f); // centred between players; `pan` itself is kept
    SetDistanceVolume((maxSpacialFade - distance) / maxSpacialFade);
}

void T_Audio::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(element);
}

void T_Audio::saveToXML(xmlNode* entityElement) const {
    const std::string name = audioName();
    const bool nameDiffers = name != defaultAudioName;
    const bool volumeDiffers = volume != defaultVolume;
    const bool musicDiffers = music != defaultMusic;
    const bool minDiffers = minRate != defaultMinRate;
    const bool maxDiffers = maxRate != defaultMaxRate;
    if (!nameDiffers && !volumeDiffers && !musicDiffers && !minDiffers && !maxDiffers) return;
    xmlNode* child = addXmlChild(entityElement, nodeName);
    if (nameDiffers) setXmlAttribute(child, "name", name);
    if (volumeDiffers) setXmlAttribute(child, "volume", formatFloat(volume, 2));
    if (musicDiffers) setXmlAttribute(child, "music", std::to_string(music));
    if (minDiffers) setXmlAttribute(child, "minRate", formatFloat(minRate, 2));
    if (maxDiffers) setXmlAttribute(child, "maxRate", formatFloat(maxRate, 2));
}

std::vector<InspectorRow> T_Audio::inspectorRows() const {
    return {{"setInspectorName", inspectorTitleName, audioName()},
            {"setInspectorVolume", inspectorTitleVolume, formatFloat(volume, 2)},
            {"setInspectorMusic", inspectorTitleMusic, std::to_string(music)},
            {"setInspectorMinRate", inspectorMinRate, formatFloat(minRate, 2)},
            {"setInspectorMaxRate", inspectorMaxRate, formatFloat(maxRate, 2)}};
}

void T_Audio::Remove() {
    audio.reset();
    m_name.clear();
    m_resolvedFromName = false;
    pan = distanceVolume = volume = defaultVolume = outputVolume = 0.0f;
    minRate = defaultMinRate = maxRate = defaultMaxRate = 0.0f;
    music = defaultMusic = 0;
    for (std::string* text : {&defaultAudioName, &inspectorTitleName, &inspectorTitleVolume,
                              &inspectorTitleMusic, &inspectorMaxRate, &inspectorMinRate, &nodeName})
        text->clear();
    if (channel) channel->stop();
    channel.reset();
    TOI::Remove();
    leaveList();
}

void T_Audio::leaveList() {
    if (!m_listed) return;
    SoundState& sounds = state();
    std::erase(sounds.list, this);
    m_listed = false;
}

const std::vector<T_Audio*>& T_Audio::soundPropertyList() {
    return state().list;
}

float T_Audio::GetMasterVolume() {
    return state().masterVolume;
}

void T_Audio::SetMasterVolume(float v) {
    state().masterVolume = clamp01(v);
}

int T_Audio::GetMusicPlay() {
    return state().musicPlay;
}

void T_Audio::SetMusicPlay(int on) {
    state().musicPlay = std::clamp(on, 0, 1);
    if (state().musicPlay == 0) stopAllT_Audio(1);
}

void T_Audio::applySettings() {
    if (!channel || !channel->isPlaying() || !(volume > 0.0f)) return;
    if (music == 0)
        checkSpacialCoordinance();
    else
        SetOutputVolume(volume * state().masterVolume);
}

void T_Audio::checkAll() {
    for (T_Audio* property : std::vector<T_Audio*>(state().list))
        property->applySettings();
}

void T_Audio::checkOneAfterAll() {
    SoundState& sounds = state();
    if (sounds.list.empty()) return;
    if (sounds.nextChecked >= sounds.list.size()) sounds.nextChecked = 0;
    sounds.list[sounds.nextChecked++]->applySettings();
}

void T_Audio::setAllMasterVolume(float v) {
    for (std::size_t i = 0; i < state().list.size(); ++i)
        SetMasterVolume(v);
}

void T_Audio::stopAllT_Audio(int musicOnly) {
    for (T_Audio* property : std::vector<T_Audio*>(state().list))
        if (musicOnly == 0 || property->music == 1) property->StopAudio();
}

void T_Audio::pauseAllT_Audio(int musicOnly) {
    for (T_Audio* property : std::vector<T_Audio*>(state().list))
        if (musicOnly == 0 || property->music == 1) property->PauseAudio();
}

void T_Audio::deleteAllT_Audio() {
    const SoundCatalogueLink& link = soundCatalogueLink();
    std::vector<TAudio*> cleared;
    for (T_Audio* property : std::vector<T_Audio*>(state().list)) {
        TAudio* used = property->audio.get();
        const bool levelSound = used && link.isBuiltIn && !link.isBuiltIn(*used);
        if (levelSound && link.clear && std::find(cleared.begin(), cleared.end(), used) == cleared.end()) {
            link.clear(*used);
            cleared.push_back(used);
        }
        property->Remove();
    }
}

void T_Audio::resetAudio(const TAudio* changed) {
    for (T_Audio* property : std::vector<T_Audio*>(state().list)) {
        TB2Object* owner = property->GetParent();
        if (!owner || property->audio.get() != changed) continue;
        const bool wasPlaying = property->isPlaying() == 1;
        if (wasPlaying) property->StopAudio();
        if (owner->unSelectable != 1) {
            owner->Init();
            if (entityContext().refreshInspector) entityContext().refreshInspector(*owner);
        }
        if (wasPlaying) property->PlayAudio(0);
    }
}
