/*
 * Eases an object's position, scale or rotation from a start value to an end value. TweenState
 * does the work: start() fixes both ends, advance() spends the frame's time on the delay, the runs
 * and the loops, and apply() writes the result to the target. Tween wraps one state as a scene
 * component that waits until autoPlay or playId starts it, while scaleTo makes states that belong
 * to the TweenSystem alone. World::step drives TweenSystem::advance after the updates, and
 * rewind() puts a state back to Waiting so that it can play again.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace {
const float kPi = 3.14159265358979f;
// Four parabolas with the same steepness, joined where each reaches 1: the first gets there at t =
// 1 / 2.75, since 7.5625 is 2.75 squared. The later ones dip to 0.75, 0.9375 and 0.984375, so each
// bounce is a quarter as deep as the one before.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The order must match the numbers of EaseType, because easeFromName casts the index found here
// straight to the enum: "linear" stands at index 21, as in the enum.
const char* kNames[] = {"easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic", "easeInOutCubic",
                        "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint", "easeInOutQuint",
                        "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo", "easeInOutExpo",
                        "easeInCirc", "easeOutCirc", "easeInOutCirc", "linear", "spring", "easeInBounce", "easeOutBounce",
                        "easeInOutBounce", "easeInBack", "easeOutBack", "easeInOutBack", "easeInElastic", "easeOutElastic",
                        "easeInOutElastic", "punch"};
}  // namespace

// Maps progress 0 to 1 onto the eased share of the way. Input outside that range is clamped, but
// the result may leave it for the back, elastic, spring and punch curves. A number that is no
// EaseType falls out of the switch and gives linear progress.
float ease(EaseType e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Builds an in-out curve from its "in" half: the first half runs it at double speed and half
    // height, the second half is the same turned round. For the square, t = 0.25 gives 0.25 / 2 =
    // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    auto inOut = [t](auto in) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    auto powIn = [](float p) { return [p](float x) { return std::pow(x, p); }; };
    const float s = 1.70158f;
    switch (e) {
        case EaseType::easeInQuad: return t * t;
        case EaseType::easeOutQuad: return 1 - (1 - t) * (1 - t);
        case EaseType::easeInOutQuad: return inOut(powIn(2));
        case EaseType::easeInCubic: return t * t * t;
        case EaseType::easeOutCubic: return 1 - std::pow(1 - t, 3.0f);
        case EaseType::easeInOutCubic: return inOut(powIn(3));
        case EaseType::easeInQuart: return std::pow(t, 4.0f);
        case EaseType::easeOutQuart: return 1 - std::pow(1 - t, 4.0f);
        case EaseType::easeInOutQuart: return inOut(powIn(4));
        case EaseType::easeInQuint: return std::pow(t, 5.0f);
        case EaseType::easeOutQuint: return 1 - std::pow(1 - t, 5.0f);
        case EaseType::easeInOutQuint: return inOut(powIn(5));
        case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine: return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The power alone would give 2^-10, about 0.001, at t = 0, so the ends of the expo curves
        // are set by hand to start and stop exactly.
        case EaseType::easeInExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case EaseType::easeOutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseType::easeInOutExpo: return inOut([](float x) { return x == 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
        case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc: return inOut([](float x) { return 1 - std::sqrt(1 - x * x); });
        case EaseType::linear: return t;
        case EaseType::spring: return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        case EaseType::easeInBounce: return 1 - bounceOut(1 - t);
        case EaseType::easeOutBounce: return bounceOut(t);
        case EaseType::easeInOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        // Pulls back before it goes forward: at t = 0.5 the value is 0.25 * (2.70158 * 0.5 -
        // 1.70158), about -0.088.
        case EaseType::easeInBack: return t * t * ((s + 1) * t - s);
        case EaseType::easeOutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EaseType::easeInOutBack: return inOut([s](float x) { return x * x * ((s * 1.525f + 1) * x - s * 1.525f); });
        case EaseType::easeInElastic: return t == 0 || t == 1 ? t : -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * 2 * kPi / 3);
        case EaseType::easeOutElastic: return t == 0 || t == 1 ? t : std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * 2 * kPi / 3) + 1;
        case EaseType::easeInOutElastic:
            return inOut([](float x) { return x == 0 || x == 1 ? x : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * 2 * kPi / 3); });
        // Swings around 0 and returns there instead of reaching 1: three half waves of the sine,
        // fading with 1 - t.
        case EaseType::punch: return t >= 1 ? 0 : std::sin(t * kPi * 3) * (1 - t);
    }
    return t;
}

// The match is exact, case included; an unknown or empty name throws.
EaseType easeFromName(const std::string& n) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (n == kNames[i]) return EaseType(i);
    throw std::invalid_argument("unknown ease \"" + n + "\"");
}

// ---- one tween ----------------------------------------------------------------------------

Vec3 TweenState::read() const {
    // With the target gone this gives a default Vec3, and apply() does nothing, so a tween may
    // outlive its object.
    GameObject* o = target.get();
    if (!o) return {};
    switch (kind) {
        case Kind::Move: return local ? o->localPosition : o->position();
        case Kind::Scale: return o->localScale;
        case Kind::Rotate: return o->localRotation.toEuler();
    }
    return {};
}

void TweenState::apply(Vec3 v) const {
    GameObject* o = target.get();
    if (!o) return;
    switch (kind) {
        case Kind::Move:
            if (local) o->localPosition = v;
            else o->setPosition(v);
            break;
        case Kind::Scale: o->localScale = v; break;
        case Kind::Rotate: o->localRotation = Quat::euler(v); break;
    }
}

// Fixes both ends from the object's present state, at the call and not after the delay. `saved` is
// taken only if awake() or an earlier start has not done so, which keeps the rewind value from
// before the first run.
void TweenState::start() {
    if (!savedSet) {
        saved = read();
        savedSet = true;
    }
    Vec3 begin = fromSet ? from : read();
    startValue = begin;
    // With relative set, a start y of 3 and a `to` y of 2 end at 5; without it they end at 2.
    endValue = relative ? begin + to : to;
    if (keepZ) endValue.z = begin.z;
    phase = delay > 0 ? Phase::Delay : Phase::Running;
    t = 0;
    done = 0;
    forward = true;
    // During a delay the object is left where it is, so a `from` value shows only once the delay
    // has passed.
    if (phase == Phase::Running) apply(startValue);
}

// Puts the object back to `from` if one was given, else to the saved value; with neither, it is
// not touched. The saved value is kept, so the next start() does not take a new one.
void TweenState::rewind() {
    if (savedSet || fromSet) apply(fromSet ? from : saved);
    phase = Phase::Waiting;
    t = 0;
    done = 0;
    forward = true;
}

void TweenState::advance(float dt) {
    if (phase == Phase::Waiting || phase == Phase::Finished) return;
    t += dt;
    if (phase == Phase::Delay) {
        if (t < delay) return;
        // The time beyond the delay counts towards the first run: with a delay of 0.5 and a step
        // of 0.7, the run begins at t = 0.2.
        t -= delay;
        phase = Phase::Running;
    }
    // A time of 0 is allowed in scene data; the floor keeps the division below and the loop from
    // working with a zero length.
    float dur = std::max(time, 0.0001f);
    // One long step may cover several runs. With time 1, endless pingpong and t = 2.3, the
    // direction flips twice and t ends at 0.3, going forward. `loops` counts the extra runs, so 2
    // means three in all, and only "pingpong" changes how they go.
    while (t >= dur) {
        if (loops == -1 || done < loops) {
            ++done;
            t -= dur;
            if (loopType == "pingpong") forward = !forward;
        } else {
            // The final value is written without the ease, so it is exact; after an odd number of
            // pingpong turns that is the start value.
            apply(forward ? endValue : startValue);
            phase = Phase::Finished;
            return;
        }
    }
    float k = ease(easeType, t / dur);
    // On the way back the ends are swapped and the ease is applied from the turning point, so an
    // ease-out slows down at both ends.
    apply(forward ? Vec3::lerp(startValue, endValue, k) : Vec3::lerp(endValue, startValue, k));
}

void TweenState::forgetProgress() {
    phase = Phase::Waiting;
    t = 0;
    done = 0;
    forward = true;
    savedSet = false;
    saved = startValue = endValue = {};
}

// ---- scene tweens ----------------------------------------------------------------------------

Tween::Tween(const Tween& o) : Component(o), state(o.state), autoPlay(o.autoPlay) { state.forgetProgress(); }

// The target defaults to the owner, and must be set before read(). Saving the value here means a
// rewind returns to how the object stood when it woke, even if it moved before the tween started.
void Tween::awake() {
    if (!state.target) state.target = owner();
    state.saved = state.read();
    state.savedSet = true;
    owner()->world().tweens().add(this);
}

void Tween::start() {
    // playId may already have started it between awake and start; the phase check keeps it from
    // beginning again.
    if (autoPlay && state.phase == TweenState::Phase::Waiting) state.start();
}


namespace {
void readKind(Tween& t, const json& j, LoadContext&) {
    std::string k = j.is_string() ? j.get<std::string>() : "";
    if (k == "move") t.state.kind = TweenState::Kind::Move;
    else if (k == "scale") t.state.kind = TweenState::Kind::Scale;
    else if (k == "rotate") t.state.kind = TweenState::Kind::Rotate;
    else throw FieldError("expected \"move\", \"scale\" or \"rotate\"");
}
void readEase(Tween& t, const json& j, LoadContext&) {
    try {
        t.state.easeType = easeFromName(j.is_string() ? j.get<std::string>() : "");
    } catch (const std::invalid_argument& e) {
        // The other readers here report a bad value as FieldError, so the ease lookup's own
        // exception is turned into one with the same text.
        throw FieldError(e.what());
    }
}
void readLoopType(Tween& t, const json& j, LoadContext&) {
    std::string k = j.is_string() ? j.get<std::string>() : "";
    if (k != "none" && k != "loop" && k != "pingpong") throw FieldError("expected \"none\", \"loop\" or \"pingpong\"");
    t.state.loopType = k;
}
void readFrom(Tween& t, const json& j, LoadContext& ctx) {
    FieldCodec<Vec3>::read(j, t.state.from, ctx);
    // Without this flag start() would ignore the value read and begin from the object's own.
    t.state.fromSet = true;
}
}  // namespace

void Tween::describe(Describe<Tween>& d) {
    d.field("id", &Tween::state, &TweenState::id);
    d.field("kind", "move, scale or rotate", readKind);
    d.field("target", &Tween::state, &TweenState::target);
    d.field("from", "vector", readFrom);
    d.field("to", &Tween::state, &TweenState::to);
    d.field("relative", &Tween::state, &TweenState::relative);
    d.field("local", &Tween::state, &TweenState::local);
    d.field("delay", &Tween::state, &TweenState::delay, Ranges::Seconds);
    d.field("time", &Tween::state, &TweenState::time, Ranges::Seconds);
    d.field("ease", "ease name", readEase);
    d.field("loops", &Tween::state, &TweenState::loops, Ranges::Loops);
    d.field("loopType", "none, loop or pingpong", readLoopType);
    d.field("autoPlay", &Tween::autoPlay);
}
REGISTER_COMPONENT(Tween);

// ---- the system ----------------------------------------------------------------------------

void TweenSystem::add(Tween* t) { scene_.push_back(t); }

// Starts all waiting tweens that share the id; those in a delay, running or finished are left
// alone until a rewind puts them back to Waiting.
void TweenSystem::playId(const std::string& id) {
    for (auto& r : scene_)
        if (Tween* t = r.get(); t && t->state.id == id && t->state.phase == TweenState::Phase::Waiting) t->state.start();
}

void TweenSystem::rewindAll() {
    for (auto& r : scene_)
        if (Tween* t = r.get()) t->state.rewind();
    for (auto& c : code_) c->rewind();
}

// Axes not named keep the object's present scale. All arguments are read before a running tween is
// replaced, so a table that throws leaves that one going.
void TweenSystem::scaleTo(GameObject* target, const TweenArgs& args) {
    if (!target) return;
    auto st = std::make_unique<TweenState>();
    st->target = target;
    st->kind = TweenState::Kind::Scale;
    Vec3 cur = target->localScale;
    st->to = cur;
    st->keepZ = true;
    st->easeType = EaseType::easeOutExpo;
    // The arguments hold exact types, so a plain literal such as 1 or 0.5 arrives as int or double
    // and must be tried as such beside float.
    auto num = [](const std::any& a) -> float {
        if (auto* f = std::any_cast<float>(&a)) return *f;
        if (auto* d = std::any_cast<double>(&a)) return float(*d);
        if (auto* i = std::any_cast<int>(&a)) return float(*i);
        throw std::invalid_argument("tween argument is not a number");
    };
    for (auto& [k, v] : args) {
        if (k == "x") st->to.x = num(v);
        else if (k == "y") st->to.y = num(v);
        else if (k == "z") {
            st->to.z = num(v);
            st->keepZ = false;
        } else if (k == "time") st->time = num(v);
        else if (k == "delay") st->delay = num(v);
        else if (k == "islocal") st->local = std::any_cast<bool>(v);
        else if (k == "easetype") {
            // Accepts the enum itself or its number, so 21 also means linear.
            if (auto* e = std::any_cast<EaseType>(&v)) st->easeType = *e;
            else st->easeType = EaseType(int(num(v)));
        } else throw std::invalid_argument("unknown tween argument \"" + k + "\"");
    }
    // A new scale tween on the same object takes over from a running one.
    std::erase_if(code_, [target](auto& c) { return c->target.get() == target && c->kind == TweenState::Kind::Scale; });
    // The new tween starts from the scale the replaced one had reached, so there is no jump.
    st->start();
    code_.push_back(std::move(st));
}

void TweenSystem::advance(float dt) {
    // Works on a copy, so the walk stays valid if tweens are added to scene_ meanwhile. A scene
    // tween on an inactive or disabled component pauses; those in code_ have no component and
    // depend only on their target.
    auto list = scene_;
    for (auto& r : list)
        if (Tween* t = r.get(); t && t->isActiveAndEnabled()) t->state.advance(dt);
    for (auto& c : code_) c->advance(dt);
    std::erase_if(code_, [](auto& c) { return !c->target || c->phase == TweenState::Phase::Finished; });
    std::erase_if(scene_, [](auto& r) { return !r; });
}

void Tweens::play(const std::string& id) { World::current().tweens().playId(id); }
void Tweens::rewindAll() { World::current().tweens().rewindAll(); }
void Tweens::scaleTo(GameObject* target, const TweenArgs& args) { World::current().tweens().scaleTo(target, args); }
