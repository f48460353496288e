/*
 * Loads pictures as skins, lists them in the catalogue and moves level skins to and from XML.
 * Reading passes each complete "skin" element to loadSkin, which opens the picture and adds the
 * finished skin to the list of GetInstance(). Lookups and saving go through that same list. The
 * constructor installs the link through which skin properties reach the catalogue.
 */
#include "entities/assets/skin_editor.hpp"

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "entities/assets/skin.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/gfx/image.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/core/log.hpp"

TSkinEditor::TSkinEditor() {
    // The skin properties resolve names through this link from now on.
    SkinCatalogueLink link;
    // The lambdas capture nothing, so the link holds no pointer to this editor; the instance is
    // looked up at each call.
    link.find = [](const std::string& name) { return FindSkinFromName(name); };
    link.nameOf = [](const TSkin& skin) { return skin.name; };
    // This counts the frames of the loaded picture, which may differ from the number asked for in
    // the skin.
    link.frameCount = [](const TSkin& skin) { return skin.image ? skin.image->frameCount() : 0; };
    link.isBuiltIn = [](const TSkin& skin) { return skin.doNotSave != 0; };
    // Only the skin object is emptied. Its list entry stays under the entry's own name, and
    // SaveAllToXML skips it for want of an image.
    link.clear = [](TSkin& skin) { skin.Remove(); };
    setSkinCatalogueLink(std::move(link));
}

// The skin is built only once its picture has loaded, so a failure adds no entry. Names aren't
// checked for duplicates: a second skin of the same name is listed, but lookups keep returning the
// earlier one.
int TSkinEditor::loadSkin(const std::string& name, const std::string& URL, int width, int height, int frames,
                          int filter, int repeat, int doNotSave) {
    logSkinLoading(name);
    auto path = catalogueUrlPath(URL, catalogueLevelName());
    if (!path) return 0;
    auto image = platform::loadAnimImage(*path, width, height, 0, frames, filter);
    if (!image) return 0;
    // This must come before the image is moved into the skin, which leaves the local pointer null.
    if (repeat != 0) setTextureRepeat(image.get(), repeat);

    auto skin = std::make_shared<TSkin>();
    skin->name = name;
    skin->image = std::move(image);
    skin->URL = URL;
    skin->fullPath = *path;
    skin->width = width;
    skin->Height = height;
    skin->frames = frames;
    skin->filter = filter;
    skin->repeatSkin = repeat;
    skin->doNotSave = doNotSave;
    // An empty name keeps the skin out of the list; the picture loaded all the same.
    GetInstance()->addNewNamedObject(std::move(skin), name, doNotSave);
    return 1;
}

// The cast has no run-time check, so whatever is added to this list must be a TSkin.
std::shared_ptr<TSkin> TSkinEditor::FindSkinFromName(std::string_view name) {
    return std::static_pointer_cast<TSkin>(GetInstance()->FindObjectFromName(name));
}

std::shared_ptr<platform::Image> TSkinEditor::FindImageSkinFromName(std::string_view name) {
    auto skin = FindSkinFromName(name);
    return skin ? skin->image : nullptr;
}

void TSkinEditor::loadSkinFromNode(xmlNode* root) {
    setLoadingBar(20.0f);
    const int count = countXmlElements(root);
    // Ten units of progress are shared among the elements: four elements give 2.5 each. A count of
    // 0 would otherwise divide by zero.
    const float step = count > 0 ? 10.0f / static_cast<float>(count) : 0.0f;
    forEachXmlElement(root, [&](xmlNode* element) {
        if (lowerAscii(xmlName(element)) == "skin") {
            const std::string name = attributeText(element, "name");
            const std::string image = attributeText(element, "image");
            const int width = platform::textToInt(attributeText(element, "width"));
            const int height = platform::textToInt(attributeText(element, "height"));
            const int frames = platform::textToInt(attributeText(element, "frames"));
            int filter = platform::textToInt(attributeText(element, "filter"));
            // SaveAllToXML leaves out a filter of 1, so 0 is read back as 1.
            if (filter == 0) filter = 1;
            const int repeat = platform::textToInt(attributeText(element, "repeat"));
            if (!name.empty() && !image.empty() && width != 0 && height != 0 && frames != 0)
                loadSkin(name, image, width, height, frames, filter, repeat, 0);
        }
        // Skipped elements advance the bar too, since they were included in the count.
        addLoadingProgress(step);
    });
    renewSkinComboBox();
}

// The result is 1 only when at least one skin was written.
int TSkinEditor::SaveAllToXML(xmlNode* parent) {
    TSkinEditor* editor = GetInstance();
    if (!editor->List || !parent) return 0;
    int written = 0;
    for (const TListObj& entry : *editor->List) {
        auto skin = std::static_pointer_cast<TSkin>(entry.obj);
        if (!skin || !skin->image || skin->doNotSave != 0) continue;
        xmlNode* element = addXmlChild(parent, "skin");
        setXmlAttribute(element, "name", skin->name);
        // The source is written as it was given, not as the opened path, so it can be resolved
        // again against the level folder on loading.
        setXmlAttribute(element, "image", skin->URL);
        // The sizes of the picture as loaded, not the values that were asked for.
        setXmlAttribute(element, "width", std::to_string(skin->image->width()));
        setXmlAttribute(element, "height", std::to_string(skin->image->height()));
        setXmlAttribute(element, "frames", std::to_string(skin->image->frameCount()));
        if (skin->filter != 1) setXmlAttribute(element, "filter", std::to_string(skin->filter));
        if (skin->repeatSkin != 0) setXmlAttribute(element, "repeat", std::to_string(skin->repeatSkin));
        written = 1;
    }
    return written;
}

// The copy is not listed, and it shares the image with the original, so a change to the picture
// shows in both.
std::shared_ptr<TSkin> TSkinEditor::copySkin(const TSkin& skin) {
    auto copy = std::make_shared<TSkin>(skin);
    copy->fullPath.clear();
    copy->doNotSave = 0;
    return copy;
}
