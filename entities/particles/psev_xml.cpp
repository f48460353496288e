/*
 * Converts one animated channel to and from the attributes of an XML element. Writer and reader
 * must agree on the attribute names. Reading replaces each field, so a missing "ease" gives 0 and
 * not the 1 a new channel starts with.
 */
#include "entities/particles/psev_xml.hpp"

#include "entities/particles/psev.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/xml_document.hpp"

#include <string>

namespace {

float floatAttribute(const xmlNode* element, const char* name) {
    std::optional<std::string> text = xmlAttributeText(element, name);
    return text ? platform::textToFloat(*text) : 0.0f;
}

int intAttribute(const xmlNode* element, const char* name) {
    std::optional<std::string> text = xmlAttributeText(element, name);
    return text ? platform::textToInt(*text) : 0;
}

} // namespace

void savePSEVToNode(xmlNode* element, const TPSEV* channel, float randomValue, int decimals) {
    if (!element || !channel) return;
    setXmlAttribute(element, "start", formatFloat(channel->startValue, decimals));
    setXmlAttribute(element, "end", formatFloat(channel->endValue, decimals));
    setXmlAttribute(element, "variance", formatFloat(channel->variance, decimals));
    setXmlAttribute(element, "ease", std::to_string(channel->tweenEaseType));
    setXmlAttribute(element, "function", std::to_string(channel->tweenFunctionType));
    setXmlAttribute(element, "pingpong", std::to_string(channel->pingPong));
    // Leaving out a zero loses nothing, as the reader returns 0 for a missing "random". The test
    // uses the unrounded number, so a tiny value is still written.
    if (randomValue != 0.0f) setXmlAttribute(element, "random", formatFloat(randomValue, decimals));
}

void loadPSEVFromNode(const xmlNode* element, TPSEV* channel) {
    if (!element || !channel) return;
    channel->startValue = floatAttribute(element, "start");
    channel->endValue = floatAttribute(element, "end");
    channel->variance = floatAttribute(element, "variance");
    channel->pingPong = intAttribute(element, "pingpong");
    channel->tweenEaseType = intAttribute(element, "ease");
    channel->tweenFunctionType = intAttribute(element, "function");
}

// A null channel does not stop the read: "random" is still returned as long as the element exists.
float loadPSEVAndRandomFromNode(const xmlNode* element, TPSEV* channel) {
    loadPSEVFromNode(element, channel);
    return element ? floatAttribute(element, "random") : 0.0f;
}
