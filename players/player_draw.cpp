// The golfer's drawing, aim gauge, saving and inspector rows.
#include "players/player.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_tools.hpp"
#include "shell/physics/cs.hpp"

#include <box2d/b2_body.h>

#include <cmath>

namespace {

bool editorActive() {
    return entityContext().levelEditorActive;
}

// Draws `width` pixels of the 64 x 32 gauge image from its left, the handle at (64, 16).
void drawGaugeImage(T_Skin& skin, float x, float y, float width) {
    const std::shared_ptr<TSkin> image = skin.Get();
    if (!image || !image->image || width <= 0.0f) return;
    platform::drawSubImageRect(*image->image, x, y, width, 32.0f, 0.0f, 0.0f, width, 32.0f, 64.0f, 16.0f,
                               skin.getCurrentFrame());
}

} // namespace

// Decides whether the player is worth queuing and refreshes the values that later steps read:
// center and bodyAngle come from the Box2D body, scaledNameX and scaledNameY feed drawName. On a
// false return these keep their previous values.
bool TPlayer::prepareCulling() {
    if (!body) return false;
    // An invisible player is skipped in play but kept in the editor. The negated comparison also
    // treats a NaN opacity as invisible.
    if (!(opacity.Get() > 0.0f) && !editorActive()) return false;
    center = body->GetPosition();
    // Box2D measures radians counter-clockwise, drawing uses degrees the other way: a body angle
    // of pi / 2 becomes -90.
    bodyAngle = -body->GetAngle() * 180.0f / b2_pi;
    const std::shared_ptr<TSkin> skin = bodySkin().Get();
    const float frameH = skin ? static_cast<float>(skin->Height) : 0.0f;
    // Half the frame plus half the name, scaled: a 64-pixel frame with a 16-pixel name at scale 1
    // puts the name 40 pixels above the centre. Without a skin only the name height counts.
    scaledNameY = (frameH + nameHeight) * scaling.Get() / 2.0f;
    scaledNameX = nameWidth;
    return true;
}

// prepareCulling has to come first, because the polygon test uses the center it stores. A player
// without a sensor shape is not queued.
void TPlayer::cullingBatch() {
    if (!prepareCulling()) return;
    if (sensorShape && TCS::frustrumCullingPolygon(center, sensorShape, 0) != 0)
        addToDrawList(DrawPass::Normal);
}

void TPlayer::setDrawState() {
    float a = ghosting != 0 ? 0.7f : 1.0f;
    int blend = 3;
    if (isInvulnerable()) {
        const float remaining = invulnerabilityTime - static_cast<float>(platform::millisecs());
        // Blinks in steps of 100 ms while invulnerable: with 250 ms left, 2.5 mod 2 truncates to 0
        // and the player is faint; with 150 ms left it truncates to 1 and the normal look returns.
        if (static_cast<int>(std::fmod(remaining / 100.0f, 2.0f)) == 0) {
            blend = 4;
            a = 0.3f;
        }
    }
    // The state's alpha multiplies the property, so an opacity of 0.5 drops to 0.15 in the faint
    // phase. The property itself is not changed.
    setOpacity(opacity.Get() * a, blend, 1);
}

void TPlayer::draw() {
    setDrawState();
    T_Skin& skin = *activeCharacterSkin;
    if (editorActive()) skin.currentFrame = 0;
    // Direction is a factor of the horizontal scale below, so 0 would squash the sprite to
    // nothing; -1 mirrors it.
    if (direction == 0) direction = 1;
    float drawAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(drawAngle, x, y);
    const float s = scaling.Get();
    platform::setTransform(drawAngle, s * static_cast<float>(direction), s);
    if (const std::shared_ptr<TSkin> image = skin.Get(); image && image->image)
        platform::drawImage(*image->image, x, y, skin.getCurrentFrame());

    if (!editorActive()) {
        const std::size_t i = static_cast<std::size_t>(index());
        // The gauge turns with the aim and, unlike the sprite, is not mirrored by direction, since
        // arcAngle already covers both sides.
        platform::setTransform(static_cast<float>(arcAngle), s, s);
        const bool ng = menuLevelParameters().noGravity != 0;
        if (controlType[i] == 5) {
            // The negative width asks drawGauge to work out the fill from the power tween.
            if (mousePrimaryDown != 0) drawGauge(x, y + 10.0f, -1.0f);
        } else {
            // The keys tested follow arcControl: without gravity the arrows aim only while
            // inputBtn1 is held, so that button shows the cursor instead of up and down.
            const bool keys = ng ? (held(inputBtn1) || held(inputBtn0))
                                 : (held(inputUp) || held(inputDown) || held(inputBtn0));
            if (keys || analogAim[i] != kNoAnalogAim) drawCursor(x, y, 10.0f);
        }
    }

    drawName(x, y);
}

void TPlayer::drawName(float x, float y) {
    if (name.Get().empty()) return;
    const TColor& c = activeColor->Get();
    TColor::applyBARGB(c.blend, c.alpha, c.red, c.green, c.blue);
    const float s = scaling.Get();
    // Resets the rotation left by the gauge, so the name stays level whatever the aim or body
    // angle.
    platform::setTransform(0.0f, s, s);
    if (drawPlayerName != 0) platform::drawText(name.Get(), x - scaledNameX, y - scaledNameY);
}

// Draws the full image and lays the left part of the empty image over it. A negative emptyWidth
// means the width is computed from the charge; zero or more is used as given, so 0 shows a full
// gauge.
void TPlayer::drawGauge(float x, float y, float emptyWidth) {
    // No power, no gauge: the fill would not be a number.
    if (!(maxPower.Get() > 0.0f)) return;
    float width = emptyWidth;
    if (width < 0.0f) {
        if (menuLevelParameters().autoShoot != 0) {
            // Automatic shots use full power in shotPower, so no empty part is shown.
            width = 0.0f;
        } else {
            // The tween starts at maxPower and falls, so the empty part shrinks as power builds.
            // With maxPower 100, a value of 100 gives level 60, 50 gives 40 and 0 gives 20.
            const int level =
                static_cast<int>(std::floor(powerTween->getCurrentValue() / maxPower.Get() * 40.0f + 20.0f));
            // Integer division rounds down to steps of 8 pixels: level 60 becomes 56, 40 stays 40
            // and 20 becomes 16.
            width = static_cast<float>(8 * (level / 8));
        }
    }
    drawGaugeImage(*activeAimCursorFullSkin, x, y, 64.0f);
    drawGaugeImage(*activeAimCursorEmptySkin, x, y, width);
}

void TPlayer::drawCursor(float x, float y, float offset) {
    // Only a charge that the player controls moves the gauge; otherwise the cursor appears full
    // and just shows the direction.
    const bool charging = held(inputBtn0) && menuLevelParameters().autoShoot == 0;
    if (charging)
        drawGauge(x, y + offset, -1.0f);
    else
        drawGauge(x, y + offset, 0.0f);
}

void TPlayer::saveToXML(xmlNode* parent) {
    xmlNode* element = addXmlChild(parent, nodeName);
    xmlSetProp(element, BAD_CAST "number", BAD_CAST std::to_string(getNumber()).c_str());
    // The number is the attribute; the neutral wrappers only stand in for the team ones.
    const TOI* skipped[] = {&number,        &aimCursorEmptySkin, &aimCursorFullSkin,
                            &characterSkin, &rollingStonesSkin,  &color};
    for (TOI* property : properties()) {
        bool skip = false;
        // Properties are matched by address, not by name, so a property added to the class is
        // saved unless it is listed above.
        for (const TOI* s : skipped)
            skip = skip || s == property;
        if (!skip) property->saveToXML(element);
    }
}

std::vector<const TOI*> TPlayer::soundRows() {
    return {&jumpAudio, &jumpUnderwaterAudio, &swingHitAudio, &swingMaxHitAudio, &lifeAudio, &deathAudio};
}

// Adds the inspector rows. The neutral skins and the neutral colour get none, in line with
// saveToXML, which leaves them out; only their team versions can be edited.
void TPlayer::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    scaling.Add(4, 7999993);
    for (const TOI* p :
         std::initializer_list<const TOI*>{&number, &initialDirection, &speed, &maxPower, &jumpForce,
                                           &slopeForce, &maxJump, &powerSpeed, &invulnerability, &shootPause})
        p->Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    dustParticleSettings.Add(3, 0);
    // Passes one kind to a whole group of rows. Despite its name it also serves the particle,
    // physics and switch rows further down.
    const auto team = [](int kind, std::initializer_list<const TOI*> rows) {
        for (const TOI* p : rows)
            p->Add(kind, 0);
    };
    team(2, {&aimRedCursorEmptySkin, &aimRedCursorFullSkin, &redCharacterSkin, &redRollingStonesSkin,
             &redColor});
    team(4, {&aimBlueCursorEmptySkin, &aimBlueCursorFullSkin, &blueCharacterSkin, &blueRollingStonesSkin,
             &blueColor});
    team(3, {&aimGreenCursorEmptySkin, &aimGreenCursorFullSkin, &greenCharacterSkin, &greenRollingStonesSkin,
             &greenColor});
    team(5, {&aimPurpleCursorEmptySkin, &aimPurpleCursorFullSkin, &purpleCharacterSkin,
             &purpleRollingStonesSkin, &purpleColor});
    team(3, {&lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName, &swingEmitterName,
             &swingParticleName});
    team(2, {&density, &friction, &restitution, &linearDamping, &angularDamping, &surfaceDamping});
    team(6, {&shootFactor, &splashFactor, &buoyancyForce});
    for (const TOI* p : soundRows())
        p->Add(5, 0);
    team(7, {&ungrippable, &preventJump});
    shift.Add(7, 1, 0);
}
