/*
 * Takes the entity's presence cell once, at construction; null leaves the link empty.
 */
#include "entities/entity_link.hpp"

#include "entities/b2_object.hpp"

EntityLink::EntityLink(TB2Object* entity) {
    if (entity) m_presence = entity->presence();
}
