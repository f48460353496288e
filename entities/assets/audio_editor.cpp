/*
 * Fills, searches and writes out the sound catalogue. A level's XML root goes through
 * `loadAudioFromNode`, which hands each usable element to `loadAudio`; that decodes the sound and
 * appends a `TAudio` to the singleton's list. Lookups and `SaveAllToXML` work on that same list.
 */
#include "entities/assets/audio_editor.hpp"

#include "entities/assets/audio.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/audio/sound.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/core/log.hpp"

TAudioEditor::TAudioEditor() = default;

int TAudioEditor::loadAudio(const std::string& name, const std::string& URL, int flags, int doNotSave) {
    logAudioLoading(name);
    // The path is resolved with the level name current at this call. Failing here or at decoding
    // returns before anything is added to the catalogue.
    auto path = catalogueUrlPath(URL, catalogueLevelName());
    if (!path) return 0;
    std::shared_ptr<const platform::Sound> sound = platform::Sound::load(*path, flags);
    if (!sound) return 0;

    auto audio = std::make_shared<TAudio>();
    audio->name = name;
    audio->sound = std::move(sound);
    // The URL is kept as given, not as the resolved path, so saving writes back the same text.
    audio->URL = URL;
    audio->flags = flags;
    audio->doNotSave = doNotSave;
    // An empty name keeps the sound out of the list; it decoded all the same.
    GetInstance()->addNewNamedObject(std::move(audio), name, doNotSave);
    return 1;
}

std::shared_ptr<TAudio> TAudioEditor::FindAudioFromName(std::string_view name) {
    return std::static_pointer_cast<TAudio>(GetInstance()->FindObjectFromName(name));
}

std::shared_ptr<const platform::Sound> TAudioEditor::FindSoundFromName(std::string_view name) {
    auto audio = FindAudioFromName(name);
    return audio ? audio->sound : nullptr;
}

void TAudioEditor::loadAudioFromNode(xmlNode* root) {
    setLoadingBar(30.0f);
    const int count = countXmlElements(root);
    // Four element children give steps of 2.5; the test avoids dividing by zero for an empty root.
    const float step = count > 0 ? 10.0f / static_cast<float>(count) : 0.0f;
    forEachXmlElement(root, [&](xmlNode* element) {
        if (lowerAscii(xmlName(element)) == "audio") {
            const std::string name = attributeText(element, "name");
            const std::string sound = attributeText(element, "sound");
            const int flags = platform::textToInt(attributeText(element, "flags"));
            if (!name.empty() && !sound.empty()) loadAudio(name, sound, flags, 0);
        }
        // Outside the test on the element name, so skipped elements advance the bar too and the
        // steps add up to 10.
        addLoadingProgress(step);
    });
    renewAudioComboBox();
}

int TAudioEditor::SaveAllToXML(xmlNode* parent) {
    TAudioEditor* editor = GetInstance();
    if (!editor->List || !parent) return 0;
    int written = 0;
    for (const TListObj& entry : *editor->List) {
        auto audio = std::static_pointer_cast<TAudio>(entry.obj);
        // Built-ins stay out of the level file, as does an entry without a decoded sound.
        if (!audio || !audio->sound || audio->doNotSave != 0) continue;
        xmlNode* element = addXmlChild(parent, "audio");
        setXmlAttribute(element, "name", audio->name);
        setXmlAttribute(element, "sound", audio->URL);
        if (audio->flags != 0) setXmlAttribute(element, "flags", std::to_string(audio->flags));
        written = 1;
    }
    return written;
}

std::shared_ptr<TAudio> TAudioEditor::copyAudio(const TAudio& audio) {
    // The copy constructor shares the decoded sound rather than decoding it again. It also keeps
    // the source's name, so the caller must set a new one, as `addCopy` does.
    auto copy = std::make_shared<TAudio>(audio);
    copy->fullPath.clear();
    copy->doNotSave = 0;
    return copy;
}
