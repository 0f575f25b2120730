// Pointer input: press, drag (every frame while held) and release on the object that was
// pressed. The user interface is tested before the world, topmost first.
//
// Each press is looked up once: the overlay's question (does a canvas drawn over it take the
// press?) and the press itself share the answer, and what the press found (the object, its
// button and scroll view) is kept for the frames of the press: drags, scrolls and the release
// go to it. A release is looked up once too, at the first question about it while it is
// handled (a button's click, releaseLandsOn), and never taken from the press: what lies
// under it may have moved, hidden or gone since.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/world.h"

class GameObject;
class Button;
class ScrollView;

class InputSystem : public PointerPart {
public:
    explicit InputSystem(World& w) : world_(w) {}
    static InputSystem& of(World& w) { return static_cast<InputSystem&>(w.pointerInput()); }
    void queueDown(Vec2 p) override { events_.push_back({0, p}); }
    void queueMove(Vec2 p) override { events_.push_back({1, p}); }
    void queueUp(Vec2 p) override { events_.push_back({2, p}); }
    // Frame step 4. The world's overlay gets the presses that land on it (all of them while
    // it holds the game's time), with their moves and release.
    void step(bool gameHeld) override;
    Vec2 pointer() const override { return pointer_; }
    bool held() const override { return down_; }

    // What a press at p would reach, the two halves of the one hit test: a user-interface
    // object, else (asked only where the interface has nothing) a world object with a
    // collider (nullptr: nothing, also outside the picture area).
    GameObject* uiHit(Vec2 screen) const;
    GameObject* worldHit(Vec2 screen) const;
    GameObject* pressed() const { return worldPressed_.get(); }

    // For a component's onPointerUp: whether the release being handled lands on o in the
    // world (o or a child of it is the world object it reaches, and nothing of the user
    // interface lies on top there). The release's answer is kept from the first question
    // until the next component is called, or until a yes (the caller acts on it, and what
    // it does may change what lies there); asked outside a release, or of another point, it
    // is looked up for that point alone.
    bool releaseLandsOn(const GameObject* o, Vec2 screen);

private:
    void down(Vec2 p, GameObject* ui);
    void move(Vec2 p);
    void up(Vec2 p);
    struct Ev {
        int kind;
        Vec2 p;
    };
    World& world_;
    std::vector<Ev> events_;
    Vec2 pointer_;
    Vec2 pressAt_;
    bool down_ = false;
    bool scrolling_ = false;
    bool overlayPress_ = false;
    Ref<GameObject> worldPressed_;
    Ref<Button> button_;
    Ref<ScrollView> scroll_;
    Ref<GameObject> uiPressed_;
    // What the release being handled reaches, each half looked up when it is first needed.
    struct Release {
        bool open = false;
        Vec2 at;
        bool uiKnown = false, worldKnown = false;
        Ref<GameObject> ui, world;
    };
    Release release_;
    GameObject* releaseUi(Vec2 p);
    GameObject* releaseWorld(Vec2 p);
    void forgetRelease();
};
