// Skin, particle-preset and emitter properties against small stand-in catalogues: names kept
// whether or not they resolve, animation frames, and the level-load clearing of skins.
#include "entities/entity_context.hpp"
#include "entities/properties/particle_catalogue_link.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "entities/assets/skin.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/files/xml_tools.hpp"
#include "test_entities.hpp"
#include "xml_helpers.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

// Stand-ins for the particle system's entries, which the properties only hold by pointer.
struct FakePreset {
    std::string name;
};
struct FakeEmitter {
    TB2Object* owner = nullptr;
    std::string emitterName, particleName;
    bool ended = false;
};

// The aliasing constructor shares p's reference count, so a fake lives as long as a property holds
// its handle and is destroyed as its real type. The pointer's type is only a label: nothing may
// use the object as a To before back() has turned it round again.
template <typename To, typename From> std::shared_ptr<To> as(const std::shared_ptr<From>& p) {
    return std::shared_ptr<To>(p, reinterpret_cast<To*>(p.get()));
}
// From has to be the type the object was created as, because the cast checks nothing. It works
// since as() leaves the address unchanged.
template <typename From, typename To> From& back(To& object) {
    return *reinterpret_cast<From*>(&object);
}

// The link functions capture this and read the maps below, so they are usable only while the
// fixture object lives.
class AssetProperties : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestEntityTypes();
        resetEntityWorld();
        // The frame counts matter to the animation test: CrateSkin has six frames to run through,
        // Barrel only one. Default is the single built-in skin, which level-load clearing has to
        // spare.
        addSkin("Default", 1, true);
        addSkin("CrateSkin", 6, false);
        addSkin("Barrel", 1, false);
        // The catalogue's own look-up, with frame counts taken from the skins themselves (no
        // pictures are loaded here).
        setSkinCatalogueLink({[this](const std::string& name) -> std::shared_ptr<TSkin> {
                                  // Case is ignored and the shared entry itself is returned, so
                                  // "barrel" yields the skin whose name reads "Barrel".
                                  for (auto& [key, skin] : skins)
                                      if (equalsIgnoringCase(key, name)) return skin;
                                  // Null tells the property that the name is unknown; choosing a
                                  // substitute is left to the property.
                                  return nullptr;
                              },
                              [](const TSkin& s) { return s.name; }, [](const TSkin& s) { return s.frames; },
                              [](const TSkin& s) { return s.doNotSave != 0; }, [](TSkin& s) { s.Remove(); }});
    }
    void TearDown() override { resetEntityWorld(); }

    void addSkin(const std::string& name, int frames, bool builtIn) {
        auto skin = std::make_shared<TSkin>();
        skin->name = name;
        skin->frames = frames;
        skin->doNotSave = builtIn ? 1 : 0;
        skins[name] = skin;
    }
    // An emptied name is the sign that the link's remove function reached the skin. Pass only
    // names added in SetUp: operator[] would insert a null pointer for any other, and reading its
    // name would crash.
    bool cleared(const std::string& name) { return skins[name]->name.empty(); }

    // With emittersRun false the two emitter functions stay empty, which stands for a build where
    // presets can be looked up but no emitter runs. A later call replaces the whole link.
    void installParticles(bool emittersRun) {
        presets["Dust"] = std::make_shared<FakePreset>(FakePreset{"Dust"});
        presets["Smoke"] = std::make_shared<FakePreset>(FakePreset{"Smoke"});
        ParticleCatalogueLink link;
        link.findParticleSettings = [this](const std::string& name) {
            for (auto& [key, preset] : presets)
                if (equalsIgnoringCase(key, name)) return as<TParticleSettings>(preset);
            // Unlike the skin look-up this never returns null. The substitute is not stored in
            // presets, so it lives only as long as the caller keeps it.
            return as<TParticleSettings>(std::make_shared<FakePreset>(FakePreset{"default"}));
        };
        link.particleSettingsName = [](const TParticleSettings& p) { return back<const FakePreset>(p).name; };
        if (emittersRun) {
            // The record is also kept in started, so a test can still read its ended flag after
            // the property has let the emitter go.
            link.startEmitter = [this](TB2Object* owner, const std::string& e, const std::string& p) {
                auto emitter = std::make_shared<FakeEmitter>(FakeEmitter{owner, e, p, false});
                started.push_back(emitter);
                return as<TEmitter>(emitter);
            };
            link.endEmitter = [](TEmitter& e) { back<FakeEmitter>(e).ended = true; };
        }
        setParticleCatalogueLink(link);
    }

    std::map<std::string, std::shared_ptr<TSkin>> skins;
    std::map<std::string, std::shared_ptr<FakePreset>> presets;
    std::vector<std::shared_ptr<FakeEmitter>> started;
};

// Reads the field directly, because Get() may itself fill in a fallback skin and so hide the state
// being checked. The result is null when no skin is held.
TSkin* skinOf(T_Skin& property) {
    return property.skin.get();
}

TEST_F(AssetProperties, ASkinNameIsKeptWhetherOrNotTheCatalogueHasIt) {
    auto crate = TestCrate::Create(nullptr);
    EXPECT_EQ(skinOf(crate->look)->name, "CrateSkin");
    // CrateSkin is the default name of this property, and a default is not written.
    EXPECT_EQ(savedText(crate->look), "<E/>");

    crate->look.Set("barrel");
    EXPECT_EQ(skinOf(crate->look)->name, "Barrel");
    EXPECT_EQ(savedText(crate->look), "<E><skin>Barrel</skin></E>") << "the catalogue's spelling";

    // Two values part here: the skin pointer falls back to the property's default, CrateSkin,
    // while the name that is shown and saved stays "Missing".
    crate->look.Set("Missing");
    EXPECT_EQ(skinOf(crate->look)->name, "CrateSkin") << "drawn with the default skin";
    EXPECT_EQ(savedText(crate->look), "<E><skin>Missing</skin></E>") << "but the name is not lost";
    EXPECT_EQ(crate->look.inspectorRows()[0].valueText, "Missing");
}

TEST_F(AssetProperties, WithoutACatalogueSkinsWorkByName) {
    // An empty link has no functions to call, so the name is all the property has to work with.
    setSkinCatalogueLink({});
    auto crate = TestCrate::Create(nullptr);
    EXPECT_EQ(crate->look.Get(), nullptr);
    crate->look.Set("Barrel");
    EXPECT_EQ(savedText(crate->look), "<E><skin>Barrel</skin></E>");
    // The round trip through text shows that the name survives loading as well as saving without a
    // catalogue.
    auto copy = TestCrate::Create(rootOf(parseXml(savedText(*crate))));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->look.skinName(), "Barrel");
}

TEST_F(AssetProperties, GetFallsBackToTheDefaultSkin) {
    // Neither the given name nor a default of its own can be found, so the field starts out null.
    // Get() then stores the "Default" skin in it, yet leaves the name alone.
    T_Skin orphan(nullptr, "Nothing", "skin");
    EXPECT_EQ(orphan.skin, nullptr);
    ASSERT_NE(orphan.Get(), nullptr);
    EXPECT_EQ(skinOf(orphan)->name, "Default");
    EXPECT_EQ(orphan.skinName(), "Nothing");
}

TEST_F(AssetProperties, AnimationFramesStayWithinTheSkin) {
    auto crate = TestCrate::Create(nullptr);
    crate->look.setAnimationTween(600, 2, 2, 2, 0, 0, 1, 0);
    EXPECT_EQ(crate->look.getCurrentFrame(), 2);
    EXPECT_FALSE(crate->look.animationTween->isListed()) << "first = last: no animation";

    // Passing -1 for both ends selects the whole skin. The tween runs from 0 to 6, the frame count
    // and not the last index, so its end value is one past the last frame.
    crate->look.setAnimationTween(600, -1, -1, 2, 0, 0, 1, 0);
    ASSERT_TRUE(crate->look.animationTween->isListed());
    EXPECT_EQ(crate->look.animationTween->begin, 0.0f);
    EXPECT_EQ(crate->look.animationTween->finish, 6.0f);
    // At the finish value the raw field becomes 6, but the six frames are numbered 0 to 5, so
    // getCurrentFrame() has to hold it at 5. Drawing code should use the getter, not the field.
    crate->look.animationTween->modifyProperties(6.0f);
    EXPECT_EQ(crate->look.currentFrame, 6) << "the tween writes the frame by name";
    EXPECT_EQ(crate->look.getCurrentFrame(), 5);

    crate->look.Set("Barrel");
    // The range 0 to 3 would be a valid animation on CrateSkin; here the skin's single frame rules
    // it out.
    crate->look.setAnimationTween(600, 0, 3, 2, 0, 0, 1, 0);
    EXPECT_FALSE(crate->look.animationTween->isListed()) << "a skin of one frame is not animated";
    crate->look.Remove();
    EXPECT_EQ(TTween::Count(), 0);
}

TEST_F(AssetProperties, ClearingAllSkinPropertiesLeavesTheBuiltInSkins) {
    auto crate = TestCrate::Create(nullptr);
    auto other = TestCrate::Create(nullptr);
    T_Skin builtIn(nullptr, "Default", "skin");
    // Three entries: one for each crate's look and one for the free-standing property, which lists
    // itself without an owner.
    EXPECT_EQ(T_Skin::skinPropertyList().size(), 3u);
    T_Skin::deleteAllT_Skin();
    EXPECT_TRUE(T_Skin::skinPropertyList().empty());
    EXPECT_TRUE(cleared("CrateSkin"));
    EXPECT_FALSE(cleared("Default"));
    // The property must also drop its pointer, or it would go on holding a skin that has been
    // emptied.
    EXPECT_EQ(crate->look.skin, nullptr);
}

TEST_F(AssetProperties, RemovingOneEntityLeavesTheSharedSkinToTheOthers) {
    auto crate = TestCrate::Create(nullptr);
    auto other = TestCrate::Create(nullptr);
    // Both crates point to the same CrateSkin object, so clearing it here would blank the other
    // crate too.
    crate->look.Remove();
    EXPECT_FALSE(cleared("CrateSkin"));
    EXPECT_EQ(skinOf(other->look)->name, "CrateSkin");
}

TEST_F(AssetProperties, AChangedSkinReinitialisesTheSelectableEntitiesUsingIt) {
    auto user = TestCrate::Create(nullptr);
    // Each of the two bystanders fails exactly one condition: locked uses the changed skin but
    // cannot be selected, barrel can be selected but uses another skin.
    auto locked = TestCrate::Create(nullptr);
    locked->unSelectable = 1;
    auto barrel = TestCrate::Create(nullptr);
    barrel->look.Set("Barrel");
    std::vector<TB2Object*> refreshed;
    entityContext().refreshInspector = [&refreshed](TB2Object& entity) { refreshed.push_back(&entity); };
    T_Skin::resetSkin(user->look.skin.get());
    // One init comes from Create and the second from resetSkin; the others stay at the one from
    // Create.
    EXPECT_EQ(user->inits, 2);
    EXPECT_EQ(locked->inits, 1);
    EXPECT_EQ(barrel->inits, 1);
    EXPECT_EQ(refreshed, std::vector<TB2Object*>{user.get()});
}

TEST_F(AssetProperties, ParticlePresetNamesAreKeptWhenTheCatalogueLacksThem) {
    installParticles(false);
    auto area = TestArea::Create(nullptr);
    EXPECT_EQ(savedText(area->dust), "<E/>");
    area->dust.Set("smoke");
    EXPECT_EQ(savedText(area->dust), "<E><dust>Smoke</dust></E>");
    // The link answers "Fog" with a preset called "default". Saving must not take its text from
    // that preset, or the name in the level would be lost.
    area->dust.Set("Fog");
    EXPECT_EQ(reinterpret_cast<FakePreset*>(area->dust.Get().get())->name, "default");
    EXPECT_EQ(savedText(area->dust), "<E><dust>Fog</dust></E>");
}

TEST_F(AssetProperties, EmitterNamesAreSavedWithOrWithoutARunningEmitter) {
    // The pass with emitters comes last and started is emptied at the top of each pass, so the
    // checks after the loop see only emitters from that pass.
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "particles on" : "particles off");
        resetEntityWorld();
        started.clear();
        installParticles(running);
        // The upper-case tag still finds the property, which writes its own lower-case name when
        // saved.
        XmlDoc doc = parseXml("<TestArea><SPARKS emitter='Fountain' particle='Drop'/></TestArea>");
        auto area = TestArea::Create(rootOf(doc));
        ASSERT_TRUE(area);
        EXPECT_EQ(area->sparks.emitter != nullptr, running);
        EXPECT_EQ(savedText(area->sparks), "<E><sparks emitter=\"Fountain\" particle=\"Drop\"/></E>");
        EXPECT_EQ(area->sparks.inspectorRows()[1].valueText, "Drop");
        // Spark and SparkEmitter are the defaults, so setting both brings the saved element back
        // to empty. With emitters running, the last one started has to carry both new names.
        area->sparks.setInspectorParticle("Spark");
        area->sparks.setInspectorEmitter("SparkEmitter");
        EXPECT_EQ(savedText(area->sparks), "<E/>");
    }
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back()->emitterName, "SparkEmitter");
    EXPECT_EQ(started.back()->particleName, "Spark");
    // Stops before the last entry, which is the emitter still running. Writing i + 1 on the left
    // avoids the wrap-around that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < started.size(); ++i)
        EXPECT_TRUE(started[i]->ended) << "each restart ends the emitter it replaces";
}

TEST_F(AssetProperties, RemovingAnEmitterPropertyEndsItsEmitter) {
    installParticles(true);
    auto area = TestArea::Create(nullptr);
    // Creating the area is enough to start an emitter from the default names, with the area as its
    // owner.
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back()->owner, area.get());
    area->sparks.Remove();
    EXPECT_TRUE(started.back()->ended);
    EXPECT_EQ(area->sparks.emitter, nullptr);
}

} // namespace
