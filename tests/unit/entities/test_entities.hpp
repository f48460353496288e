#pragma once
// Small entity types for the tests: each declares a few property wrappers of its own, follows the
// creation contract and records its updates. They are registered in the factory like game types.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/properties/two_pos_property.hpp"

#include <box2d/b2_math.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Common part of the test types: records updates, can fail its `Init`, draws in a chosen pass.
class TestEntity : public TB2Object {
  public:
    int updates = 0;
    int inits = 0;
    bool removed = false;
    bool visible = true;
    DrawPass pass = DrawPass::Normal;
    std::function<void(TestEntity&)> onUpdate;

    /// The next `Init` of any test entity returns 0 while this is set.
    static bool failInit;
    /// Names of the entities updated, in update order.
    static std::vector<std::string> updateLog;

    void Remove() override;
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    b2Fixture* GetShape() override;

  protected:
    virtual const char* elementName() const = 0;
    virtual int kind() const = 0;
};

/// A crate with scalar, vector, colour and skin properties of its own.
class TestCrate : public TestEntity {
  public:
    T_Int hits{this, 0, 0, 10, "hits", "Hits"};
    T_Float bounce{this, 0.5f, 0.0f, 2.0f, "bounce", "Bounce"};
    T_String label{this, "crate", "label", "Label"};
    T_b2vec2 push{this,   b2Vec2(0.0f, 0.0f), b2Vec2(-10.0f, -10.0f), b2Vec2(10.0f, 10.0f), "Push", "PushX",
                  "PushY"};
    T_Color tint{this, 255, 255, 255, 1.0f, 3, "tint"};
    T_Skin look{this, "CrateSkin", "skin"};
    TestCrate* link = nullptr; ///< a link to another entity, never saved through this one

    TestCrate();
    static std::shared_ptr<TestCrate> Create(xmlNode* element, const b2Vec2* position = nullptr);

  protected:
    const char* elementName() const override { return "TestCrate"; }
    int kind() const override { return 901; }
};

/// A box-shaped area with a size, a particle preset, an emitter and a sound.
class TestArea : public TestEntity {
  public:
    T_Size area{this, b2Vec2(64.0f, 32.0f), b2Vec2(16.0f, 16.0f)};
    T_ParticleSettings dust{this, "Dust", "dust", "Dust"};
    T_Emitter sparks{this, "SparkEmitter", "Spark", "Sparks", "Emitter", "Particle"};
    T_Audio hum{this, "Hum", 0.5f, 0, 1.0f, 1.0f, "hum"};

    static std::shared_ptr<TestArea> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                            const b2Vec2* size = nullptr);

  protected:
    const char* elementName() const override { return "TestArea"; }
    int kind() const override { return 902; }
};

/// A two-handle entity.
class TestFence : public TestEntity {
  public:
    T_2Pos ends{this};

    static std::shared_ptr<TestFence> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                             const b2Vec2* end = nullptr);

  protected:
    const char* elementName() const override { return "TestFence"; }
    int kind() const override { return 903; }
};

/// An entity that writes children of its own beside its wrappers (like a terrain polygon).
class TestPath : public TestEntity {
  public:
    std::vector<b2Vec2> points;

    static std::shared_ptr<TestPath> Create(xmlNode* element);
    void saveToXML(xmlNode* parent) override;

  protected:
    void readOwnData(xmlNode* element) override;
    const char* elementName() const override { return "TestPath"; }
    int kind() const override { return 904; }
};

/// A hole, which capture-the-rabbit play turns into a rabbit.
class TestHole : public TestEntity {
  public:
    static std::shared_ptr<TestHole> Create(xmlNode* element);

  protected:
    const char* elementName() const override { return "TestHole"; }
    int kind() const override { return 905; }
};

/// The rabbit that stands in for a hole in capture-the-rabbit play.
class TestRabbit : public TestEntity {
  public:
    static std::shared_ptr<TestRabbit> Create(xmlNode* element);

  protected:
    const char* elementName() const override { return "TestRabbit"; }
    int kind() const override { return 906; }
};

/// Registers the test types in the game's factory (again after a test removed one).
void registerTestEntityTypes();
/// Removes every entity, empties the draw lists and resets the shared state the tests touch.
void resetEntityWorld();
