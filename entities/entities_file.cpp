#include "entities/entities_file.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/file_limits.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/stream/paths.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/core/log.hpp"

namespace {

void applyGravity(xmlNode* element, TLayer* layer) {
    const float x = platform::textToFloat(attributeText(element, "x"));
    const float y = platform::textToFloat(attributeText(element, "y"));
    EntityContext& context = entityContext();
    // The editor's values keep the file's gravity even when the menu switches gravity off, so a
    // level loaded without gravity still saves its own.
    context.gravitySpinnerX = x;
    context.gravitySpinnerY = y;
    if (!layer) return;
    layer->GravityX = x;
    layer->GravityY = y;
    if (menuLevelParameters().noGravity != 0) {
        layer->GravityX = 0.0f;
        layer->GravityY = 0.0f;
    }
}

std::shared_ptr<TB2Object> createFromNode(xmlNode* element, TLayer* layer) {
    const std::string name = lowerAscii(xmlName(element));
    logObjectCreation(name);
    if (name == "gravity") {
        applyGravity(element, layer);
        return nullptr;
    }
    const EntityFactory& factory = EntityFactory::instance();
    if (!factory.find(name)) {
        logMessage("Unknown entity element skipped: " + xmlName(element), 1);
        return nullptr;
    }
    return factory.create(element);
}

} // namespace

XmlFile EntitiesFile::readEntities(const std::string& path) {
    return readXmlFileWithin(path, file_limits::kMaxEntityElements);
}

int EntitiesFile::loadEntities(TLayer& layer, const std::string& path) {
    return loadEntities(layer, path, readEntities(path));
}

int EntitiesFile::loadEntities(TLayer& layer, const std::string& path, XmlFile file) {
    const std::string fileName = platform::pathFileName(path);
    logSubLoadAttempt(fileName);
    if (file.status == XmlReadStatus::Missing) {
        logMessage(localisedText("assertLoading") + "\n" + path, 0);
        return 0;
    }
    // An unreadable or refused document has been reported by the reader; nothing is created from it.
    if (!file.doc) return 0;

    xmlNode* root = xmlDocGetRootElement(file.doc.get());
    const int count = countXmlElements(root);
    setLoadingBar(50.0f);
    forEachXmlElement(root, [&](xmlNode* child) {
        createFromNode(child, &layer);
        addLoadingProgress(50.0f / static_cast<float>(count));
    });
    // Names of entities written later in the file are found now that every entity exists.
    for (TB2Object* entity : TB2Object::objects())
        if (TB2Object::isListed(entity)) entity->resolveLinks();
    logSubLoadSuccess(fileName);
    return 1;
}

std::shared_ptr<TB2Object> EntitiesFile::createObjectFromNode(xmlNode* element, TLayer& layer) {
    return createFromNode(element, &layer);
}

int EntitiesFile::saveEntities(const std::string& path) {
    XmlDoc doc = newXmlDocument("Entities");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* gravity = addXmlChild(root, "Gravity");
    const EntityContext& context = entityContext();
    setXmlAttribute(gravity, "x", formatFloat(context.gravitySpinnerX, 1));
    setXmlAttribute(gravity, "y", formatFloat(context.gravitySpinnerY, 1));
    TB2Object::SaveAllToXML(root);
    return writeXmlFile(doc.get(), path) ? 1 : 0;
}

std::shared_ptr<TB2Object> EntitiesFile::cloneEntity(TB2Object& entity) {
    // The entity type's own save writes everything the type keeps (extra children included);
    // the factory then reads it back exactly as a level load would.
    XmlElement holder(xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Clone")));
    entity.saveToXML(holder.get());
    xmlNode* element = nullptr;
    forEachXmlElement(holder.get(), [&element](xmlNode* child) {
        if (!element) element = child;
    });
    if (!element) return nullptr;
    return createFromNode(element, entityContext().mainLayer);
}
