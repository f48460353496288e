// The level editor's work on entities: the kind list of the object tool, placing a new entity
// at the mouse, picking by a physics point query, moving, turning and resizing the selection,
// deleting it, and the vertices of terrain polygons.
#include "editor/level_editor.hpp"

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/rabbit.hpp"
#include "creatures/snail.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/chain.hpp"
#include "mechanisms/falling_platform.hpp"
#include "mechanisms/jumper.hpp"
#include "mechanisms/magnetic_field.hpp"
#include "mechanisms/moving_block.hpp"
#include "mechanisms/one_side_platform.hpp"
#include "mechanisms/portal.hpp"
#include "mechanisms/round_jumper.hpp"
#include "mechanisms/special_field.hpp"
#include "mechanisms/sticky_block.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/treadmill.hpp"
#include "mechanisms/trigger_button.hpp"
#include "mechanisms/wind.hpp"
#include "menus/dialog_box.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_codes.hpp"
#include "players/golf_ball_type.hpp"
#include "players/golf_hole.hpp"
#include "players/level_box.hpp"
#include "players/level_settings.hpp"
#include "players/player_type.hpp"
#include "players/portal_golf_ball.hpp"
#include "players/round_target.hpp"
#include "players/starting_point.hpp"
#include "props/audio_emitter.hpp"
#include "props/destructible_platform.hpp"
#include "props/fence.hpp"
#include "props/ground_edges.hpp"
#include "props/particles_emitter.hpp"
#include "props/point_of_view.hpp"
#include "props/simple_prop.hpp"
#include "props/spiky_ground.hpp"
#include "props/super_sprite.hpp"
#include "props/water.hpp"
#include "shell/draw/view_state.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/geometry.hpp"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Links the two units used below: level points count pixels with y down, entities count metres
// with y up. At 12 pixels to the metre, a half span of 96 pixels is 8 metres.
constexpr float kPixelsPerMetre = 12.0f;
// The ring of the rotation guide, screen pixels from the selection's centre at zoom 1.
constexpr float kGuideInner = 28.0f;
constexpr float kGuideOuter = 38.0f;
// A polygon vertex is picked within this many level pixels.
constexpr float kVertexPickRadius = 8.0f;
// Half the span between the two handles of the kinds placed by two points, level pixels.
constexpr float kHandleHalfSpan = 96.0f;
constexpr float kShortHandleHalfSpan = 64.0f;
// Larger than any distance in a level: the start of the nearest-segment search.
constexpr float kFarAway = 10000000.0f;

// What a creator gets: the click as a level point and, for the kinds placed by two points, the
// two handles (each snapped on its own).
struct Placement {
    b2Vec2 at;
    // left and right are filled in only when the row's half span is above zero. A creator that
    // reads them therefore needs a row with a span.
    b2Vec2 left;
    b2Vec2 right;
};

using Creator = std::shared_ptr<TB2Object> (*)(const Placement&);

// One kind of the object tool's list: the language key of its name, its kind number, how it is
// made and, for the kinds placed by two points, half the span between them.
struct PlaceableKind {
    const char* key;
    int kind;
    Creator create;
    // Zero marks a kind placed by one point. Rows that use betweenHandles must give a positive
    // span, because addSelectedObject decides by this number, not by the creator, whether to
    // compute the handles.
    float handleHalfSpan;
};

// Each use in the table becomes a plain function with the Creator signature, so entities with
// different Create parameters fit one table. The pointer passed on refers to the caller's
// Placement, which lives until the creator returns.
template <typename T> std::shared_ptr<TB2Object> atPoint(const Placement& p) {
    return T::Create(nullptr, &p.at);
}
// The types whose size argument stays Null: they take their default size.
template <typename T> std::shared_ptr<TB2Object> atPointDefaultSize(const Placement& p) {
    return T::Create(nullptr, &p.at, nullptr);
}
template <typename T> std::shared_ptr<TB2Object> betweenHandles(const Placement& p) {
    return T::Create(nullptr, &p.left, &p.right);
}
std::shared_ptr<TB2Object> player(const Placement& p) {
    return TPlayerType::createType(nullptr, TPlayerType::activePlayer() + 1, &p.at);
}
std::shared_ptr<TB2Object> golfBall(const Placement& p) {
    return TGolfBallType::createType(nullptr, &p.at);
}
std::shared_ptr<TB2Object> rabbit(const Placement& p) {
    return TRabbit::Create(nullptr, &p.at, 0);
}

// The list in the editor's own order: players and creatures, balls and emitters, props,
// mechanisms, blocks, level logic.
const PlaceableKind kKinds[] = {
    {"objPlayerType", OTYPE_PLAYER, &player, 0},
    {"objBunnyType", OTYPE_BUNNY, &atPoint<TBunny>, 0},
    {"objRabbitType", OTYPE_RABBIT, &rabbit, 0},
    {"objBirdType", OTYPE_BIRD, &atPoint<TBird>, 0},
    {"objSnailType", OTYPE_SNAIL, &atPoint<TSnail>, 0},
    {"objFishType", OTYPE_FISH, &atPoint<TFish>, 0},
    {"objGolfBallType", OTYPE_GOLF_BALL, &golfBall, 0},
    {"objParticlesEmitterType", OTYPE_PARTICLES_EMITTER, &atPoint<TParticlesEmitter>, 0},
    {"objAudioEmitterType", OTYPE_AUDIO_EMITTER, &atPoint<TAudioEmitter>, 0},
    {"objPointOfViewType", OTYPE_POINT_OF_VIEW, &atPointDefaultSize<TPointOfView>, 0},
    {"objSuperSpriteType", OTYPE_SUPER_SPRITE, &atPointDefaultSize<TSuperSprite>, 0},
    {"objGolfHoleType", OTYPE_GOLF_HOLE, &atPoint<TGolfHole>, 0},
    {"objRoundTargetType", OTYPE_ROUND_TARGET, &atPoint<TRoundTarget>, 0},
    {"objMagneticFieldType", OTYPE_MAGNETIC_FIELD, &atPoint<TMagneticField>, 0},
    {"objBallType", OTYPE_BALL, &atPoint<TBall>, 0},
    {"objSpikeBallType", OTYPE_SPIKE_BALL, &atPoint<TSpikeBall>, 0},
    {"objCubeType", OTYPE_CUBE, &atPoint<TCube>, 0},
    {"objTriggerButton", OTYPE_TRIGGER_BUTTON, &atPoint<TTriggerButton>, 0},
    {"objOneSidePlatformType", OTYPE_ONE_SIDE_PLATFORM, &atPointDefaultSize<TOneSidePlatform>, 0},
    {"objTeleporterType", OTYPE_TELEPORTER, &atPoint<TTeleporter>, 0},
    {"objAnvilType", OTYPE_ANVIL, &atPoint<TAnvil>, 0},
    {"objFallingPlatformType", OTYPE_FALLING_PLATFORM, &atPoint<TFallingPlatform>, 0},
    {"objJumperType", OTYPE_JUMPER, &atPoint<TJumper>, 0},
    {"objWindType", OTYPE_WIND, &atPoint<TWind>, 0},
    {"objChainType", OTYPE_CHAIN, &betweenHandles<TChain>, kHandleHalfSpan},
    {"objSpecialFieldType", OTYPE_SPECIAL_FIELD, &atPointDefaultSize<TSpecialField>, 0},
    {"objDominoType", OTYPE_DOMINO, &atPoint<TDomino>, 0},
    {"objRoundJumperType", OTYPE_ROUND_JUMPER, &atPoint<TRoundJumper>, 0},
    {"objTreadmillType", OTYPE_TREADMILL, &betweenHandles<TTreadMill>, kHandleHalfSpan},
    {"objWaterType", OTYPE_WATER, &atPointDefaultSize<TWater>, 0},
    {"objFenceType", OTYPE_FENCE, &betweenHandles<TFence>, kHandleHalfSpan},
    {"objDestructiblePlatformType", OTYPE_DESTRUCTIBLE_PLATFORM, &betweenHandles<TDestructiblePlatform>,
     kShortHandleHalfSpan},
    {"objSpikyGroundType", OTYPE_SPIKY_GROUND, &betweenHandles<TSpikyGround>, kHandleHalfSpan},
    {"objPushBlockType", OTYPE_PUSH_BLOCK, &atPointDefaultSize<TPushBlock>, 0},
    {"objKillBlockType", OTYPE_KILL_BLOCK, &atPointDefaultSize<TKillBlock>, 0},
    {"objStickyBlockType", OTYPE_STICKY_BLOCK, &atPointDefaultSize<TStickyBlock>, 0},
    {"objDialogBoxType", OTYPE_DIALOG_BOX, &atPoint<TDialogBox>, 0},
    {"objLevelBoxType", OTYPE_LEVEL_BOX, &atPoint<TLevelBox>, 0},
    {"objPortalType", OTYPE_PORTAL, &atPointDefaultSize<TPortal>, 0},
    {"objPortalGolfBallType", OTYPE_PORTAL_GOLF_BALL, &atPointDefaultSize<TPortalGolfBall>, 0},
    {"objLevelSettingsType", OTYPE_LEVEL_SETTINGS, &atPoint<TLevelSettings>, 0},
    {"objStartingPointType", OTYPE_STARTING_POINT, &atPoint<TStartingPoint>, 0},
};

// Finds the row for a list item's id, which is the kind number stored as unsigned because CEGUI
// ids are unsigned. An id outside the table gives null, and addSelectedObject then places nothing.
const PlaceableKind* kindOf(unsigned int id) {
    for (const PlaceableKind& kind : kKinds)
        if (static_cast<unsigned int>(kind.kind) == id) return &kind;
    return nullptr;
}

CEGUI::Listbox* kindList() {
    // The cast gives null for an absent window as well as for one of another type, so callers need
    // a single check.
    return dynamic_cast<CEGUI::Listbox*>(WindowRegistry::find("lstboxObjectType"));
}

int mouseXInt() {
    return static_cast<int>(TLevelEditor::mousePosition().x);
}
int mouseYInt() {
    return static_cast<int>(TLevelEditor::mousePosition().y);
}

// A zoomed-level point (pixels, y down) in metres (y up).
b2Vec2 zoomedLevelToWorld(float x, float y) {
    // The fraction of a pixel is dropped first, then pixels become metres and the zoom is taken
    // out. At zoom 2 the point (240, 120) gives 240 / 12 / 2 = 10 and -(120 / 12 / 2) = -5. Points
    // passed in must still contain the zoom and must already have the scroll added.
    const ViewState& view = ViewState::current();
    return b2Vec2(std::trunc(x) / kPixelsPerMetre / view.zoomScaleX,
                  -(std::trunc(y) / kPixelsPerMetre / view.zoomScaleY));
}

// The entity's centre on the screen, virtual pixels.
b2Vec2 centreOnScreen(const TB2Object& entity) {
    // Goes the opposite way to zoomedLevelToWorld and also takes off the scroll. An entity at (10,
    // -5) metres, with zoom 2 and scroll (40, 20), lands at 10 * 12 * 2 - 40 = 200 and -5 * -12 *
    // 2 - 20 = 100.
    const ViewState& view = ViewState::current();
    return b2Vec2(entity.center.x * kPixelsPerMetre * view.zoomScaleX - static_cast<float>(view.scrollX),
                  entity.center.y * -kPixelsPerMetre * view.zoomScaleY - static_cast<float>(view.scrollY));
}

// A screen point as a level point snapped as the grid box says, held inside the level.
b2Vec2 levelPointInside(int x, int y) {
    // Snapping comes before clamping, so a point near the border may end off the grid but not
    // outside the level. The final 0 asks for level pixels without zoom, which is the unit
    // lockPositionInScalledBoundaries clamps in.
    b2Vec2 p = mouseToWorldSnapped(x, y, TLevelEditor::gridSnap(), 0);
    TLevelEditor::lockPositionInScalledBoundaries(p);
    return p;
}

// The first vertex within reach of a screen point, in entity-list order.
struct VertexHit {
    TGroundEdges* polygon = nullptr;
    std::size_t index = 0;
};

VertexHit nearestVertex(int x, int y) {
    const ViewState& view = ViewState::current();
    // The mouse is taken back to level pixels without snapping, so the grid does not shift what is
    // picked. With scroll 100, mouse 60 and zoom 2 the result is 80. The reach is in level pixels
    // too, so at zoom 2 it covers 16 pixels on the screen.
    const b2Vec2 q((static_cast<float>(view.scrollX) + static_cast<float>(x)) / view.zoomScaleX,
                   (static_cast<float>(view.scrollY) + static_cast<float>(y)) / view.zoomScaleY);
    for (TB2Object* entity : TB2Object::objects()) {
        if (entity->OType != OTYPE_GROUND_EDGES) continue;
        auto* polygon = dynamic_cast<TGroundEdges*>(entity);
        if (!polygon) continue;
        for (std::size_t i = 0; i < polygon->edgesList.size(); ++i) {
            const TriPoint& vertex = polygon->edgesList[i];
            // Empty entries are passed over before the vertex is read. The search stops at the
            // first hit even if a later vertex lies closer, and the index holds only until
            // edgesList changes.
            if (vertex && isWithinDistance(*vertex, q, kVertexPickRadius)) return {polygon, i};
        }
    }
    return {};
}

} // namespace

// Each item carries its kind number as id; addSelectedObject and doTypeList both rely on that,
// while the text is only the translated label. The list is emptied first, so a second call
// replaces the rows instead of doubling them.
void TLevelEditor::renewObjectTypeList() {
    CEGUI::Listbox* list = kindList();
    if (!list) return;
    list->resetList();
    for (const PlaceableKind& kind : kKinds)
        list->addItem(
            createListItem(GetLocaleText(kind.key, ""), static_cast<unsigned int>(kind.kind), nullptr, 1, 0));
}

// Selects the row that matches the entity's kind. For a kind that is not in the list, such as a
// terrain polygon, the selection stays as it was.
void TLevelEditor::doTypeList(TB2Object* entity) {
    CEGUI::Listbox* list = kindList();
    if (!list || !entity) return;
    for (std::size_t i = 0; i < list->getItemCount(); ++i) {
        CEGUI::ListboxItem* item = list->getListboxItemFromIndex(i);
        if (static_cast<int>(item->getID()) != entity->OType) continue;
        // Showing the kind of an entity is no choice of a tool: the list's handler stays out.
        const bool muted = list->isMuted();
        // The earlier muted state is put back afterwards instead of plain false, so a caller that
        // had already muted the list keeps it muted.
        list->setMutedState(true);
        list->setItemSelectState(item, true);
        list->ensureItemIsVisible(item);
        list->setMutedState(muted);
        return;
    }
}

// Creates an entity of the kind selected in the list at the current mouse position and returns it
// without ownership. Null means that no known kind is selected. The new entity is not made the
// selection here.
TB2Object* TLevelEditor::addSelectedObject() {
    CEGUI::Listbox* list = kindList();
    const CEGUI::ListboxItem* item = list ? list->getFirstSelectedItem() : nullptr;
    if (!item) return nullptr;
    const PlaceableKind* kind = kindOf(item->getID());
    if (!kind) return nullptr;
    const int x = mouseXInt(), y = mouseYInt();
    const int snap = gridSnap();
    Placement placement;
    placement.at = mouseToWorldSnapped(x, y, snap, 0);
    if (kind->handleHalfSpan > 0.0f) {
        // The span is in level pixels but the mouse is in screen pixels, so it is scaled first: 96
        // at zoom 0.5 moves each handle 48 screen pixels. Both handles share the mouse's y. As
        // they are snapped separately, their final distance can differ from twice the span.
        const float span = kind->handleHalfSpan * ViewState::current().zoomScaleX;
        placement.left = mouseToWorldSnapped(static_cast<int>(static_cast<float>(x) - span), y, snap, 0);
        placement.right = mouseToWorldSnapped(static_cast<int>(static_cast<float>(x) + span), y, snap, 0);
    }
    return kind->create(placement).get();
}

TB2Object* TLevelEditor::selectScreenObject(int x, int y) {
    const ViewState& view = ViewState::current();
    // Adding the scroll turns the screen point into a zoomed level point, and zoomedLevelToWorld
    // then removes the zoom and flips y. Mouse x 200 with scroll 40 and zoom 2 becomes 240 / 12 /
    // 2 = 10 metres, the reverse of centreOnScreen.
    return selectWorldObject(
        zoomedLevelToWorld(static_cast<float>(view.scrollX + x), static_cast<float>(view.scrollY + y)));
}

TB2Object* TLevelEditor::selectWorldObject(const b2Vec2& point) {
    return TLevel::selectWorldObject(point, 0);
}

// Clears everything in the editor that refers to the selected entity along with the entity itself.
// Without a selection nothing happens, and the inspector keeps its rows.
void TLevelEditor::deleteCurrentObjectSelection() {
    TB2Object* current = selection();
    if (!current) return;
    if (auto* inspector =
            dynamic_cast<CEGUI::MultiColumnList*>(WindowRegistry::find("mcListPropertyInspector")))
        inspector->resetList();
    // The entity is removed through the pointer fetched above, and the selection is dropped
    // straight after, so later calls to selection() do not get a removed entity.
    current->Remove();
    setSelection(nullptr);
    for (const char* name : {"cmboxInspectorProperty", "editboxInspectorProperty"})
        if (CEGUI::Window* window = WindowRegistry::find(name)) window->setText("");
}

void TLevelEditor::moveObject(TB2Object* entity, int x, int y) {
    if (!entity) return;
    // The final 1 asks for zoomed pixels, and the next two calls expect that unit:
    // lockPositionInBoundaries clamps to the level size times the zoom, and zoomedLevelToWorld
    // divides by the zoom. In a level 1200 pixels wide at zoom 2, x stops at 2400, which becomes
    // 100 metres. Changing the mode of one step means changing all three.
    b2Vec2 p = mouseToWorldSnapped(x, y, gridSnap(), 1);
    lockPositionInBoundaries(p);
    entity->moveObject(zoomedLevelToWorld(p.x, p.y));
}

void TLevelEditor::rotateObject(TB2Object* entity, int x, int y) {
    if (!entity) return;
    const b2Vec2 centre = centreOnScreen(*entity);
    // The centre is snapped in the same way as the mouse, so the direction runs between two grid
    // points when the grid is on. Both may fall on the same point when the mouse is near the
    // centre, which makes d zero.
    const b2Vec2 a =
        mouseToWorldSnapped(static_cast<int>(centre.x), static_cast<int>(centre.y), gridSnap(), 1);
    const b2Vec2 b = mouseToWorldSnapped(x, y, gridSnap(), 1);
    const b2Vec2 d = b - a;
    // Dividing both axes by the same factor leaves the direction unchanged. The angle is worked
    // out afresh from the two points on each call, so repeated calls during a drag do not add up.
    entity->rotate(-vectorAngle(b2Vec2(d.x / kPixelsPerMetre, d.y / kPixelsPerMetre)) - 90.0f);
}

void TLevelEditor::resizeObject(TB2Object* entity, int x, int y) {
    // Resizing measures the drag from the point where the button went down, so without a stored
    // press nothing is changed.
    const b2Vec2* press = pressPosition();
    if (!entity || !press) return;
    const b2Vec2 a =
        mouseToWorldSnapped(static_cast<int>(press->x), static_cast<int>(press->y), gridSnap(), 1);
    const b2Vec2 b = mouseToWorldSnapped(x, y, gridSnap(), 1);
    // Passes on the drag as a difference, not a final size, with y still pointing down. If the
    // snapped x goes from 100 to 160, the entity receives 60 / 12 = 5. Until the press position
    // changes, each call reports the whole drag so far.
    entity->Resize(b2Vec2((b.x - a.x) / kPixelsPerMetre, (b.y - a.y) / kPixelsPerMetre));
}

int TLevelEditor::isMouseOverRotationGuide() {
    const TB2Object* current = selection();
    if (!current) return 0;
    const b2Vec2 centre = centreOnScreen(*current);
    const b2Vec2 mouse = mousePosition();
    // Both points are screen pixels and the mouse is not snapped, so the test follows the ring as
    // it is seen. The limits grow with the zoom: at zoom 2 the mouse must be more than 56 and less
    // than 76 pixels from the centre.
    const float distance = std::hypot(mouse.x - centre.x, mouse.y - centre.y);
    const float zoom = ViewState::current().zoomScaleX;
    return distance > kGuideInner * zoom && distance < kGuideOuter * zoom ? 1 : 0;
}

// For points made with snapping mode 1, which still contain the zoom: a level 1000 pixels wide at
// zoom 0.5 allows x from 0 to 500. std::clamp needs its upper limit to be no lower than 0, so size
// and zoom must not be negative.
void TLevelEditor::lockPositionInBoundaries(b2Vec2& point) {
    const b2Vec2 size = mainLayerSize();
    const ViewState& view = ViewState::current();
    point.x = std::clamp(point.x, 0.0f, size.x * view.zoomScaleX);
    point.y = std::clamp(point.y, 0.0f, size.y * view.zoomScaleY);
}

// For points made with snapping mode 0. The limits are the plain level size, whatever the zoom is.
void TLevelEditor::lockPositionInScalledBoundaries(b2Vec2& point) {
    const b2Vec2 size = mainLayerSize();
    point.x = std::clamp(point.x, 0.0f, size.x);
    point.y = std::clamp(point.y, 0.0f, size.y);
}

void TLevelEditor::addGroundEdge(int x, int y) {
    const b2Vec2 p = levelPointInside(x, y);
    auto* polygon = dynamic_cast<TGroundEdges*>(selection());
    // When the selection is no polygon, or one without vertices, the call ends here and
    // endMouseEditing is not reached.
    if (!polygon || polygon->edgesList.empty()) return;
    std::vector<TriPoint>& vertices = polygon->edgesList;
    auto vertex = std::make_shared<b2Vec2>(p);
    if (platform::keyDown(platform::key::Control)) {
        // After the first vertex of the nearest segment; the closing segment (last to first)
        // is not one of them.
        std::size_t after = 0;
        float best = kFarAway;
        // With four vertices this tests 0-1, 1-2 and 2-3. If 1-2 is nearest, after is 1 and the
        // new vertex goes in at index 2, between its ends. On equal distances the earlier segment
        // wins. A single vertex gives no segment, so after stays 0 and the vertex is appended.
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            const float distance = pointSegmentDistance(p, *vertices[i], *vertices[i + 1]);
            if (distance < best) {
                best = distance;
                after = i;
            }
        }
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(after + 1), vertex);
    } else {
        // Without Control the vertex becomes the new last one, so it splits the closing segment
        // between the old last vertex and the first.
        vertices.push_back(vertex);
    }
    endMouseEditing(1);
}

// Starts a polygon from one point and selects it, because addGroundEdge extends whichever polygon
// is selected.
void TLevelEditor::createGroundEdges(int x, int y) {
    const b2Vec2 p = levelPointInside(x, y);
    setSelection(TGroundEdges::Create(nullptr, &p).get());
}

TB2Object* TLevelEditor::searchNearestGroundEdges(int x, int y) {
    const VertexHit hit = nearestVertex(x, y);
    if (!hit.polygon) return nullptr;
    // Keeps a shared pointer to the vertex, not its index, so the choice survives inserting or
    // erasing other vertices. When nothing is in reach, the earlier choice stays.
    hit.polygon->selectedEdge = hit.polygon->edgesList[hit.index];
    return hit.polygon;
}

// Returns the polygon while it still has vertices. Null means either that nothing was in reach or
// that the whole polygon was removed, so a caller must not go on using an older pointer to it.
TB2Object* TLevelEditor::DeleteNearestGroundEdges(int x, int y) {
    const VertexHit hit = nearestVertex(x, y);
    if (!hit.polygon) return nullptr;
    if (hit.polygon->edgesList.size() > 1) {
        // This has to come before the erase, since afterwards the index means the next vertex.
        // Left alone, selectedEdge would keep the erased vertex alive outside the polygon.
        if (hit.polygon->selectedEdge == hit.polygon->edgesList[hit.index]) hit.polygon->selectedEdge.reset();
        hit.polygon->edgesList.erase(hit.polygon->edgesList.begin() + static_cast<std::ptrdiff_t>(hit.index));
        return hit.polygon;
    }
    // The last vertex takes its polygon with it.
    hit.polygon->Remove();
    return nullptr;
}
