#include "shell/physics/edge_chain_def.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>

std::vector<b2Vec2> EdgeChainDef::distinctVertices() const {
    std::vector<b2Vec2> result;
    result.reserve(vertices.size());
    // Box2D's own chains refuse vertices closer than the linear slop; a zero-length edge has no
    // normal at all.
    const float minDistanceSquared = b2_linearSlop * b2_linearSlop;
    for (const b2Vec2& v : vertices) {
        if (!v.IsValid()) continue;
        if (!result.empty() && b2DistanceSquared(result.back(), v) <= minDistanceSquared) continue;
        result.push_back(v);
    }
    if (loop)
        while (result.size() > 1 && b2DistanceSquared(result.back(), result.front()) <= minDistanceSquared)
            result.pop_back();
    return result;
}

b2Fixture* EdgeChainDef::createFixtures(b2Body* body) const {
    if (!body) return nullptr;
    const std::vector<b2Vec2> chain = distinctVertices();
    if (chain.size() < 2) return nullptr;
    b2Fixture* first = nullptr;
    b2EdgeShape edge;
    b2FixtureDef def = fixture;
    def.shape = &edge;
    auto add = [&](const b2Vec2& from, const b2Vec2& to) {
        edge.SetTwoSided(from, to);
        b2Fixture* f = body->CreateFixture(&def);
        if (!first) first = f;
    };
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        add(chain[i], chain[i + 1]);
    // A closing segment over two vertices would repeat the only segment.
    if (loop && chain.size() >= 3) add(chain.back(), chain.front());
    return first;
}
