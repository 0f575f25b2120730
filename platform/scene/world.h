// World: every loaded object and the fixed order of one frame.
//
// One frame, in this order:
//   1. apply a requested scene load (the old scene's objects, calls and routines go)
//   2. work posted from other threads
//   3. start what is new (awake already ran when the object became active)
//   4. pointer input: press, drag, release, button clicks
//   5. update
//   6. due delayed calls and timed routines
//   7. tweens and animations, particles
//   8. trigger entries (collected, then dispatched)
//   9. draw (when a renderer is attached), the overlay last
//  10. end-of-frame work (screen capture)
//  11. destroy what was marked
//  12. sounds that start on creation (after the destruction, so a copy that removed itself
//      in this frame makes no sound)
// While the overlay holds the game's time, steps 1 and 5 to 8 wait and presses go to it.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <functional>
#include <mutex>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/scene/overlay.h"
#include "platform/scene/world_part.h"

class Component;
class Renderer;
class SceneManager;
class TweenSystem;

struct WorldOptions {
    std::string assetsDir = "assets";
    std::string dataDir;          // preferences; empty: no persistence
    std::string picturesDir;      // photo albums; empty: the user's pictures folder
    int width = 540, height = 960;  // screen (canvas) size in pixels
    bool newRun = true;           // reset every process-wide slot, as a fresh start of the game
    unsigned seed = 0;            // 0: seeded from the clock
    // A world made only to look at a scene beside the running one (what it would draw): the
    // game's random numbers, slots and photos are left alone. Give it newRun = false.
    bool lookOnly = false;
};

class World {
public:
    explicit World(const WorldOptions& opts = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();  // the world that game code talks to
    static bool exists();

    // ---- the frame
    void step(double dt);
    long long frame() const { return frame_; }
    double time() const { return time_; }    // the game's time: stands still while the overlay holds it
    double clock() const { return clock_; }  // every frame's time, held or not
    float dt() const { return dt_; }

    // ---- screen and pointer
    void setScreenSize(int w, int h);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // The picture: the largest part of the screen, centred, whose shape lies between the
    // tallest and the widest shape the scenes are laid out for (settings "tallest_screen"
    // and "widest_screen"; any shape without them), clear of the insets and of the strip the
    // overlay keeps at the bottom (a banner advert). The camera and the canvases fit inside
    // it; the rest of the screen shows the scene's backdrop.
    ScreenRect view() const { return fitIn(insetTop_, std::max(insetBottom_, bottomInset())); }
    // The same without the overlay's strip: where a canvas drawn over the overlay goes.
    ScreenRect wholeView() const { return fitIn(insetTop_, insetBottom_); }
    // Bands at the top and bottom of the screen that the picture keeps clear of, in screen
    // pixels.
    void setInsets(float top, float bottom);
    // Bounds of the picture's shape, width / height; 0 leaves that side open.
    void setShapeRange(float tallest, float widest);
    // The screen, insets, shape bounds and the overlay's strip of another world, so that this
    // one lays its picture out the same (a look-only world beside the running one).
    void takeViewOf(const World& other);
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    Vec2 pointer() const;
    bool pointerHeld() const;

    // ---- objects
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* instantiate(GameObject* original, GameObject* parent = nullptr);
    void destroy(GameObject* o);
    void keep(GameObject* o);  // survive scene loads
    GameObject* find(const std::string& name) const;
    GameObject* findPath(const std::string& path) const;  // "Root/child", shown or not
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::vector<GameObject*> allObjects() const;  // hierarchy order, shown or not
    template <class T>
    T* findFirst() const {
        for (auto* c : activeComponents())
            if (auto t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (auto* c : activeComponents())
            if (auto t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Components of the active objects, in hierarchy order. Kept between changes of the
    // tree; take a copy before calling out to game code that may change it.
    const std::vector<Component*>& activeComponents() const;
    void touch() { ++version_; }  // the tree or an activation changed

    // ---- subsystems
    SceneManager& scenes() { return *scenes_; }
    TweenSystem& tweens() { return *tweens_; }
    // The parts above the world (world_part.h): the pointer's (InputSystem::of(world)), and
    // a scene load telling every part that the scene left is gone.
    PointerPart& pointerInput() const { return *pointerPart_; }
    void sceneCleared();
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    const WorldOptions& options() const { return opts_; }

    // What is drawn over the scene and takes the pointer first (see overlay.h); may be null.
    void setOverlay(std::unique_ptr<Overlay> o) { overlay_ = std::move(o); }
    Overlay* overlay() const { return overlay_.get(); }
    float bottomInset() const { return overlay_ ? overlay_->bottomInset() : 0.0f; }

    // Work run at the end of the current frame, after drawing (screen capture).
    void atEndOfFrame(std::function<void()> f);
    // Thread-safe: run f on the main thread at the start of the next frame.
    void post(std::function<void()> f);

    // ---- engine bookkeeping, used by objects and components
    void objectActivated(GameObject* o);
    void componentEnabled(Component* c);
    void scheduled(Component* c);
    int currentSceneHandle() const { return sceneHandle_; }
    void setLoadingSceneHandle(int h) { sceneHandle_ = h; }
    void destroyNow(GameObject* o);  // scene unload only
    // Every object goes but the kept ones and those of the scene with handle `spared`.
    void destroyAllButKept(int spared = -1);
    void detachRoot(GameObject* o);
    void attachRoot(GameObject* o);
    bool objectIsLive(const GameObject* o) const { return !loading_ && !o->destroyRequested(); }
    void setLoading(bool on) { loading_ = on; }
    void flushStarts();
    int nextSceneHandle() { return ++lastSceneHandle_; }

private:
    void runScheduled();
    void runParts(WorldPart::Step step, bool held);
    void destroyMarked();
    void removeObject(GameObject* o, bool fromRoots = true);
    void appendActive(GameObject* o, std::vector<Component*>& out) const;

    WorldOptions opts_;
    World* previous_ = nullptr;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<GameObject>> toDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> scheduled_;
    std::vector<std::function<void()>> endOfFrame_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<WorldPart::Made> parts_;
    PointerPart* pointerPart_ = nullptr;
    std::unique_ptr<TweenSystem> tweens_;
    Renderer* renderer_ = nullptr;
    long long frame_ = 0;
    double time_ = 0;
    double clock_ = 0;
    float dt_ = 1.0f / 60.0f;
    ScreenRect fitIn(float top, float bottom) const;
    int screenW_ = 540, screenH_ = 960;
    float insetTop_ = 0, insetBottom_ = 0;
    float tallest_ = 0, widest_ = 0;
    int sceneHandle_ = 0;
    int lastSceneHandle_ = 0;
    unsigned long long version_ = 1;
    mutable unsigned long long cachedVersion_ = 0;
    mutable std::vector<Component*> active_;
    bool loading_ = false;
    std::unique_ptr<Overlay> overlay_;  // last: it goes before the queue it may post to
};

// Facades that game code uses; all talk to World::current().
class Objects {
public:
    static GameObject* find(const std::string& name) { return World::current().find(name); }
    static std::vector<GameObject*> findWithTag(const std::string& tag) { return World::current().findWithTag(tag); }
    template <class T>
    static T* findFirst() { return World::current().findFirst<T>(); }
    static GameObject* create(const std::string& name, GameObject* parent = nullptr) {
        return World::current().createObject(name, parent);
    }
    // A copy of original (components and children), top level, at a world position with the
    // given rotation (none unless one is given). References inside the copied tree point into
    // the copy. A tree holding a component that cannot be copied is not copied: an error line
    // names it, and the result is null.
    static GameObject* instantiate(GameObject* original, Vec3 position, Quat rotation = {});
    static void destroy(GameObject* o) { World::current().destroy(o); }
    static void keep(GameObject* o) { World::current().keep(o); }
};

class Screen {
public:
    static int width() { return World::current().screenWidth(); }
    static int height() { return World::current().screenHeight(); }
};

