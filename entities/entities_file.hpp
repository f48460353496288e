#pragma once
// The entities file of a level folder ("entities.xml"): root "Entities", first the level's
// gravity ("Gravity", attributes "x" and "y" in physics units), then one element per entity in
// the order of the global entity list. These are the entities-file functions of the XML manager
// (type functions only).

#include "shell/core/xml_document.hpp"

#include <memory>
#include <string>

class TB2Object;
class TLayer;

/// Reader, factory, writer and cloner of the entities file.
class EntitiesFile {
  public:
    EntitiesFile() = delete;

    /// Reads the file at `path`: the gravity into `layer` and one entity per known element, in
    /// document order; unknown elements and failed creations are skipped. Then every entity
    /// resolves its links by name (`resolveLinks`), so the order of the file does not matter. The
    /// loading bar goes from 50 to 100 across the elements. Returns 1 when read; 0 when the file is missing
    /// (reported as an error), is no readable XML document or is refused by a limit (nothing
    /// created).
    static int loadEntities(TLayer& layer, const std::string& path);
    /// `loadEntities` with the file already read (by `readEntities`): a level reads its files
    /// before it lets the running level go.
    static int loadEntities(TLayer& layer, const std::string& path, XmlFile file);
    /// Reads an entities file within file_limits::kMaxEntityElements elements; past it the file
    /// is reported and refused (status Refused, no document).
    static XmlFile readEntities(const std::string& path);

    /// One element: "Gravity" (any case) sets the gravity of `layer` and of the tile-map
    /// editor's values, and with the menu's no-gravity switch on zeroes the layer's; any other
    /// name creates an entity through the factory. Returns the entity, or null (gravity, unknown
    /// name, failed creation).
    static std::shared_ptr<TB2Object> createObjectFromNode(xmlNode* element, TLayer& layer);

    /// Writes the file at `path`: gravity from the tile-map editor's values (1 decimal), then
    /// every entity of the global list. Atomic: returns 1 when written; 0 on failure, the old
    /// file then being left as it was.
    static int saveEntities(const std::string& path);

    /// A new entity of the same type with the same properties at the same position, made by the
    /// entity type's own save followed by the factory (so type-specific data is copied too) and
    /// added to the lists. Null when the creation fails or the type is not registered.
    static std::shared_ptr<TB2Object> cloneEntity(TB2Object& entity);
};
