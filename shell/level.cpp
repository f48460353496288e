#include "shell/level.hpp"

// The level's steps, drawing and loading are added with the tile layers and the physics world;
// until then the level holds nothing and every operation leaves the game as it is.

TLevel* TLevel::Create() { return new TLevel(); }

void TLevel::Init() {}

void TLevel::Update() {}

void TLevel::draw() {}

int TLevel::Load(const std::string&, int) { return 0; }

void TLevel::reLoad() {}
