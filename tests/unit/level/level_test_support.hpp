#pragma once
// Level tests on real level folders: a temporary program folder made the working directory, layer
// and entities files written into it, a probe entity with an optional real body that writes what
// happens to it into a journal, and a fixture owning the level with its hooks recorded.

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/app/level_connections.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/core/log.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/program_settings.hpp"
#include "support/temp_folder.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace level_test {

namespace fs = std::filesystem;

/// A fresh program folder in the temporary directory with its "maps" folder, the working
/// directory while it lives.
class ProgramFolder {
  public:
    ProgramFolder() : m_previous(fs::current_path()) {
        fs::create_directories(m_folder.path() / "maps");
        fs::current_path(m_folder.path());
    }
    ~ProgramFolder() { fs::current_path(m_previous); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const fs::path& path() const { return m_folder.path(); }

    /// Writes `text` to the file `name` below the folder (folders made as needed).
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((path() / name).parent_path());
        m_folder.write(name, text);
    }

  private:
    fs::path m_previous;
    TempFolder m_folder;
};

/// What a layer file of the tests holds.
struct LayerFile {
    int width = 4;   ///< cells
    int height = 3;  ///< cells
    int tile = 1;    ///< code of every cell
    float speed = 1; ///< parallax factor, both axes
};

/// The text of a tile-layer file over the built-in sheet.
inline std::string layerText(const LayerFile& layer) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<Map>\n  <TileImage>Kelvoran.png</TileImage>\n  "
           "<TileWidth>32</TileWidth>\n"
        << "  <TileHeight>32</TileHeight>\n  <TileCount>768</TileCount>\n  <Width>" << layer.width
        << "</Width>\n  <Height>" << layer.height << "</Height>\n  <ScrollSpeedX>" << layer.speed
        << "</ScrollSpeedX>\n  <ScrollSpeedY>" << layer.speed << "</ScrollSpeedY>\n  <Data>\n";
    for (int y = 0; y < layer.height; ++y) {
        out << "    <D>";
        for (int x = 0; x < layer.width; ++x)
            out << (x ? "," : "") << layer.tile;
        out << "</D>\n";
    }
    out << "  </Data>\n</Map>\n";
    return out.str();
}

/// The text of an entities file holding only the level's gravity.
inline std::string entitiesText(float gravityY = -96.0f) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<Entities>\n  <Gravity x=\"0.0\" y=\"" << gravityY
        << "\"/>\n</Entities>\n";
    return out.str();
}

/// An entity for the level tests: a circle body (dynamic or static) when asked, and every
/// update, contact and removal written into the journal.
class Probe : public TB2Object {
  public:
    /// Where probes write; null: nowhere.
    static inline std::vector<std::string>* journal = nullptr;

    std::string tag = "probe";
    b2Vec2 start{0.0f, 0.0f}; ///< body position, metres
    float radius = 1.0f;      ///< metres
    bool withBody = true;
    bool dynamicBody = true;
    int kind = 0;
    int updates = 0;
    int contacts = 0;
    bool removed = false;
    std::function<void(Probe&)> onUpdate;

    /// A probe appended to the entity list (its body in the main world).
    static std::shared_ptr<Probe> make(const std::string& tag, b2Vec2 at, bool dynamic = true,
                                       float radius = 1.0f, bool body = true) {
        return createEntity<Probe>(nullptr, [&](Probe& probe) {
            probe.tag = tag;
            probe.start = at;
            probe.dynamicBody = dynamic;
            probe.radius = radius;
            probe.withBody = body;
        });
    }

    void Remove() override {
        removeFromLevel();
        removed = true;
        note("removed");
    }
    void Update() override {
        ++updates;
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    int Init() override {
        nodeName = "Probe";
        OType = kind;
        PhysicsWorld* world = PhysicsWorld::main();
        if (withBody && world) {
            b2BodyDef def;
            def.type = dynamicBody ? b2_dynamicBody : b2_staticBody;
            def.position = start;
            BodyOwner::entity(this).attachTo(def);
            body = world->world().CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = radius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = dynamicBody ? 1.0f : 0.0f;
            BodyOwner::entity(this).attachTo(fixture);
            body->CreateFixture(&fixture);
        }
        initSpacialCoordinates();
        return 1;
    }
    void cullingBatch() override {
        note("culled");
        for (DrawPass pass : {DrawPass::Before, DrawPass::Normal, DrawPass::After})
            addToDrawList(pass);
    }
    void drawBefore() override { note("drawn before"); }
    void draw() override { note("drawn"); }
    void drawAfter() override { note("drawn after"); }
    b2Fixture* GetShape() override { return body ? body->GetFixtureList() : nullptr; }
    int ProcessContactPoint(const ContactPoint&) override {
        ++contacts;
        note("contact");
        return 0;
    }

    void note(const std::string& what) const {
        if (journal) journal->push_back(tag + " " + what);
    }
};

/// A level in a fresh program folder, with the hooks, the menu parameters, the error dialog and
/// the entity and tween lists emptied around each test.
class LevelTest : public ::testing::Test {
  protected:
    ProgramFolder folder;
    std::vector<std::string> journal;
    std::vector<std::string> errors;
    std::unique_ptr<TLevel> level;

    void SetUp() override {
        levelHooks() = LevelHooks{};
        controlHooks() = ControlHooks{};
        menuLevelParameters() = LevelParameters{};
        entityContext().mainLayer = nullptr;
        entityContext().debugDrawActive = false;
        TB2Object::removeAll();
        TTween::removeAll();
        setErrorReportHooks(
            {[this](const std::string& message) { errors.push_back(message); }, {}});
        Probe::journal = &journal;
        level = std::make_unique<TLevel>();
        // As at start-up: the level's initialisation, then its hooks into the managers.
        TLevel::Init();
        connectLevelToManagers();
    }

    void TearDown() override {
        level.reset();
        TB2Object::removeAll();
        TTween::removeAll();
        Probe::journal = nullptr;
        setErrorReportHooks({});
        levelHooks() = LevelHooks{};
        controlHooks() = ControlHooks{};
        menuLevelParameters() = LevelParameters{};
    }

    /// A level folder "maps/" + name with the three layer files and the entities file; names in
    /// `skip` are left out; `prefix` is put before every file name.
    void writeLevel(const std::string& name, const LayerFile& main = {},
                    const std::vector<std::string>& skip = {}, const std::string& prefix = "",
                    LayerFile background = {}, LayerFile foreground = {}) {
        const auto wanted = [&](const std::string& file) {
            return std::find(skip.begin(), skip.end(), file) == skip.end();
        };
        const std::string base = "maps/" + name + "/" + prefix;
        if (wanted("background.xml")) folder.write(base + "background.xml", layerText(background));
        if (wanted("mainground.xml")) folder.write(base + "mainground.xml", layerText(main));
        if (wanted("foreground.xml")) folder.write(base + "foreground.xml", layerText(foreground));
        if (wanted("entities.xml")) folder.write(base + "entities.xml", entitiesText());
        fs::create_directories(folder.path() / "maps" / name);
    }

    /// Loads a level that must load.
    void load(const std::string& name, int flag = 0) { ASSERT_EQ(TLevel::Load(name, flag), 1) << name; }

    /// The journal since the last call, then emptied.
    std::vector<std::string> takeJournal() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
};

} // namespace level_test
