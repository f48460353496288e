// The drawing half of the particle pool: culling into the ten per-layer lists and the layer
// passes of one camera view.

#include "entities/particles/particle.hpp"

#include "entities/particles/particle_pool.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/cs.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/view_state.hpp"

#include <cmath>

using particle_detail::pool;

namespace {

// The drawing state a layer pass changes, put back when the pass ends so that whatever the
// level draws next finds the state it left.
struct DrawingStateBackup {
    int red = 0, green = 0, blue = 0;
    float alpha = 1.0f;
    int blend = 0;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    // Reads everything at construction, so the object must exist before a pass makes its first
    // colour, blend or transform change. The origin is not held here, because drawImageAt puts
    // that back itself.
    DrawingStateBackup() {
        platform::getColor(red, green, blue);
        alpha = platform::getAlpha();
        blend = platform::getBlend();
        rotation = platform::getRotation();
        platform::getScale(scaleX, scaleY);
    }
    // Runs on leaving the scope, so the state returns however the pass ends. Rotation and scale go
    // back in one call because the transform is set as a whole.
    ~DrawingStateBackup() {
        platform::setColor(red, green, blue);
        platform::setAlpha(alpha);
        platform::setBlend(blend);
        platform::setTransform(rotation, scaleX, scaleY);
    }
    DrawingStateBackup(const DrawingStateBackup&) = delete;
    DrawingStateBackup& operator=(const DrawingStateBackup&) = delete;
};

} // namespace

// Appends to the lists without emptying them, so clearDrawList has to run before the next view is
// culled; otherwise particles of the previous view would be drawn again, some of them twice.
void TParticle::cullingBatchAll() {
    if (qualityRendering == 0) return;
    auto& p = pool();
    for (TParticle* particle = p.liveHead; particle; particle = particle->nextParticle) {
        // The layer comes unchecked from the particles file and is used as an array index below,
        // so a particle outside 0 to layerCount - 1 is left out here.
        const int layer = particle->particleSettings.layer;
        if (layer < 0 || layer >= layerCount) continue;
        if (!particle->cullingParticle()) continue;
        auto& normal = p.normal[static_cast<std::size_t>(layer)];
        normal.particles.push_back(particle);
        normal.created = true;
        // A masked particle stands in both lists: it is drawn once in black and then again in its
        // own colour.
        if (particle->particleSettings.drawMask) {
            auto& mask = p.mask[static_cast<std::size_t>(layer)];
            mask.particles.push_back(particle);
            mask.created = true;
        }
    }
}

// Compares the particle's scaled box, centred on its position, with the viewport. A mirrored image
// has a negative scale, hence fabs: 64 pixels wide at xScale -0.5 gives -32, then 32, so halfW is
// 16.
bool TParticle::cullingParticle() const {
    const platform::Image* image = particleSettings.image.get();
    if (!image) return false;
    const float halfW = std::fabs(static_cast<float>(image->width()) * xScale) * 0.5f;
    const float halfH = std::fabs(static_cast<float>(image->height()) * yScale) * 0.5f;
    float left = static_cast<float>(TCS::viewportX());
    float top = static_cast<float>(TCS::viewportY());
    // Level positions reach the screen by adding the origin, so subtracting it turns the viewport
    // into level coordinates: viewport x 0 with originX -200 gives left 200. A camera-locked
    // particle already holds screen coordinates.
    if (!particleSettings.lockCamera) {
        const ViewState& view = ViewState::current();
        left -= view.originX;
        top -= view.originY;
    }
    const float right = left + static_cast<float>(TCS::viewportWidth());
    const float bottom = top + static_cast<float>(TCS::viewportHeight());
    // Touching edges count as overlapping.
    return !(xPosition + halfW < left || xPosition - halfW > right || yPosition + halfH < top ||
             yPosition - halfH > bottom);
}

void TParticle::drawLayer(int layer) {
    if (layer < 0 || layer >= layerCount) return;
    auto& p = pool();
    auto& normal = p.normal[static_cast<std::size_t>(layer)];
    // The flag stays set once a particle has entered the layer, even after clearDrawList, so a
    // used layer may run this pass with empty lists.
    if (!normal.created) return;
    DrawingStateBackup backup;
    auto& mask = p.mask[static_cast<std::size_t>(layer)];
    if (mask.created) {
        // Colour and blend are set once for the whole mask pass, as drawMaskParticle changes
        // neither. All masks come before the first normal particle, so no mask darkens a particle
        // of its own layer.
        platform::setColor(0, 0, 0);
        platform::setBlend(platform::ALPHABLEND);
        for (TParticle* particle : mask.particles)
            particle->drawMaskParticle();
    }
    for (TParticle* particle : normal.particles)
        particle->draw();
}

void TParticle::clearDrawList() {
    auto& p = pool();
    for (auto& list : p.normal)
        list.particles.clear();
    for (auto& list : p.mask)
        list.particles.clear();
}

int TParticle::drawListSize(int layer, bool mask) {
    if (layer < 0 || layer >= layerCount) return 0;
    auto& p = pool();
    const auto& list =
        mask ? p.mask[static_cast<std::size_t>(layer)] : p.normal[static_cast<std::size_t>(layer)];
    return static_cast<int>(list.particles.size());
}

void TParticle::draw() {
    platform::setColor(RED, green, blue);
    platform::setAlpha(alpha);
    platform::setBlend(particleSettings.blend);
    drawImageAt();
}

// Relies on the black colour and the blend mode that drawLayer has set; only the alpha is the
// particle's own.
void TParticle::drawMaskParticle() {
    platform::setAlpha(alpha);
    drawImageAt();
}

void TParticle::drawImageAt() {
    platform::Image* image = particleSettings.image.get();
    if (!image) return;
    platform::setTransform(angle, xScale, yScale);
    if (particleSettings.lockCamera) {
        // Screen coordinates: drawn without the camera's origin, which is put back afterwards.
        float ox = 0.0f, oy = 0.0f;
        // Saved and restored for each particle, since locked and unlocked ones can follow each
        // other in the same layer.
        platform::getOrigin(ox, oy);
        platform::setOrigin(0.0f, 0.0f);
        platform::drawImage(*image, xPosition, yPosition, currentFrame);
        platform::setOrigin(ox, oy);
    } else {
        platform::drawImage(*image, xPosition, yPosition, currentFrame);
    }
}
