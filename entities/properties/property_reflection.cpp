/*
 * Fills the reflection registry with the names through which text edits and tweens reach the
 * property wrappers. Each wrapper is registered under its class name with its setters as members.
 * `registerPropertyTypes` is the way in and may be called from several places, since the work
 * behind it is done once.
 */
#include "entities/properties/property_reflection.hpp"

#include "entities/properties/color_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/float_property.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/pos_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/properties/string_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "entities/properties/vec2_property.hpp"
#include "platform/reflect/type_builder.hpp"

#include <mutex>

namespace {

// The strings here must match the setter names that the wrappers put in their `inspectorRows`.
// They are joined only at run time, so renaming one side still compiles but breaks the edit.
void registerAll() {
    using platform::registerType;
    registerType<T_Int>("T_Int").method("setInspectorValor", &T_Int::setInspectorValor);
    registerType<T_Float>("T_Float").method("setInspectorValor", &T_Float::setInspectorValor);
    registerType<T_String>("T_String").method("setInspectorValor", &T_String::setInspectorValor);
    registerType<T_b2vec2>("T_b2vec2")
        .method("setInspectorValorX", &T_b2vec2::setInspectorValorX)
        .method("setInspectorValorY", &T_b2vec2::setInspectorValorY);
    // `T_Pos::setInspectorValor` is left out because it takes an XML element; the inspector
    // callback passes a single text. The same holds for `T_Size`.
    registerType<T_Pos>("T_Pos")
        .method("setInspectorValorX", &T_Pos::setInspectorValorX)
        .method("setInspectorValorY", &T_Pos::setInspectorValorY);
    registerType<T_Size>("T_Size")
        .method("setInspectorValorX", &T_Size::setInspectorValorX)
        .method("setInspectorValorY", &T_Size::setInspectorValorY);
    registerType<T_2Pos>("T_2Pos")
        .method("setInspectorValorXS", &T_2Pos::setInspectorValorXS)
        .method("setInspectorValorYS", &T_2Pos::setInspectorValorYS)
        .method("setInspectorValorXE", &T_2Pos::setInspectorValorXE)
        .method("setInspectorValorYE", &T_2Pos::setInspectorValorYE);
    registerType<T_Color>("T_Color")
        .method("setInspectorRed", &T_Color::setInspectorRed)
        .method("setInspectorGreen", &T_Color::setInspectorGreen)
        .method("setInspectorBlue", &T_Color::setInspectorBlue)
        .method("setInspectorAlpha", &T_Color::setInspectorAlpha)
        .method("setInspectorBlend", &T_Color::setInspectorBlend);
    // The frame is registered as a field, since `T_Skin::setAnimationTween` hands the tween the
    // name "currentFrame" to animate.
    registerType<T_Skin>("T_Skin")
        .field("currentFrame", &T_Skin::currentFrame)
        .method("setInspectorValor", &T_Skin::setInspectorValor);
    registerType<T_ParticleSettings>("T_ParticleSettings")
        .method("setInspectorValor", &T_ParticleSettings::setInspectorValor);
    registerType<T_Emitter>("T_Emitter")
        .method("setInspectorEmitter", &T_Emitter::setInspectorEmitter)
        .method("setInspectorParticle", &T_Emitter::setInspectorParticle);
}

} // namespace

void registerPropertyTypes() {
    static std::once_flag once;
    // A concurrent caller waits until the first one has finished, so the types are usable as soon
    // as this returns. If registration throws, the flag stays unset and the next call tries again.
    std::call_once(once, registerAll);
}
