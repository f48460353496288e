/*
 * Creates a fixture from a local copy of the settings, leaving the stored shape pointer untouched.
 */
#include "shell/physics/circle_def.hpp"

#include <box2d/b2_body.h>

#include <cmath>

b2Fixture* CircleDef::createFixture(b2Body* body) const {
    if (!body || !(circle.m_radius > 0.0f) || !std::isfinite(circle.m_radius)) return nullptr;
    b2FixtureDef def = fixture;
    def.shape = &circle;
    return body->CreateFixture(&def);
}
