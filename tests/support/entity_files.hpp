#pragma once
// Entity-file helpers for tests over a level fixture (any base with `layer` and `step()`): make
// one entity from its element text through the real entities-file reader, save every entity to
// a temporary entities file and read it back, and empty the level.

#include "entities/b2_object.hpp"
#include "entities/entities_file.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

template <typename Base> class EntityFilesFixture : public Base {
  protected:
    std::shared_ptr<TB2Object> createFrom(const std::string& xml) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "entity.xml", nullptr, 0);
        EXPECT_TRUE(doc);
        auto made = EntitiesFile::createObjectFromNode(xmlDocGetRootElement(doc), this->layer);
        xmlFreeDoc(doc);
        return made;
    }

    std::string saveAll() {
        const std::string path = folder.file("entities.xml");
        EXPECT_EQ(EntitiesFile::saveEntities(path), 1);
        return TempFolder::read(path);
    }

    void restart() {
        TB2Object::removeAll();
        this->step();
    }

    TempFolder folder;
};
