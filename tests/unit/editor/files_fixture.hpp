#pragma once
// The level editor's level files on a real level in a temporary program folder: the entity
// types registered, the built-in skins known, and helpers that read whole level folders.

#include "editor/level_editor.hpp"
#include "unit/level/shipped_levels.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/entity_factory.hpp"
#include "platform/embedded_files.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/files/xml_tools.hpp"
#include "unit/level/level_test_support.hpp"

#include <map>

namespace editor_files_test {

namespace fs = std::filesystem;

inline const std::vector<std::string> kLevelFiles = {"background.xml", "mainground.xml", "foreground.xml",
                                                     "skins.xml",      "audio.xml",      "particles.xml",
                                                     "entities.xml",   "settings.xml"};

class EditorFiles : public level_test::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
    }

    /// Every file of the level folder `maps/<name>` (path relative to it -> content).
    std::map<std::string, std::string> levelFiles(const std::string& name) const {
        std::map<std::string, std::string> files;
        const fs::path root = folder.path() / "maps" / name;
        if (!fs::exists(root)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), root).generic_string()] =
                    TempFolder::read(entry.path().string());
        return files;
    }

    bool exists(const std::string& relative) const { return fs::exists(folder.path() / relative); }
};

/// One line per element of the file, depth-first: indentation, name, attributes in order and
/// the element's own text.
inline std::vector<std::string> describeXml(const std::string& path) {
    std::vector<std::string> lines;
    XmlDoc doc = readXmlFile(path);
    if (!doc) return lines;
    std::function<void(xmlNode*, int)> walk = [&](xmlNode* node, int depth) {
        std::string line(std::size_t(depth) * 2, ' ');
        line += xmlName(node);
        for (xmlAttr* a = node->properties; a; a = a->next)
            line += " " + std::string(reinterpret_cast<const char*>(a->name)) + "=" +
                    attributeText(node, reinterpret_cast<const char*>(a->name));
        bool hasChildren = false;
        for (xmlNode* c = node->children; c; c = c->next)
            hasChildren = hasChildren || isXmlElement(c);
        if (!hasChildren && !xmlText(node).empty()) line += " [" + xmlText(node) + "]";
        lines.push_back(line);
        forEachXmlElement(node, [&](xmlNode* child) { walk(child, depth + 1); });
    };
    walk(xmlDocGetRootElement(doc.get()), 0);
    return lines;
}

} // namespace editor_files_test
