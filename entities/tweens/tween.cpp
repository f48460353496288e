#include "entities/tweens/tween.hpp"

#include "entities/tweens/easing.hpp"
#include "platform/clock.hpp"

#include <cmath>
#include <utility>

namespace {

// The global tween list. Removal empties a slot instead of erasing it, so a pass of
// `UpdateAll` can go on by index while tweens leave and join; the holes are closed once no pass
// is running. Slots keep the order in which tweens were added.
struct TweenListStore {
    std::vector<std::shared_ptr<TTween>> slots;
    // Tweens that left the list during a pass, kept alive until it ends: the pass and the
    // update that removed them may still be running on them.
    std::vector<std::shared_ptr<TTween>> leftDuringPass;
    int count = 0;
    std::size_t holes = 0;
    int passDepth = 0;
};

TweenListStore& tweenList() {
    static TweenListStore store;
    return store;
}

double nowMs() {
    return static_cast<double>(platform::millisecs());
}

// Keeps the pass depth right even when a method called by name throws.
struct PassScope {
    TweenListStore& list;
    explicit PassScope(TweenListStore& l) : list(l) { ++list.passDepth; }
    ~PassScope() { --list.passDepth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

} // namespace

std::shared_ptr<TTween> TTween::New() {
    return std::make_shared<TTween>(Key{});
}

std::shared_ptr<TTween> TTween::Create(platform::ObjectRef target, std::vector<std::string> fields,
                                       float beginValue, float finishValue, double durationMs, int type,
                                       int ease, int function, int autoStart, double delayMs,
                                       MethodNames methods, Arguments startArgs, Arguments stepArgs,
                                       Arguments endArgs) {
    std::shared_ptr<TTween> tween = New();
    return tween->Initialize(target, std::move(fields), beginValue, finishValue, durationMs, type, ease,
                             function, autoStart, delayMs, std::move(methods), std::move(startArgs),
                             std::move(stepArgs), std::move(endArgs));
}

std::shared_ptr<TTween> TTween::Initialize(platform::ObjectRef target, std::vector<std::string> fields,
                                           float beginValue, float finishValue, double durationMs, int type,
                                           int ease, int function, int autoStart, double delayMs,
                                           MethodNames methods, Arguments startArgs, Arguments stepArgs,
                                           Arguments endArgs) {
    setUp(target, std::move(fields), beginValue, finishValue, durationMs, type, ease, function, autoStart,
          delayMs, std::move(methods), std::move(startArgs), std::move(stepArgs), std::move(endArgs));
    if (!isListed()) appendToList();
    return shared_from_this();
}

void TTween::setUp(platform::ObjectRef target, std::vector<std::string> fields, float beginValue,
                   float finishValue, double durationMs, int type, int ease, int function, int autoStart,
                   double delayMs, MethodNames methods, Arguments startArgs, Arguments stepArgs,
                   Arguments endArgs) {
    ++m_changes;
    obj = target;
    properties = std::move(fields);
    begin = beginValue;
    finish = finishValue;
    duration = durationMs;
    tweenType = type;
    easeType = ease;
    functionType = function;
    invokeFuncs = std::move(methods);
    firstArgs = std::move(startArgs);
    secondArgs = std::move(stepArgs);
    thirdArgs = std::move(endArgs);
    delayTime = delayMs;
    currentValue = beginValue;
    if (autoStart != 0) {
        State = TWEEN_START_PENDING;
        startTime = nowMs() + delayMs;
        remainingTime = durationMs;
    } else {
        State = TWEEN_IDLE;
        remainingTime = 0.0;
    }
}

void TTween::appendToList() {
    TweenListStore& list = tweenList();
    m_listIndex = list.slots.size();
    list.slots.push_back(shared_from_this());
    ++list.count;
}

void TTween::leaveList() {
    if (!isListed()) return;
    TweenListStore& list = tweenList();
    // The list may hold the last reference: during a pass it is parked until the pass ends,
    // otherwise it dies with `last`, after every member access.
    std::shared_ptr<TTween> last = std::move(list.slots[m_listIndex]);
    m_listIndex = notListed;
    --list.count;
    ++list.holes;
    if (list.passDepth > 0) {
        list.leftDuringPass.push_back(std::move(last));
        return;
    }
    if (list.holes * 2 > list.slots.size()) compactList();
}

void TTween::compactList() {
    TweenListStore& list = tweenList();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.slots.size(); ++i) {
        if (!list.slots[i]) continue;
        list.slots[i]->m_listIndex = kept;
        if (i != kept) list.slots[kept] = std::move(list.slots[i]);
        ++kept;
    }
    list.slots.resize(kept);
    list.holes = 0;
}

void TTween::afterWalk() {
    TweenListStore& list = tweenList();
    if (list.passDepth > 0) return;
    if (list.holes > 0) compactList();
    list.leftDuringPass.clear();
}

void TTween::UpdateAll() {
    TweenListStore& list = tweenList();
    {
        PassScope pass(list);
        for (std::size_t i = 0; i < list.slots.size(); ++i) {
            // A tween that leaves the list during the pass stays alive until the pass ends.
            TTween* tween = list.slots[i].get();
            if (!tween) continue;
            // A run that has run out ends here for progressive and stay tweens. A tween whose
            // start is pending (State 0) or that was just played (State 2) has not run yet: a
            // run of no length still gets its update, which calls its start and end methods.
            const int state = tween->State;
            bool ranOut = tween->remainingTime <= 0.0 && state != TWEEN_IDLE &&
                          state != TWEEN_START_PENDING && state != TWEEN_PLAYING;
            if (ranOut && tween->tweenType == TWEEN_PROGRESSIVE) {
                tween->Remove();
            } else if (ranOut && tween->tweenType == TWEEN_STAY) {
                continue;
            } else {
                tween->Update();
            }
        }
    }
    afterWalk();
}

void TTween::removeAll() {
    TweenListStore& list = tweenList();
    {
        // Holes stay open while the walk runs, so no tween moves under it.
        PassScope walk(list);
        for (std::size_t i = 0; i < list.slots.size(); ++i)
            if (TTween* tween = list.slots[i].get()) tween->Remove();
    }
    afterWalk();
}

void TTween::removeTarget(const void* target) {
    if (!target) return;
    TweenListStore& list = tweenList();
    {
        PassScope walk(list);
        for (std::size_t i = 0; i < list.slots.size(); ++i) {
            TTween* tween = list.slots[i].get();
            if (tween && tween->obj.object() == target) tween->Remove();
        }
    }
    afterWalk();
}

int TTween::Count() {
    return tweenList().count;
}

void TTween::Update() {
    if (State == TWEEN_START_PENDING || State == TWEEN_FINISHED || State == TWEEN_PLAYING) {
        // A called method that changes this tween's state (stops, pauses, removes or sets it up
        // again, perhaps through a level load) has the last word: the update ends there.
        const unsigned mark = m_changes;
        // One clock reading serves the step's value and the end test: it is taken after the
        // per-step method, and only field writes come between it and the test.
        double now = 0.0;
        bool haveNow = false;
        if (State == TWEEN_PLAYING) {
            invokeObjectMethod(2);
            if (m_changes != mark) return;
            now = nowMs();
            haveNow = true;
            double elapsed = now - startTime;
            float value = easeByFunction(functionType, easeType, static_cast<float>(elapsed), begin, finish,
                                         static_cast<float>(duration), amplitude, period, overshoot);
            // A value of exactly 0 is not applied. A run of no length has no curve between its
            // ends (the division gives no number); its ends alone are applied.
            if (value != 0.0f && std::isfinite(value)) modifyProperties(value);
        } else if (State == TWEEN_START_PENDING) {
            invokeObjectMethod(1);
            if (m_changes != mark) return;
            modifyProperties(begin);
        }
        State = TWEEN_PLAYING;
        remainingTime = duration - ((haveNow ? now : nowMs()) - startTime);
        if (remainingTime > 0.0) return;

        invokeObjectMethod(3);
        if (m_changes != mark) return;
        modifyProperties(finish);
        endOfRun();
    } else if (State == TWEEN_WAITING) {
        remainingTime = duration - (nowMs() - startTime);
        if (std::fabs(remainingTime) >= delayTime) Play();
    }
}

void TTween::endOfRun() {
    switch (tweenType) {
    case TWEEN_PROGRESSIVE:
    case TWEEN_STAY:
        State = TWEEN_FINISHED;
        break;
    case TWEEN_PINGPONG:
        std::swap(begin, finish);
        [[fallthrough]];
    case TWEEN_LOOP:
        if (delayTime > 0.0)
            State = TWEEN_WAITING;
        else
            Play();
        break;
    default:
        // Any other code stays playing, so the end handling repeats at every later step.
        break;
    }
}

void TTween::modifyProperties(float value) {
    if (!obj) return;
    currentValue = value;
    // Looked up by name at every application: no cache to go stale.
    for (const std::string& name : properties)
        if (!name.empty()) platform::setField(obj, name, value);
}

void TTween::Remove() {
    ++m_changes;
    State = TWEEN_REMOVED;
    leaveList();
}

void TTween::Start() {
    ++m_changes;
    State = TWEEN_START_PENDING;
    startTime = nowMs();
    remainingTime = duration;
}

void TTween::Play() {
    ++m_changes;
    State = TWEEN_PLAYING;
    startTime = nowMs();
    remainingTime = duration;
}

void TTween::Stop() {
    ++m_changes;
    State = TWEEN_STOPPED;
}

void TTween::SwitchPause() {
    ++m_changes;
    if (State == TWEEN_PAUSED) {
        State = TWEEN_PLAYING;
        startTime = nowMs() + pauseTime;
    } else {
        State = TWEEN_PAUSED;
        pauseTime = startTime - nowMs();
    }
}

void TTween::ForceEnding() {
    ++m_changes;
    State = TWEEN_FINISHED;
    remainingTime = 0.0;
    invokeObjectMethod(3);
}

void TTween::invokeObjectMethod(int kind) {
    if (!obj || kind < 1 || kind > 3) return;
    const std::string& name = invokeFuncs[static_cast<std::size_t>(kind - 1)];
    if (name.empty()) return;
    const Arguments& args = kind == 1 ? firstArgs : kind == 2 ? secondArgs : thirdArgs;
    platform::callMethod(obj, name, args, platform::MissingArguments::PassZero);
}
