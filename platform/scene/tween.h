// Tweens: move, scale or rotate an object over time, set up in scene data with an id, or
// started from code with a table of named arguments.
#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

// Ease types; the numbers are part of the named-argument interface ("easetype").
enum class EaseType {
    easeInQuad = 0, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc, linear = 21, spring, easeInBounce, easeOutBounce,
    easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic,
    easeInOutElastic, punch
};
float ease(EaseType e, float t);
EaseType easeFromName(const std::string& name);  // throws std::invalid_argument

// One tween, owned by a Tween component (scene data) or by the tween system (code).
struct TweenState {
    enum class Kind { Move, Scale, Rotate };
    enum class Phase { Waiting, Delay, Running, Finished };
    Ref<GameObject> target;
    Kind kind = Kind::Move;
    std::string id;
    Vec3 from, to;
    bool fromSet = false;  // from taken at the first start when false
    bool relative = false; // to is an offset from the start value
    bool local = true;
    bool keepZ = false;    // leave the z component as it is
    float delay = 0, time = 1;
    EaseType easeType = EaseType::easeOutQuad;
    int loops = 0;                 // extra runs; -1 for ever
    std::string loopType = "none";  // none, loop, pingpong
    Phase phase = Phase::Waiting;
    float t = 0;
    int done = 0;
    Vec3 saved;  // the object's value when the tween was set up, for rewinding
    bool savedSet = false;
    Vec3 startValue, endValue;
    bool forward = true;

    void start();
    void rewind();
    void forgetProgress();  // back to how it was set up, nothing played or saved
    void advance(float dt);
    Vec3 read() const;
    void apply(Vec3 v) const;
};

class Tween : public Component {
public:
    Tween() = default;
    // A copy takes the set-up, not the progress: it waits to play as a new tween does.
    Tween(const Tween& o);
    TweenState state;
    bool autoPlay = false;
    void awake() override;
    void start() override;
    static void describe(Describe<Tween>& d);
};

// Named arguments for Tweens::scaleTo: "x", "y", "z" (float), "islocal" (bool),
// "easetype" (EaseType), "time", "delay" (float).
using TweenArgs = std::vector<std::pair<std::string, std::any>>;

class TweenSystem {
public:
    void add(Tween* t);  // dropped again once its component is gone
    void playId(const std::string& id);  // only tweens waiting to play start
    void rewindAll();
    void scaleTo(GameObject* target, const TweenArgs& args);
    void advance(float dt);

private:
    std::vector<Ref<Tween>> scene_;
    std::vector<std::unique_ptr<TweenState>> code_;
};

class Tweens {
public:
    static void play(const std::string& id);
    static void rewindAll();
    static void scaleTo(GameObject* target, const TweenArgs& args);
};
