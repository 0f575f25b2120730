// Pointer input: press, drag (every frame while held) and release on the object that was
// pressed. The user interface is tested before the world, topmost first.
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

    // What a press at p would reach: a user-interface object, else a world object with a
    // collider (nullptr: nothing, also outside the picture area).
    GameObject* uiHit(Vec2 screen) const;
    GameObject* worldHit(Vec2 screen) const;
    GameObject* pressed() const { return worldPressed_.get(); }

private:
    void down(Vec2 p);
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
};
