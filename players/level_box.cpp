/*
 * Puts a box in the level that leads to another level, either through a sub-menu or directly. Init
 * reads the unlock state, picks the skins and builds the body as a solid block or a floating
 * sensor. Player contacts go through openOnce, which uses isTriggering as a latch, to popupSubMenu
 * and from there to the menu hooks; trigger skips the sub-menu. isTouchedByPlayers lasts for one
 * step: contacts set it and Update clears it. When players return from a level, movePlayer can
 * place them beside the box that names it.
 */
#include "players/level_box.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/save_game_file.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/menu_hooks.hpp"
#include "players/player_type.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace {

std::string levelJustLeft() {
    const TLevel* level = TLevel::ExistingInstance();
    return level ? level->previousLevelName : std::string();
}

bool loadPending() {
    // A hook that has not been set counts as no load running, so boxes also work without a menu
    // attached.
    const auto& pending = playerMenuHooks().loadPending;
    return pending && pending();
}

bool subMenuVisible() {
    const auto& visible = playerMenuHooks().subMenuVisible;
    return visible && visible();
}

// Pixel size of a skin's frame (0 without an image).
b2Vec2 skinSize(T_Skin& skin) {
    const std::shared_ptr<TSkin> image = skin.Get();
    if (!image) return b2Vec2(0.0f, 0.0f);
    return b2Vec2(static_cast<float>(image->width), static_cast<float>(image->Height));
}

} // namespace

TLevelBox::TLevelBox()
    : levelNumberSkin(this, "Level Number 01", "levelNumberSkin", localisedText("levelNumberSkin")),
      levelBoxOnSkin(this, "Level Box On", "levelBoxOnSkin", localisedText("levelBoxOnSkin")),
      levelBoxOffSkin(this, "Level Box Off", "levelBoxOffSkin", localisedText("levelBoxOffSkin")),
      levelCadenaSkin(this, "Level Cadena", "levelCadenaSkin", localisedText("levelCadenaSkin")),
      levelName(this, "", "levelName", "[MAP] " + localisedText("levelName")),
      waveHeight(this, 5.0f, 0.0f, 256.0f, "waveHeight", localisedText("waveHeight")),
      waveDuration(this, 750.0f, 0.0f, 10000.0f, "waveDuration", localisedText("waveDuration")),
      loadDefaultLevelParameters(this, 0, 0, 1, "loadDefaultLevelParameters",
                                 localisedText("loadDefaultLevelParameters")),
      startingPoint(this, 0, 0, 1, "startingPoint", localisedText("startingPoint")),
      openOnTouch(this, 0, 0, 1, "openOnTouch", localisedText("openOnTouch")),
      openSubMenuAudio(this, "Tap", 0.85f, SOUND_INTERFACE, 1.0f, 1.0f, "openSubMenuAudio",
                       localisedText("openSubMenuAudio")),
      levelValidationAudio(this, "Validation", 0.75f, SOUND_INTERFACE, 1.0f, 1.0f, "Validation",
                           localisedText("Validation")),
      levelInvalidationAudio(this, "Invalidation", 0.75f, SOUND_INTERFACE, 1.0f, 1.0f, "Invalidation",
                             localisedText("Invalidation")),
      wavyTween(TTween::New()) {
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    // Zero density makes a new box a sensor that players pass through; Init treats other values as
    // solid.
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.75f, 0.0f, 0.0f);
    buoyancyForce.Init(12.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
    shift.Init(b2Vec2(32.0f, 32.0f), {}, {}, localisedText("shiftX"), localisedText("shiftY"));
}

TLevelBox::~TLevelBox() {
    // The tween is made once in the constructor and started again by each Init, so it is given up
    // only here.
    if (wavyTween) wavyTween->Remove();
}

std::shared_ptr<TLevelBox> TLevelBox::Create(xmlNode* element, const b2Vec2* position) {
    // One source must be given, because the lambda reads position when it runs. Only listed boxes
    // are reached by updateAllLevelBoxStatus and searchAllLevelBox.
    if (!element && !position) return nullptr;
    auto box = createEntity<TLevelBox>(element, [position](TLevelBox& b) { b.Pos.Set(*position); });
    if (box) levelBoxList().append(box);
    return box;
}

EntityList<TLevelBox>& TLevelBox::levelBoxList() {
    static EntityList<TLevelBox> list;
    return list;
}

int TLevelBox::Init() {
    if (body) {
        // Init can run again on a live box. The old body is queued rather than destroyed here,
        // because Box2D does not allow bodies to be destroyed during a step.
        if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    shape = nullptr;
    nodeName = "LevelBox";
    OType = OTYPE_LEVEL_BOX;
    oldScaling = scaling.Get();
    const int speed = animationSpeed.Get();
    levelNumberSkin.setAnimationTween(speed, 0, -1, TWEEN_LOOP, 0, 0, 1, 0);

    // The unlock state must be known before the size is taken, as the on and off images may
    // differ.
    levelUnlock = SaveGameFile::isLevelUnlock(levelName.Get());
    isTriggering = 0;
    isTouchedByPlayers = 0;

    b2Vec2 size;
    if (levelUnlock != 0) {
        levelBoxOnSkin.setAnimationTween(speed, 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
        size = skinSize(levelBoxOnSkin);
    } else {
        levelCadenaSkin.setAnimationTween(speed, 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
        levelBoxOffSkin.setAnimationTween(speed, 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
        size = skinSize(levelBoxOffSkin);
    }
    const b2Vec2 s = shift.Get();
    // The shift trims the image's margin from the body. A 128-pixel image with a shift of 32 at
    // scale 1 gives a half size of (128 - 32) / 2 = 48.
    b2Vec2 half((size.x - s.x) * scaling.Get() / 2.0f, (size.y - s.y) * scaling.Get() / 2.0f);

    // Resets the tween to a stopped 0 to 0 range, so a solid box, or one with wave height 0, does
    // not keep a wave from an earlier Init.
    wavyTween->Initialize(platform::ObjectRef(this), {}, 0.0f, 0.0f, 0.0, TWEEN_PINGPONG, 0, 0, 0, 0.0);
    wavyTween->Stop();
    const bool solid = density.Get() != 0.0f;
    std::uint16_t mask = 0xFFFF;
    if (!solid) {
        // A sensor box is larger than its image, so players are noticed before they reach it: in
        // the 128-pixel example, 48 + 32 = 80 against an image half size of 64. The shift added
        // here is not scaled.
        half += s;
        // Of the low eight category bits, only 0x01 and 0x20 are accepted by a sensor box.
        mask = 0xFF21;
        const float height = waveHeight.Get();
        if (height > 0.0f)
            wavyTween->Initialize(platform::ObjectRef(this), {}, -height, height, waveDuration.Get(),
                                  TWEEN_PINGPONG, 2, 0, 1, 0.0);
    }
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, 0, density.Get(),
                   friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(), 0x08, 0,
                   mask);
    if (shape) shape->SetSensor(!solid);
    // The definition is kept in step with the fixture, so a fixture made from it again is of the
    // same kind.
    shapeDef.fixture.isSensor = !solid;
    initSpacialCoordinates();
    // Runs last because it needs the new body's angle, and not in the editor, where players should
    // stay where they are put.
    if (!entityContext().levelEditorActive) movePlayer();
    return 1;
}

void TLevelBox::Remove() {
    TTween::removeTarget(this);
    if (wavyTween) wavyTween->Stop();
    levelUnlock = 0;
    removeFromLevel();
    shape = nullptr;
    levelBoxList().remove(this);
    levelBoxList().releaseRemoved();
}

void TLevelBox::Update() {
    storeSpacialCoordinates();
    // Converts the wave from pixels to metres and flips its sign: 6 pixels at zoom 1 give 6 / -12
    // = -0.5. The zoom must not be 0.
    const float w = (wavyTween ? wavyTween->getCurrentValue() : 0.0f) / (-12.0f * entityContext().zoomScaleY);
    // An unlocked box bobs up and down and a locked one sways sideways. Only the centre is
    // shifted, after the coordinates are stored; the body itself does not move with the wave.
    if (levelUnlock != 0)
        center.y += w;
    else
        center.x += w;
    // A sleeping body gets no force, since the force would wake it and it could never settle.
    if (body && body->GetType() != b2_staticBody && body->IsAwake())
        if (const TLayer* layer = entityContext().mainLayer)
            body->ApplyForce(b2Vec2(layer->GravityX * body->GetMass(), layer->GravityY * body->GetMass()),
                             body->GetWorldCenter(), true);
    // Cleared at the end of each step, so that a set flag means a contact since the last Update.
    isTouchedByPlayers = 0;
}

void TLevelBox::openOnce() {
    // While a fade towards a level runs, another opening would start that fade again.
    if (loadPending()) return;
    // The first call latches and opens. Later calls, for example while the button is held, do
    // nothing until both sounds have ended; then one call releases the latch and the next may open
    // again.
    if (isTriggering == 0) {
        isTriggering = 1;
        popupSubMenu();
    } else if (levelInvalidationAudio.isPlaying() == 0 && openSubMenuAudio.isPlaying() == 0) {
        isTriggering = 0;
    }
}

int TLevelBox::ProcessContactPoint(const ContactPoint& point) {
    // A player's own sensor shapes do not count, only the solid ones.
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* player = dynamic_cast<TPlayerType*>(BodyOwner::entityOf(point.shape2));
    if (!player) return 0;
    switch (point.State) {
    case e_contactAdded:
        isTouchedByPlayers = 1;
        if (openOnTouch.Get() == 1) openOnce();
        break;
    case e_contactPersisted: {
        isTouchedByPlayers = 1;
        const int n = player->getNumber();
        // Player numbers start at 1 and table rows at 0, so player 1 reads row 0. The range test
        // must come first, as it guards the index.
        if (n >= 1 && n <= kInputPlayers && inputBtn0[static_cast<std::size_t>(n - 1)][kHeldColumn] != 0)
            openOnce();
        break;
    }
    case e_contactRemoved:
        // One player leaving must not close the menu while another still touches the box, hence
        // the flag test. Boxes opened by button keep their menu when the player walks off.
        if (openOnTouch.Get() == 1 && isTouchedByPlayers == 0 && isTriggering == 1) {
            isTriggering = 0;
            if (subMenuVisible())
                if (const auto& close = playerMenuHooks().closeSubMenu) close();
        }
        break;
    default:
        break;
    }
    return 0;
}

int TLevelBox::trigger() {
    // Loads straight away without a sub-menu. The latch makes repeated triggers harmless until
    // unTrigger or another reset clears it.
    if (isTriggering == 0 && !loadPending()) {
        isTriggering = 1;
        loadDefinedLevel();
    }
    return 0;
}

int TLevelBox::unTrigger() {
    isTriggering = 0;
    return 0;
}

int TLevelBox::loadDefinedLevel() {
    if (loadPending()) return 0;
    // Asks the save game again instead of using levelUnlock, which may date from the last Init.
    // The result is 1 for an unlocked level even when no load hook is set.
    if (SaveGameFile::isLevelUnlock(levelName.Get()) != 0) {
        levelValidationAudio.PlayAudioGUI(0);
        if (const auto& load = playerMenuHooks().loadParametricLevel)
            load(levelName.Get(), loadDefaultLevelParameters.Get());
        return 1;
    }
    levelInvalidationAudio.PlayAudioGUI(0);
    return 0;
}

void TLevelBox::popupSubMenu() {
    // With default parameters there is nothing to choose, so the level loads at once.
    if (loadDefaultLevelParameters.Get() == 1) {
        loadDefinedLevel();
        return;
    }
    if (subMenuVisible() || entityContext().levelEditorActive) return;
    if (levelName.Get().empty()) {
        levelInvalidationAudio.PlayAudioGUI(0);
        return;
    }
    openSubMenuAudio.PlayAudioGUI(0);
    if (const auto& open = playerMenuHooks().openLevelSubMenu) open(levelName.Get());
    // Moves this box ahead of the others for later walks through the list, such as the search in
    // searchAllLevelBox.
    levelBoxList().moveToFront(this);
}

void TLevelBox::movePlayer() {
    // Players move only when this box is a starting point and names the level just left. The body
    // is needed for its angle, which they take over.
    if (startingPoint.Get() != 1 || levelName.Get() != levelJustLeft() || !body) return;
    const float turn = -body->GetAngle() * 180.0f / b2_pi;
    for (TPlayerType* player : TPlayerType::playerList().items()) {
        if (!player->GetBody()) continue;
        player->moveObject(besidePosition(player->getNumber()));
        player->rotate(turn);
    }
}

b2Vec2 TLevelBox::besidePosition(int number) const {
    const b2Vec2 p = Pos.Get();
    // Players 1 to 4 stand at -48, -16, 16 and 48 pixels from the box, 8 pixels above its
    // position. With Pos at (320, 200), player 1 gets (272 / 12, -192 / 12) = (22.67, -16) metres.
    return b2Vec2((p.x - 80.0f + static_cast<float>(number) * 32.0f) / 12.0f, -(p.y - 8.0f) / 12.0f);
}

void TLevelBox::updateAllLevelBoxStatus() {
    for (TLevelBox* box : levelBoxList().items()) {
        // Boxes are only ever unlocked here, never locked again. The body is not rebuilt, so it
        // keeps its size until the next Init.
        if (SaveGameFile::isLevelUnlock(box->levelName.Get()) == 0) continue;
        box->levelUnlock = 1;
        box->levelBoxOnSkin.setAnimationTween(box->animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    }
}

TLevelBox* TLevelBox::searchAllLevelBox() {
    const std::string left = levelJustLeft();
    return levelBoxList().find(
        [&](const TLevelBox& box) { return box.levelName.Get() == left && box.startingPoint.Get() != 0; });
}

void TLevelBox::cullingBatch() {
    // The shape test must come before the culling call, which is handed the shape. Fully
    // transparent boxes are skipped outside the editor.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive) || !shape) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1) != 0) addToDrawList(DrawPass::Before);
}

void TLevelBox::drawBefore() {
    draw();
}

void TLevelBox::draw() {
    float angleDeg = 0.0f, x = 0.0f, y = 0.0f;
    interpolateSpacialCoordinates(angleDeg, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const float s = scaling.Get();
    platform::setTransform(angleDeg, entityContext().zoomScaleX * s, entityContext().zoomScaleY * s);
    const auto drawSkin = [x, y](T_Skin& skin) {
        if (const std::shared_ptr<TSkin> image = skin.Get(); image && image->image)
            platform::drawImage(*image->image, x, y, skin.getCurrentFrame());
    };
    // Later images cover earlier ones, so the number is drawn last and stays visible in both
    // states.
    if (levelUnlock != 0) {
        drawSkin(levelBoxOnSkin);
    } else {
        drawSkin(levelBoxOffSkin);
        drawSkin(levelCadenaSkin);
    }
    drawSkin(levelNumberSkin);
}

void TLevelBox::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    levelName.Add(7, 0);
    startingPoint.Add(7, 0);
    // Pointers to the common base type let number, skin and audio properties share the same kind
    // of loop.
    for (const TOI* p : std::initializer_list<const TOI*>{&loadDefaultLevelParameters, &openOnTouch,
                                                          &waveHeight, &waveDuration})
        p->Add(8, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&levelNumberSkin, &levelBoxOnSkin, &levelBoxOffSkin,
                                                          &levelCadenaSkin, &opacity, &animationSpeed})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    shift.Add(7, 1, 0);
    for (const TOI* p :
         std::initializer_list<const TOI*>{&openSubMenuAudio, &levelValidationAudio, &levelInvalidationAudio})
        p->Add(5, 0);
}
