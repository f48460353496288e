#include "shell/gui/gui_helpers.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/BasicImage.h>
#include <CEGUI/CoordConverter.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/Texture.h>
#include <CEGUI/WindowManager.h>
#include <CEGUI/falagard/WidgetLookManager.h>
#include <CEGUI/widgets/Combobox.h>
#include <CEGUI/widgets/Editbox.h>
#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/PushButton.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {
const CEGUI::String kSelectionBrush = "AquaLook/ListboxSelectionBrush";
const CEGUI::Colour kDefaultSelection(1.0f, 1.0f, 1.0f, 0.25f);

// Kept as a plain function: a CEGUI subscriber owns its functor through the connection that
// takes it, so each edit box gets a subscriber of its own made from this.
std::function<bool(const CEGUI::EventArgs&)>& acceptedHandler() {
    static std::function<bool(const CEGUI::EventArgs&)> handler;
    return handler;
}

CEGUI::Window* eventWindow(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::WindowEventArgs&>(args).window;
}

std::string removeAll(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

void subscribeWindowEvent(const std::string& windowName, const CEGUI::String& eventName,
                          CEGUI::Event::Subscriber handler) {
    if (CEGUI::Window* window = WindowRegistry::find(windowName))
        window->subscribeEvent(eventName, handler);
    else
        handler.cleanup(); // no connection takes the functor: free it here
}

namespace {

// What the look says about its lists: the colour they are drawn with and the colours of a plain
// item. A look that says nothing keeps every colour as given, plain items black.
struct ListLook {
    bool declared = false;
    CEGUI::Colour background{1.0f, 1.0f, 1.0f, 1.0f};
    CEGUI::Colour plainText{0.0f, 0.0f, 0.0f, 1.0f};
    CEGUI::Colour plainSelection{0.46f, 0.75f, 1.0f, 1.0f};
};

const CEGUI::String kListLook = "AquaLook/ListItem";

ListLook listLook() {
    ListLook look;
    auto* looks = CEGUI::WidgetLookManager::getSingletonPtr();
    if (!looks || !looks->isWidgetLookAvailable(kListLook)) return look;
    const CEGUI::WidgetLookFeel& feel = looks->getWidgetLook(kListLook);
    look.declared = feel.findPropertyInitialiser("BackgroundColour") != nullptr;
    auto read = [&](const char* name, CEGUI::Colour& into) {
        if (const CEGUI::PropertyInitialiser* p = feel.findPropertyInitialiser(name))
            into = CEGUI::PropertyHelper<CEGUI::Colour>::fromString(p->getInitialiserValue());
    };
    read("BackgroundColour", look.background);
    read("TextColour", look.plainText);
    read("SelectionColour", look.plainSelection);
    return look;
}

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float luminance(const CEGUI::Colour& c) {
    return 0.2126f * linear(c.getRed()) + 0.7152f * linear(c.getGreen()) + 0.0722f * linear(c.getBlue());
}

// Contrast ratio of two colours, 1 (none) to 21 (black on white).
float contrast(const CEGUI::Colour& a, const CEGUI::Colour& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

CEGUI::Colour mix(const CEGUI::Colour& a, const CEGUI::Colour& b, float t) {
    return CEGUI::Colour(a.getRed() + (b.getRed() - a.getRed()) * t, a.getGreen() + (b.getGreen() - a.getGreen()) * t,
                         a.getBlue() + (b.getBlue() - a.getBlue()) * t, a.getAlpha());
}

// Text needs this contrast with what it is written on to be read at a glance.
constexpr float kLegible = 4.5f;

// The text colour moved toward white on a dark list (toward black on a light one) just until it
// reads on the list's background; a colour that reads already stays as it is.
CEGUI::Colour legibleText(const CEGUI::Colour& text, const CEGUI::Colour& background) {
    const CEGUI::Colour far = luminance(background) < 0.18f ? CEGUI::Colour(1, 1, 1, 1) : CEGUI::Colour(0, 0, 0, 1);
    CEGUI::Colour out = text;
    for (float t = 0.1f; contrast(out, background) < kLegible && t <= 1.0f; t += 0.1f) out = mix(text, far, t);
    return out;
}

// The selection is the (near white) brush tinted by the selection colour over the list; its
// alpha is lowered until the item's text still reads on it.
CEGUI::Colour legibleSelection(const CEGUI::Colour& selection, const CEGUI::Colour& text,
                               const CEGUI::Colour& background) {
    CEGUI::Colour out = selection;
    auto under = [&](float alpha) { return mix(background, selection, alpha); };
    while (out.getAlpha() > 0.15f && contrast(text, under(out.getAlpha())) < kLegible)
        out.setAlpha(out.getAlpha() - 0.05f);
    return out;
}

} // namespace

void colourListItem(CEGUI::ListboxTextItem& item, const CEGUI::Colour& text, const CEGUI::Colour& selection) {
    const ListLook look = listLook();
    if (!look.declared) {
        item.setTextColours(text);
        item.setSelectionColours(selection);
        return;
    }
    const CEGUI::Colour shown = legibleText(text, look.background);
    const CEGUI::Colour selected = legibleSelection(selection, shown, look.background);
    // Where even a faint selection would not let the text read, the text is lifted further.
    item.setTextColours(legibleText(shown, mix(look.background, selected, selected.getAlpha())));
    item.setSelectionColours(selected);
}

void applyListItemColours(CEGUI::ListboxTextItem& item, int colourKind) {
    struct Rgb {
        float r, g, b;
    };
    auto text = [&](Rgb c) { colourListItem(item, CEGUI::Colour(c.r, c.g, c.b, 1.0f), kDefaultSelection); };
    switch (colourKind) {
    case 0: {
        const ListLook look = listLook();
        colourListItem(item, look.plainText, look.plainSelection);
        break;
    }
    case 1: text({1.0f, 1.0f, 1.0f}); break;
    case 2: text({1.0f, 0.7f, 0.7f}); break;
    case 3: text({0.8f, 1.0f, 0.8f}); break;
    case 4: text({0.75f, 0.8f, 1.0f}); break;
    case 5:
    case 8: text({1.0f, 0.8f, 1.0f}); break;
    case 6: text({1.0f, 1.0f, 0.8f}); break;
    case 7: text({1.0f, 0.8f, 0.65f}); break;
    default: item.setSelectionColours(kDefaultSelection); break;
    }
}

namespace {
void prepareListItem(CEGUI::ListboxTextItem& item, int colourKind, int selected) {
    // The brush image belongs to the skin; without it the library's default brush stays.
    if (CEGUI::ImageManager::getSingletonPtr() && CEGUI::ImageManager::getSingleton().isDefined(kSelectionBrush))
        item.setSelectionBrushImage(kSelectionBrush);
    applyListItemColours(item, colourKind);
    item.setSelected(selected != 0);
}
} // namespace

CEGUI::ListboxTextItem* createListItem(const std::string& text, unsigned int id, void* userData, int colourKind,
                                       int selected) {
    auto* item = new CEGUI::ListboxTextItem(toCeguiString(text), id, userData, false, true);
    prepareListItem(*item, colourKind, selected);
    return item;
}

int addInspectorRow(void* owner, const std::string& setterName, InspectorSetter setter, const std::string& title,
                    const std::string& valueText, int colourKind, unsigned int id) {
    auto* list = dynamic_cast<CEGUI::MultiColumnList*>(WindowRegistry::find("mcListPropertyInspector"));
    if (!list) return 0;
    auto* titleItem = createListItem(title, id, owner, colourKind, 0);
    const bool editable = !setterName.empty();
    auto* valueItem = new InspectorValueItem(toCeguiString(valueText), id, owner, editable ? setterName : "",
                                             editable ? std::move(setter) : InspectorSetter{});
    prepareListItem(*valueItem, editable ? colourKind : 1, 0);
    try {
        unsigned int row = list->addRow(titleItem, 0, id);
        list->setItem(valueItem, 1, row);
    } catch (const CEGUI::Exception& e) {
        // A list without the two inspector columns cannot take the row.
        logMessage("Property inspector row '" + title + "' not added: " + fromCeguiString(e.getMessage()), 1);
        delete titleItem;
        delete valueItem;
    }
    return 0;
}

bool hideOwnerWindow(const CEGUI::EventArgs& args) {
    CEGUI::Window* window = eventWindow(args);
    if (dynamic_cast<CEGUI::PushButton*>(window) && window->getParent()) window = window->getParent();
    window->setModalState(false);
    window->hide();
    return true;
}

bool closeEventWindow(const CEGUI::EventArgs& args) { return hideOwnerWindow(args); }

bool destroyOwnerWindow(const CEGUI::EventArgs& args) {
    CEGUI::Window* window = eventWindow(args);
    window->setModalState(false);
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    return true;
}

bool openValueEditBox(const CEGUI::EventArgs& args) {
    CEGUI::Window* label = eventWindow(args);
    const std::string name = "TMP_" + fromCeguiString(label->getName());
    if (WindowRegistry::find(name)) return true;
    auto parts = split(removeAll(fromCeguiString(label->getText()), ") :"), '(');
    if (parts.size() < 2) return true;
    CEGUI::Window* parent = label->getParent();
    if (!parent) return true;
    CEGUI::Window* box = WindowRegistry::createWindow("AquaLook/Editbox", name);
    if (!box) return true;
    parent->addChild(box);

    // Beside the label, in the parent's pixels: 70 x 20, 2 pixels to its right, 4 higher.
    const CEGUI::Vector2f position = CEGUI::CoordConverter::asAbsolute(label->getPosition(), label->getParentPixelSize());
    const float x0 = position.d_x + label->getPixelSize().d_width + 2.0f;
    const float y0 = position.d_y - 4.0f;
    box->setAlwaysOnTop(true);
    if (CEGUI::FontManager::getSingleton().isDefined("BlueHighway-10")) box->setFont("BlueHighway-10");
    box->setArea(CEGUI::URect(CEGUI::UDim(0.0f, x0), CEGUI::UDim(0.0f, y0), CEGUI::UDim(0.0f, x0 + 70.0f),
                              CEGUI::UDim(0.0f, y0 + 20.0f)));
    box->setText(toCeguiString(parts[1]));
    box->setAlpha(0.9f);
    box->activate();
    if (auto* edit = dynamic_cast<CEGUI::Editbox*>(box)) {
        edit->setSelection(0, edit->getText().length());
        setValidationPattern(edit, "[-+]?[0-9]*\\.?[0-9]*");
    }
    subscribeWindowEvent(name, CEGUI::Window::EventDeactivated, CEGUI::Event::Subscriber(&destroyOwnerWindow));
    if (acceptedHandler())
        subscribeWindowEvent(name, CEGUI::Editbox::EventTextAccepted, CEGUI::Event::Subscriber(acceptedHandler()));
    return true;
}

void setValueEditBoxAcceptedHandler(std::function<bool(const CEGUI::EventArgs&)> handler) {
    acceptedHandler() = std::move(handler);
}

namespace {

// The image sets made from pixmaps, by name: only these may be replaced by a later pixmap.
std::set<std::string>& pixmapImagesets() {
    static std::set<std::string> names;
    return names;
}

// True when the interface holds an image set or texture of that name that no pixmap made (one
// loaded from the GUI's files, such as "AquaLook").
bool foreignImageset(const CEGUI::String& setName, const std::string& name) {
    if (pixmapImagesets().count(name) > 0) return false;
    if (CEGUI::System::getSingleton().getRenderer()->isTextureDefined(setName)) return true;
    const CEGUI::String prefix = setName + "/";
    for (auto it = CEGUI::ImageManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
        if (it.getCurrentKey().compare(0, prefix.length(), prefix) == 0) return true;
    return false;
}

// createImagesetFromPixmap; false when the name belongs to the interface and nothing was made.
bool makeImagesetFromPixmap(const PixmapView& pixmap, const std::string& name) {
    const CEGUI::String setName = toCeguiString(name);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (foreignImageset(setName, name)) {
        // A level's picture named like one of the interface's image sets must not replace it.
        logMessage("Image set '" + name + "' belongs to the interface: the picture is not shown", 1);
        return false;
    }
    pixmapImagesets().insert(name);
    // The same name again replaces the earlier image set and its texture.
    images.destroyImageCollection(setName, false);
    if (renderer->isTextureDefined(setName)) renderer->destroyTexture(setName);

    // The renderer wants rows without padding.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(pixmap.width) * pixmap.height * 4);
    for (int y = 0; y < pixmap.height; ++y)
        std::memcpy(packed.data() + static_cast<std::size_t>(y) * pixmap.width * 4,
                    pixmap.rgba + static_cast<std::size_t>(y) * pixmap.pitchBytes,
                    static_cast<std::size_t>(pixmap.width) * 4);
    const CEGUI::Sizef size(static_cast<float>(pixmap.width), static_cast<float>(pixmap.height));
    CEGUI::Texture& texture = renderer->createTexture(setName);
    texture.loadFromMemory(packed.data(), size, CEGUI::Texture::PF_RGBA);

    auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", setName + "/full_image"));
    image.setTexture(&texture);
    image.setArea(CEGUI::Rectf(CEGUI::Vector2f(0.0f, 0.0f), size));
    image.setAutoScaled(CEGUI::ASM_Disabled);
    return true;
}

} // namespace

int createImagesetFromPixmap(const PixmapView& pixmap, const std::string& name) {
    makeImagesetFromPixmap(pixmap, name);
    return 0;
}

int setWindowImageFromPixmap(CEGUI::Window& window, const std::string& name, const PixmapView& pixmap) {
    if (makeImagesetFromPixmap(pixmap, name)) window.setProperty("Image", toCeguiString(name + "/full_image"));
    return 0;
}

bool setValidationPattern(CEGUI::Window* box, const std::string& pattern) {
    if (!box || !CEGUI::System::getSingletonPtr()) return false;
    // The game's edit box type carries a matcher; a box made without it, or a pattern that
    // does not compile, throws and leaves the box as it was.
    auto* combo = dynamic_cast<CEGUI::Combobox*>(box);
    CEGUI::Editbox* edit = combo ? combo->getEditbox() : dynamic_cast<CEGUI::Editbox*>(box);
    if (!edit) return false;
    const CEGUI::String previous = edit->getValidationString();
    try {
        edit->setValidationString(toCeguiString(pattern));
        return true;
    } catch (const CEGUI::Exception&) {
    }
    // The library keeps the refused text as the box's pattern: the pattern in force goes back.
    try {
        edit->setValidationString(previous);
    } catch (const CEGUI::Exception&) {
    }
    return false;
}
