/*
 * Ties the panel's widgets, by window name, to the preset fields they edit. Sliders, toggles,
 * choices and channel groups are rows built from two shared channel lists plus some single fields,
 * each value row carrying a getter and a setter. The rows take presets as untyped pointers, so a
 * row may only be used with a preset of its own half. The tables are built at first use and then
 * stay unchanged, and the find functions search them by name. Between a stored value and a
 * slider's position stand sliderPosition and valueFromSlider, which undo each other apart from
 * rounding.
 */
#include "entities/particles/particle_editor_widgets.hpp"

#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_settings.hpp"
#include "shell/core/format_float.hpp"
#include "shell/i18n/localisation.hpp"

#include <cmath>

namespace particle_panel {
namespace {

// The cast is unchecked: rows of the particle half must get a TParticleSettings here, as rows of
// the emitter half must get a TEmitterSettings in emitterOf.
TParticleSettings& particleOf(void* preset) {
    return *static_cast<TParticleSettings*>(preset);
}
const TParticleSettings& particleOf(const void* preset) {
    return *static_cast<const TParticleSettings*>(preset);
}
TEmitterSettings& emitterOf(void* preset) {
    return *static_cast<TEmitterSettings*>(preset);
}
const TEmitterSettings& emitterOf(const void* preset) {
    return *static_cast<const TEmitterSettings*>(preset);
}

// How a group of sliders shows its values.
struct Form {
    // Otherwise the width of the value range, centred on zero and laid over a slider that runs
    // from 0 to 1.
    float span; // 0: direct
    // Stored values go up to the next whole number, as valueFromSlider shows.
    bool roundUp;
    // Used for the number in the label only; it does not limit the precision of the stored value.
    int decimals;
    float maximum; // direct sliders
};

constexpr Form kWhole{0.0f, true, 0, 1.0f}; // maximum given per use
// Covers -720 to 720: position 0.5 is 0 and position 0.75 is 360.
constexpr Form kAngle{1440.0f, true, 0, 1.0f};
// Covers -1280 to 1280, with 0 in the middle of the slider.
constexpr Form kPosition{2560.0f, true, 0, 1.0f};

// Ranges of the direct sliders (the presets and the panel's own limits).
constexpr float kParticleLifeMs = 10000.0f;
constexpr float kEmitterLifeMs = 20000.0f;
constexpr float kQuantity = 500.0f;
constexpr float kCycle = 100.0f;
constexpr float kSpeed = 20.0f;
constexpr float kScale = 10.0f;
constexpr float kColour = 255.0f;
// The frame sliders start at this maximum; the preset's image sets their own.
constexpr float kFrames = 63.0f;

template <class Preset> using FloatField = float Preset::*;

// Builds the row of a plain float field. The infix gives both window names, so "LifeTime" becomes
// sldParticleLifeTime and labelParticleLifeTime, which have to match the names in the layout.
ValueSlider particleSingle(const char* infix, const char* key, Form form, float maximum,
                           FloatField<TParticleSettings> field) {
    ValueSlider row;
    row.half = Half::Particle;
    row.slider = std::string("sldParticle") + infix;
    row.label = std::string("labelParticle") + infix;
    row.key = key;
    row.span = form.span;
    row.roundUp = form.roundUp;
    row.decimals = form.decimals;
    // A slider with a span always ends at 1, whatever maximum the caller passes; the maximum
    // counts only for direct sliders.
    row.maximum = form.span > 0.0f ? 1.0f : maximum;
    // The member pointer is captured by value, because the row lives on in the table after this
    // call has returned.
    row.get = [field](const void* p) { return particleOf(p).*field; };
    row.set = [field](void* p, float v) { particleOf(p).*field = v; };
    return row;
}

// The emitter's single fields are all direct sliders rounded up to whole numbers, so no Form is
// needed; span and decimals keep the defaults of ValueSlider.
ValueSlider emitterSingle(const char* infix, const char* key, float maximum,
                          FloatField<TEmitterSettings> field) {
    ValueSlider row;
    row.half = Half::Emitter;
    row.slider = std::string("sldEmitter") + infix;
    row.label = std::string("labelEmitter") + infix;
    row.key = key;
    row.roundUp = true;
    row.maximum = maximum;
    row.get = [field](const void* p) { return emitterOf(p).*field; };
    row.set = [field](void* p, float v) { emitterOf(p).*field = v; };
    return row;
}

// The start, end and variance sliders of one channel, named prefix + infix + part.
template <class Preset>
void addChannelSliders(std::vector<ValueSlider>& rows, Half half, const std::string& prefix,
                       const char* infix, TPSEV Preset::*channel, Form form, float maximum, bool opensEntry) {
    // Each entry joins the name ending, the label's text key and the member it edits. Text keys
    // repeat from channel to channel, so only the window names identify a row.
    static const struct {
        const char* part;
        const char* key;
        float TPSEV::*value;
    } parts[] = {{"Start", "start", &TPSEV::startValue},
                 {"End", "end", &TPSEV::endValue},
                 {"Variance", "variance", &TPSEV::variance}};
    for (const auto& part : parts) {
        ValueSlider row;
        row.half = half;
        row.slider = "sld" + prefix + infix + part.part;
        row.label = "label" + prefix + infix + part.part;
        row.key = part.key;
        row.span = form.span;
        row.roundUp = form.roundUp;
        row.decimals = form.decimals;
        row.maximum = form.span > 0.0f ? 1.0f : maximum;
        row.opensEntry = opensEntry;
        const auto value = part.value;
        // Reaches the float in two steps, first the channel within the preset and then the value
        // within the channel.
        row.get = [channel, value](const void* p) {
            return (static_cast<const Preset*>(p)->*channel).*value;
        };
        row.set = [channel, value](void* p, float v) { (static_cast<Preset*>(p)->*channel).*value = v; };
        rows.push_back(std::move(row));
    }
}

// One animated value of a particle. The infix is used in every table: "Speed" yields
// sldParticleSpeedStart, chkParticleSpeedPingPong and cmboxParticleSpeedTweenEase, so a changed
// infix renames the whole set.
struct ParticleChannel {
    const char* infix;
    TPSEV TParticleSettings::*channel;
    Form form;
    // Read only when the form has no span.
    float maximum;
};

// The 11 channels give 33 sliders, 11 ping-pong toggles and 22 curve choices. A new entry needs
// windows under all those names. Gravity has a span of 20, so its slider covers -10 to 10.
const ParticleChannel kParticleChannels[] = {
    {"Frame", &TParticleSettings::Frame, kWhole, kFrames},
    {"Speed", &TParticleSettings::speed, {0.0f, false, 1, 1.0f}, kSpeed},
    {"Angle", &TParticleSettings::angle, kAngle, 1.0f},
    {"AngleRandom", &TParticleSettings::angleRandom, kAngle, 1.0f},
    {"Alpha", &TParticleSettings::alpha, {0.0f, false, 2, 1.0f}, 1.0f},
    {"XScale", &TParticleSettings::xScale, {0.0f, false, 2, 1.0f}, kScale},
    {"YScale", &TParticleSettings::yScale, {0.0f, false, 2, 1.0f}, kScale},
    {"Red", &TParticleSettings::redColor, kWhole, kColour},
    {"Green", &TParticleSettings::greenColor, kWhole, kColour},
    {"Blue", &TParticleSettings::blueColor, kWhole, kColour},
    {"Gravity", &TParticleSettings::gravity, {20.0f, false, 3, 1.0f}, 1.0f},
};

// There is no maximum here because each emitter channel has a span, which fixes the slider's end
// at 1.
struct EmitterChannel {
    const char* infix;
    TPSEV TEmitterSettings::*channel;
    float TEmitterSettings::*random; // null: the channel has no random slider
    Form form;
};

const EmitterChannel kEmitterChannels[] = {
    {"X", &TEmitterSettings::X, &TEmitterSettings::XRandom, kPosition},
    {"Y", &TEmitterSettings::Y, &TEmitterSettings::YRandom, kPosition},
    {"Arc", &TEmitterSettings::Arc, nullptr, kAngle},
    {"Angle", &TEmitterSettings::angle, &TEmitterSettings::angleRandom, kAngle},
};

std::vector<ValueSlider> buildSliders() {
    std::vector<ValueSlider> rows;
    rows.push_back(
        particleSingle("LifeTime", "lifeTime", kWhole, kParticleLifeMs, &TParticleSettings::lifeTime));
    rows.push_back(particleSingle("LifeVariance", "variance", kWhole, kParticleLifeMs,
                                  &TParticleSettings::lifeTimeVariance));
    rows.push_back(particleSingle("AngleSpawn", "angleSpawn", kAngle, 1.0f, &TParticleSettings::angleSpawn));
    rows.push_back(particleSingle("XSpawnPosition", "xSpawn", kPosition, 1.0f, &TParticleSettings::XSpawn));
    rows.push_back(particleSingle("YSpawnPosition", "ySpawn", kPosition, 1.0f, &TParticleSettings::YSpawn));
    // Frame is the one channel that passes false for opensEntry. The infix is turned into a
    // std::string because comparing two char pointers would compare addresses and not text.
    for (const ParticleChannel& c : kParticleChannels)
        addChannelSliders(rows, Half::Particle, "Particle", c.infix, c.channel, c.form, c.maximum,
                          std::string(c.infix) != "Frame");

    rows.push_back(emitterSingle("LifeTime", "lifeTime", kEmitterLifeMs, &TEmitterSettings::lifeTime));
    rows.push_back(
        emitterSingle("LifeTimeVariance", "variance", kEmitterLifeMs, &TEmitterSettings::lifeTimeVariance));
    rows.push_back(emitterSingle("Quantity", "quantity", kQuantity, &TEmitterSettings::quantity));
    rows.push_back(
        emitterSingle("QuantityVariance", "variance", kQuantity, &TEmitterSettings::quantityVariance));
    // The cycle field does not fit emitterSingle's float member pointer, so the row is made with a
    // null field and both functions are replaced before it is stored. The ones it was made with
    // must not be called.
    ValueSlider cycle = emitterSingle("Cycle", "cycle", kCycle, nullptr);
    cycle.get = [](const void* p) { return static_cast<float>(emitterOf(p).cycle); };
    // The cast cuts off fractions, but valueFromSlider has already rounded up: position 3.2
    // becomes 4.0 and is stored as 4.
    cycle.set = [](void* p, float v) { emitterOf(p).cycle = static_cast<int>(v); };
    rows.push_back(std::move(cycle));
    for (const EmitterChannel& c : kEmitterChannels) {
        addChannelSliders(rows, Half::Emitter, "Emitter", c.infix, c.channel, c.form, 1.0f, true);
        // Arc is the channel without a random value, so it stops at three sliders while X, Y and
        // Angle get a fourth.
        if (!c.random) continue;
        ValueSlider row;
        row.half = Half::Emitter;
        row.slider = std::string("sldEmitter") + c.infix + "Random";
        row.label = std::string("labelEmitter") + c.infix + "Random";
        row.key = "random";
        // The random slider has the same range as its channel but edits a field of the preset
        // itself, outside the channel.
        row.span = c.form.span;
        row.roundUp = true;
        const auto random = c.random;
        row.get = [random](const void* p) { return emitterOf(p).*random; };
        row.set = [random](void* p, float v) { emitterOf(p).*random = v; };
        rows.push_back(std::move(row));
    }
    return rows;
}

// For switches kept as an int in the preset. The value is passed through unchanged in both
// directions.
template <class Preset> Toggle toggle(Half half, std::string name, int Preset::*field) {
    Toggle row;
    row.half = half;
    row.name = std::move(name);
    row.get = [field](const void* p) { return static_cast<const Preset*>(p)->*field; };
    row.set = [field](void* p, int v) { static_cast<Preset*>(p)->*field = v; };
    return row;
}

// Like toggle, but the switch lies inside a channel, so it takes the channel's member pointer and
// reads pingPong from there.
template <class Preset> Toggle pingPong(Half half, std::string name, TPSEV Preset::*channel) {
    Toggle row;
    row.half = half;
    row.name = std::move(name);
    row.get = [channel](const void* p) { return (static_cast<const Preset*>(p)->*channel).pingPong; };
    row.set = [channel](void* p, int v) { (static_cast<Preset*>(p)->*channel).pingPong = v; };
    return row;
}

std::vector<Toggle> buildToggles() {
    std::vector<Toggle> rows;
    // Written out by hand because drawMask is a byte and toggle takes int fields.
    Toggle drawMask;
    drawMask.half = Half::Particle;
    drawMask.name = "chkParticleDrawMask";
    drawMask.get = [](const void* p) { return static_cast<int>(particleOf(p).drawMask); };
    // Reduced to 0 or 1 before narrowing; a plain cast to a byte would turn 256 into 0.
    drawMask.set = [](void* p, int v) { particleOf(p).drawMask = static_cast<std::uint8_t>(v != 0); };
    rows.push_back(std::move(drawMask));
    using P = TParticleSettings;
    const std::pair<const char*, int P::*> particleLocks[] = {
        {"chkParticleLockColor", &P::lockColor},       {"chkParticleLockSize", &P::lockSize},
        {"chkParticleLockAngle", &P::lockAngle},       {"chkParticleLockCamera", &P::lockCamera},
        {"chkParticleLockFrame", &P::lockFrame},       {"chkParticleLockSpeed", &P::lockSpeed},
        {"chkParticleSelfOriented", &P::selfOriented}, {"chkParticleLockAlpha", &P::lockAlpha},
        {"chkParticleLockGravity", &P::lockGravity}};
    for (const auto& [name, field] : particleLocks)
        rows.push_back(toggle(Half::Particle, name, field));
    // Every channel has a ping-pong switch, Frame included, so the names can be composed from the
    // same list as the sliders.
    for (const ParticleChannel& c : kParticleChannels)
        rows.push_back(
            pingPong(Half::Particle, std::string("chkParticle") + c.infix + "PingPong", c.channel));

    using E = TEmitterSettings;
    const std::pair<const char*, int E::*> emitterLocks[] = {{"chkEmitterLockArc", &E::lockArc},
                                                             {"chkEmitterExplosion", &E::explosion},
                                                             {"chkEmitterParentAngle", &E::parentAngle},
                                                             {"chkEmitterLockXPosition", &E::lockXPosition},
                                                             {"chkEmitterLockYPosition", &E::lockYPosition},
                                                             {"chkEmitterLockAngle", &E::lockAngle}};
    for (const auto& [name, field] : emitterLocks)
        rows.push_back(toggle(Half::Emitter, name, field));
    for (const EmitterChannel& c : kEmitterChannels)
        rows.push_back(pingPong(Half::Emitter, std::string("chkEmitter") + c.infix + "PingPong", c.channel));
    return rows;
}

// For a choice stored as an int in the preset itself; addCurveChoices handles those stored within
// a channel.
template <class Preset> Choice choice(Half half, std::string name, ChoiceList list, int Preset::*field) {
    Choice row;
    row.half = half;
    row.name = std::move(name);
    row.list = list;
    row.get = [field](const void* p) { return static_cast<const Preset*>(p)->*field; };
    row.set = [field](void* p, int v) { static_cast<Preset*>(p)->*field = v; };
    return row;
}

// Adds two rows that differ in the name ending, the list and the field: the prefix
// "cmboxParticleAlpha" gives cmboxParticleAlphaTweenEase and cmboxParticleAlphaTweenFunction.
template <class Preset>
void addCurveChoices(std::vector<Choice>& rows, Half half, const std::string& prefix,
                     TPSEV Preset::*channel) {
    Choice ease;
    ease.half = half;
    ease.name = prefix + "TweenEase";
    ease.list = ChoiceList::Ease;
    ease.get = [channel](const void* p) { return (static_cast<const Preset*>(p)->*channel).tweenEaseType; };
    ease.set = [channel](void* p, int v) { (static_cast<Preset*>(p)->*channel).tweenEaseType = v; };
    rows.push_back(std::move(ease));
    Choice function;
    function.half = half;
    function.name = prefix + "TweenFunction";
    function.list = ChoiceList::Function;
    function.get = [channel](const void* p) {
        return (static_cast<const Preset*>(p)->*channel).tweenFunctionType;
    };
    function.set = [channel](void* p, int v) { (static_cast<Preset*>(p)->*channel).tweenFunctionType = v; };
    rows.push_back(std::move(function));
}

std::vector<Choice> buildChoices() {
    std::vector<Choice> rows;
    rows.push_back(
        choice(Half::Particle, "cmboxParticleLayer", ChoiceList::Layer, &TParticleSettings::layer));
    rows.push_back(
        choice(Half::Particle, "cmboxParticleBlend", ChoiceList::Blend, &TParticleSettings::blend));
    for (const ParticleChannel& c : kParticleChannels)
        addCurveChoices(rows, Half::Particle, std::string("cmboxParticle") + c.infix, c.channel);
    // These three belong to the emitter as a whole. Their names have no infix, which keeps
    // cmboxEmitterTweenEase apart from a channel's box such as cmboxEmitterXTweenEase.
    rows.push_back(
        choice(Half::Emitter, "cmboxEmitterTweenType", ChoiceList::TweenType, &TEmitterSettings::tweenType));
    rows.push_back(
        choice(Half::Emitter, "cmboxEmitterTweenEase", ChoiceList::Ease, &TEmitterSettings::tweenEaseType));
    rows.push_back(choice(Half::Emitter, "cmboxEmitterTweenFunction", ChoiceList::Function,
                          &TEmitterSettings::tweenFunctionType));
    for (const EmitterChannel& c : kEmitterChannels)
        addCurveChoices(rows, Half::Emitter, std::string("cmboxEmitter") + c.infix, c.channel);
    return rows;
}

// Collects the slider names of each channel. They are composed here a second time, so a change to
// the naming in addChannelSliders or buildSliders must be made here as well, or the names will no
// longer match a row.
std::vector<ChannelGroup> buildGroups() {
    std::vector<ChannelGroup> groups;
    for (const ParticleChannel& c : kParticleChannels) {
        ChannelGroup g{Half::Particle, c.infix, {}};
        for (const char* part : {"Start", "End", "Variance"})
            g.sliders.push_back(std::string("sldParticle") + c.infix + part);
        groups.push_back(std::move(g));
    }
    for (const EmitterChannel& c : kEmitterChannels) {
        ChannelGroup g{Half::Emitter, c.infix, {}};
        for (const char* part : {"Start", "End", "Variance"})
            g.sliders.push_back(std::string("sldEmitter") + c.infix + part);
        // The X group thus holds four sliders and the Arc group three.
        if (c.random) g.sliders.push_back(std::string("sldEmitter") + c.infix + "Random");
        groups.push_back(std::move(g));
    }
    return groups;
}

} // namespace

// Built at the first call and never changed afterwards, so the row pointers that findSlider and
// findSliderOfLabel hand out stay valid until the program ends.
const std::vector<ValueSlider>& valueSliders() {
    static const std::vector<ValueSlider> rows = buildSliders();
    return rows;
}

const std::vector<Toggle>& toggles() {
    static const std::vector<Toggle> rows = buildToggles();
    return rows;
}

const std::vector<Choice>& choices() {
    static const std::vector<Choice> rows = buildChoices();
    return rows;
}

const std::vector<ChannelGroup>& channelGroups() {
    static const std::vector<ChannelGroup> groups = buildGroups();
    return groups;
}

// A plain scan over 58 rows, 38 for particles and 20 for emitters. Null means that the window is
// not a slider of this panel.
const ValueSlider* findSlider(const std::string& name) {
    for (const ValueSlider& row : valueSliders())
        if (row.slider == name) return &row;
    return nullptr;
}

// Leads from a label's window name to the row it shares with its slider.
const ValueSlider* findSliderOfLabel(const std::string& label) {
    for (const ValueSlider& row : valueSliders())
        if (row.label == label) return &row;
    return nullptr;
}

const Toggle* findToggle(const std::string& name) {
    for (const Toggle& row : toggles())
        if (row.name == name) return &row;
    return nullptr;
}

const Choice* findChoice(const std::string& name) {
    for (const Choice& row : choices())
        if (row.name == name) return &row;
    return nullptr;
}

// With a span of 1440 the value 360 gives 0.25 + 0.5 = 0.75. Nothing is clamped: 1000 gives about
// 1.19, beyond the slider's end.
float sliderPosition(const ValueSlider& row, float value) {
    if (row.span > 0.0f) return value / row.span + 0.5f;
    return value;
}

// The way back: position 0.75 with a span of 1440 gives 0.25 * 1440 = 360. The work is done in
// double so that the steps add little error to the float position.
float valueFromSlider(const ValueSlider& row, float position) {
    double value = position;
    if (row.span > 0.0f) value = (static_cast<double>(position) - 0.5) * row.span;
    // Rounding to three decimals first removes float noise, since 360.00003 would otherwise go up
    // to 361. A real fraction still rises: 360.2 becomes 361, and -12.4 becomes -12.
    if (row.roundUp) return static_cast<float>(std::ceil(std::round(value * 1000.0) / 1000.0));
    // Four decimals are enough to hide the float error. With a span of 20, position 0.7 comes out
    // as about 3.9999998 and is stored as 4.
    if (row.span > 0.0f) return static_cast<float>(std::round(value * 10000.0) / 10000.0);
    return static_cast<float>(value);
}

// Puts the localised text of the row's key before the number. It takes the preset's value and not
// the slider's position, so a slider with a span shows 360 and not 0.75.
std::string labelText(const ValueSlider& row, float value) {
    return GetLocaleText(row.key, "") + " (" + formatFloat(value, row.decimals) + ") :";
}

// Pairs each text key with a number. The lists are static, so the returned reference stays valid
// after the call.
const std::vector<ChoiceItem>& choiceItems(ChoiceList list) {
    static const std::vector<ChoiceItem> tweenTypes{{"progressive", 0}, {"pingpong", 1}, {"loop", 2}};
    static const std::vector<ChoiceItem> eases{{"easeIn", 0}, {"easeOut", 1}, {"easeInOut", 2}};
    static const std::vector<ChoiceItem> functions{
        {"linear", 0},   {"bounce", 1}, {"elastic", 2},     {"back", 3},    {"regular", 4}, {"strong", 5},
        {"circular", 6}, {"cubic", 7},  {"exponential", 8}, {"quarter", 9}, {"sine", 10}};
    static const std::vector<ChoiceItem> layers{{"backgroundLayer", 0},
                                                {"beforeObjectLayer", 1},
                                                {"objectLayer", 2},
                                                {"afterObjectLayer", 3},
                                                {"lastLayer", 4}};
    // These numbers begin at 1 while the other lists begin at 0, so an item's place in the list
    // must not be used as its number: "mask" is first but has the number 1.
    static const std::vector<ChoiceItem> blends{{"mask", 1},  {"solid", 2}, {"alpha", 3},
                                                {"light", 4}, {"shade", 5}, {"mod2XBlend", 6}};
    switch (list) {
    case ChoiceList::TweenType:
        return tweenTypes;
    case ChoiceList::Ease:
        return eases;
    case ChoiceList::Function:
        return functions;
    case ChoiceList::Layer:
        return layers;
    case ChoiceList::Blend:
        // Blend leaves the switch and takes the return below it, so the function also has a result
        // for a value outside the enumeration.
        break;
    }
    return blends;
}

} // namespace particle_panel
