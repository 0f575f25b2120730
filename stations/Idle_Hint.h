// Shows a scene left alone where to start: after `delay` seconds without a touch the hand
// picture on this object sweeps from `from` (a flavour, a scoop, a tub) to `to` (the machine,
// the cone), over and over, until the child touches the screen. While any of `busy` is shown
// (a pour running, Next up) there is no hint. `from` and `to` may be world or user-interface
// objects; this object is a user-interface image straight under its canvas. Once a flavour
// source has been pressed in this visit, the hand goes from `thenFrom` to `thenTo` instead,
// where they are set (the waffle cone: from the cone to the filled dispenser). A `from`
// scrolled out of its list's window starts the hand at the first of its neighbours in sight.
// Where one of several objects may be the one shown (the treat of the product, the grid that
// is open), `toOneOf` and `thenFromOneOf` name them all and the first shown serves, in place
// of an unset `to` or `thenFrom`. With `thenWhile` set, the second pair serves while that
// object is shown (a grid open) instead of once a flavour source was pressed.
// Every other round shows the tap way instead of the sweep: the hand taps `from`, then `to`.
// Where `from` and `to` are one object the hand only taps it. While a tap has picked
// something (DragBase), the hand taps `to` (or `thenTo`), where it will go.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Idle_Hint : public Behaviour {
public:
    Ref<GameObject> from;
    Ref<GameObject> to;
    Ref<GameObject> thenFrom;
    Ref<GameObject> thenTo;
    std::vector<Ref<GameObject>> busy;
    std::vector<Ref<GameObject>> toOneOf;
    std::vector<Ref<GameObject>> thenFromOneOf;
    Ref<GameObject> thenWhile;
    float delay = 4.0f;      // seconds without a touch before the hint shows
    float sweep = 1.4f;      // seconds from `from` to `to`
    float rest = 0.6f;       // seconds the hand stays at `to` before the next sweep
    Vec2 fingertip{-48, 85};  // where the finger points, from the picture's centre (canvas units)

    void start() override;
    void update() override;
    bool showing() const { return showing_; }
    static void describe(Describe<Idle_Hint>& d);

private:
    void show(bool on);
    float idle_ = 0;
    bool showing_ = false;
    Vec3 restScale_{1, 1, 1};
};
