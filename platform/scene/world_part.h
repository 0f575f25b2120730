// The parts of the engine above the world that its frame calls: pointer input (step 4),
// trigger entries (step 8), drawing (step 9), the sounds that start on creation (step 12),
// and what must end before a world goes (photos in flight). Each is declared to the world
// here and registered once by the folder that owns it (WORLD_PART), so that the world
// includes none of them; every world makes one of each when it is made.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.h"

class World;

class WorldPart {
public:
    // Where in the frame a part runs; Aside: at no step, it only hears of scene loads and of
    // the world's end.
    enum Step { Input, Triggers, Draw, Sounds, Aside };
    virtual ~WorldPart() = default;
    // The frame reached this part's step; `held`: the overlay holds the game's time.
    virtual void step(bool /*held*/) {}
    // A scene load has dropped the objects of the scene left.
    virtual void sceneCleared() {}
    // The world is about to go, its objects still there.
    virtual void closing() {}

    using Maker = std::unique_ptr<WorldPart> (*)(World&);
    // At static initialisation; returns true so that a registration can be a static.
    static bool add(Step step, Maker make);
    struct Made {
        Step step;
        std::unique_ptr<WorldPart> part;
    };
    static std::vector<Made> makeAll(World& w);
};

// The part at the Input step: the world hands it what the pointer does, and asks it where the
// pointer is.
class PointerPart : public WorldPart {
public:
    virtual void queueDown(Vec2 screen) = 0;
    virtual void queueMove(Vec2 screen) = 0;
    virtual void queueUp(Vec2 screen) = 0;
    virtual Vec2 pointer() const = 0;
    virtual bool held() const = 0;
};

#define WORLD_PART_CAT2(a, b) a##b
#define WORLD_PART_CAT(a, b) WORLD_PART_CAT2(a, b)
// WORLD_PART(Step, Type): every world makes a Type(World&) for that step.
#define WORLD_PART(step, Type)                                                                    \
    static const bool WORLD_PART_CAT(world_part_, __LINE__) = WorldPart::add(                    \
        WorldPart::step, [](World& w) -> std::unique_ptr<WorldPart> { return std::make_unique<Type>(w); })
