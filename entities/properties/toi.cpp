/*
 * Registers a wrapper with its owner, if any, and supplies do-nothing loading and saving for
 * wrappers to override.
 */
#include "entities/properties/toi.hpp"

#include "entities/b2_object.hpp"
#include "entities/properties/inspector_rows.hpp"

TOI::TOI(TB2Object* owner) : parent(owner) {
    // The derived part is not built yet, so its virtual methods cannot be reached during this
    // call.
    if (owner) owner->declareProperty(this);
}

TOI::~TOI() = default;

void TOI::loadFromXml(xmlNode*) {}

void TOI::saveToXML(xmlNode*) const {}

void TOI::readPlacement(xmlNode*) {}

void TOI::Add(int colourKind, int id) const {
    addInspectorRows(*this, inspectorRows(), colourKind, id);
}

void TOI::Remove() {
    parent = nullptr;
}
