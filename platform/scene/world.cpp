/*
 * Owns the objects of a running game and drives them frame by frame. objects_ holds ownership,
 * while roots_ and the children lists give the tree that searches and activeComponents() walk.
 * Components are woken on activation, queued in pendingStart_, started by flushStarts() and only
 * then updated by step(). step() fixes the order of a frame: scene load, posted work, starts,
 * input, updates, delayed calls, tweens, triggers, drawing and, near the end, the removal of
 * objects that destroy() only marked. Worlds can be nested: g_current names the one at work, and
 * step() and the destructor put the earlier one back.
 */
#include "platform/scene/world.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/scene/clock.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"

namespace {
World* g_current = nullptr;
}

World::World(const WorldOptions& opts) : opts_(opts) {
    // Remembered for the destructor, which makes it current again; nested worlds must therefore go
    // in the reverse order of their making.
    previous_ = g_current;
    g_current = this;
    screenW_ = std::max(1, opts.width);
    screenH_ = std::max(1, opts.height);
    tallest_ = Settings::shape("tallest_screen");
    widest_ = Settings::shape("widest_screen");
    Assets::setRoot(opts.assetsDir);
    if (opts.newRun) Registry::resetSlots();
    // A seed of 0 means none was given, and the clock supplies one. A lookOnly world does not
    // touch the random sequence.
    if (!opts.lookOnly) Random::seed(opts.seed ? opts.seed : unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    scenes_ = std::make_unique<SceneManager>(*this);
    tweens_ = std::make_unique<TweenSystem>();
    parts_ = WorldPart::makeAll(*this);
    for (auto& p : parts_)
        if (p.step == WorldPart::Input) pointerPart_ = dynamic_cast<PointerPart*>(p.part.get());
    // The pointer calls below use pointerPart_ without a check, so a world without one is refused
    // here.
    if (!pointerPart_) throw std::logic_error("no pointer input is linked into the program");
}

World::~World() {
    // Runs while the objects and the world are still whole, before anything is taken down.
    for (auto& p : parts_) p.part->closing();  // photos in flight post back to this world
    // Components may look at the world while they go.
    for (auto* r : roots_) r->kept_ = false;
    // With the kept_ marks cleared above, being kept no longer saves a root from this.
    destroyAllButKept();
    objects_.clear();
    // Restored only after the objects are gone, so that an onDestroy can still ask for the current
    // world.
    g_current = previous_;
}

World& World::current() {
    if (!g_current) throw std::logic_error("no world");
    return *g_current;
}
bool World::exists() { return g_current != nullptr; }

void World::setScreenSize(int w, int h) {
    // At least one pixel each way, as fitIn() divides by the height and by the ratio of the two.
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

void World::setInsets(float top, float bottom) {
    insetTop_ = std::max(0.0f, top);
    insetBottom_ = std::max(0.0f, bottom);
}

void World::setShapeRange(float tallest, float widest) {
    tallest_ = std::max(0.0f, tallest);
    widest_ = std::max(0.0f, widest);
}

void World::takeViewOf(const World& o) {
    screenW_ = o.screenW_;
    screenH_ = o.screenH_;
    insetTop_ = o.insetTop_;
    insetBottom_ = std::max(o.insetBottom_, o.bottomInset());
    tallest_ = o.tallest_;
    widest_ = o.widest_;
}

// Gives the part of the screen the picture fills, after the insets and the shape limits, both of
// which are width divided by height; a limit of 0 is off. At 2000 by 1000 with no insets and
// widest 0.75, the picture is 750 wide and starts at x = 625. At 1000 by 2500 with tallest 0.5, it
// is 2000 high and starts at y = 250.
ScreenRect World::fitIn(float insetTop, float insetBottom) const {
    float top = std::min(insetTop, float(screenH_) - 1.0f);
    // The insets are cut down where they would meet, so at least one pixel of height is left.
    float h = std::max(1.0f, float(screenH_) - top - std::min(insetBottom, float(screenH_) - 1.0f - top));
    float w = float(screenW_);
    ScreenRect v{0, top, w, h};
    if (widest_ > 0 && w / h > widest_) {  // a wide window: the picture stands in its middle
        v.w = std::max(1.0f, std::round(h * widest_));
        v.x = std::round((w - v.w) / 2);
    } else if (tallest_ > 0 && w / h < tallest_) {  // very tall and narrow: bands above and below
        v.h = std::max(1.0f, std::round(w / tallest_));
        v.y = top + std::round((h - v.h) / 2);
    }
    return v;
}

void World::pointerDown(Vec2 p) { pointerPart_->queueDown(p); }
void World::pointerMove(Vec2 p) { pointerPart_->queueMove(p); }
void World::pointerUp(Vec2 p) { pointerPart_->queueUp(p); }
Vec2 World::pointer() const { return pointerPart_->pointer(); }
bool World::pointerHeld() const { return pointerPart_->held(); }

void World::sceneCleared() {
    for (auto& p : parts_) p.part->sceneCleared();
}

void World::runParts(WorldPart::Step step, bool held) {
    for (auto& p : parts_)
        if (p.step == step) p.part->step(held);
}

// ---- objects -----------------------------------------------------------------------------

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, name);
    GameObject* raw = o.get();
    raw->serial_ = Handle::next();
    touch();
    // A child belongs to its parent's scene, whichever scene is current; only a new root takes the
    // world's own handle.
    raw->sceneHandle_ = parent ? parent->sceneHandle_ : sceneHandle_;
    objects_.emplace(raw, std::move(o));
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(raw);
    else
        roots_.push_back(raw);
    return raw;
}

void World::detachRoot(GameObject* o) {
    std::erase(roots_, o);
    touch();
}
void World::attachRoot(GameObject* o) {
    touch();
    // A root listed twice would be visited twice by each walk over roots_, so a repeated call adds
    // nothing.
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

namespace {
// What in a tree cannot be copied (a component of a class that has no copy), or "".
std::string uncopyable(const GameObject* root) {
    std::vector<const GameObject*> todo{root};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        for (auto& c : o->components()) {
            const ClassInfo* ci = c->classInfo();
            if (!ci || !ci->clone) return "its component " + c->className() + " (on \"" + o->path() + "\") cannot be copied";
        }
        for (auto* ch : o->children()) todo.push_back(ch);
    }
    return "";
}
}  // namespace

// Copies a whole tree under `parent`, or as a new root when that is null. The work goes in three
// passes: make all objects with their components, point references at the copies, then wake the
// tree. Returns null for a null original or one that cannot be copied.
GameObject* World::instantiate(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    // All of the tree or nothing: a copy that silently lacks a component would behave
    // differently from its template.
    if (std::string why = uncopyable(original); !why.empty()) {
        Log::error("engine: cannot copy \"" + original->path() + "\": " + why);
        return nullptr;
    }
    bool wasLoading = loading_;
    // While this is set, objectActivated() and componentEnabled() return at once, so no awake can
    // see a half-built tree or references that still lead to the original.
    loading_ = true;  // awake once the whole copy exists
    // Pairs of (original, copy), made in the order the original's tree is walked (parents
    // before children, children in their order), as the original was made.
    ObjectPairs pairs;
    std::vector<std::pair<GameObject*, GameObject*>> todo{{original, parent}};  // (source, parent of its copy)
    while (!todo.empty()) {
        auto [src, into] = todo.back();
        todo.pop_back();
        GameObject* dst = createObject(src->name, into);
        pairs.push_back({src, dst});
        dst->tag = src->tag;
        dst->localPosition = src->localPosition;
        dst->localScale = src->localScale;
        dst->localRotation = src->localRotation;
        dst->setActiveSilently(src->activeSelf());
        for (auto& c : src->components()) {
            // uncopyable() has already checked that each component has class info and a clone
            // function, so neither is tested again.
            auto made = c->classInfo()->clone(*c);
            made->setEnabledSilently(c->enabled());
            dst->attach(std::move(made));
        }
        // The stack hands back the last entry first, so children are pushed in reverse to be made
        // in their own order.
        for (auto it = src->children().rbegin(); it != src->children().rend(); ++it) todo.push_back({*it, dst});
    }
    GameObject* copy = pairs.front().second;
    // References inside the copy that point into the original now point into the copy.
    for (auto& [src, dst] : pairs)
        for (auto& c : dst->components()) c->remapReferences(pairs);
    loading_ = wasLoading;
    // If the copy is made inside another load, waking is left to whoever began that one.
    if (!loading_ && copy->activeInHierarchy()) copy->hierarchyActivated();
    return copy;
}

// Marks the whole tree at once, so searches and updates skip it, but frees nothing:
// destroyMarked() does that near the end of the step. Until then pointers to it stay valid. A
// second call on a marked object does nothing.
void World::destroy(GameObject* o) {
    if (!o || o->destroyRequested_) return;
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->destroyRequested_ = true;
        for (auto* ch : g->children_) mark(ch);
    };
    mark(o);
    toDestroy_.push_back(o);
    touch();
}

void World::keep(GameObject* o) {
    if (!o) return;
    // destroyAllButKept() looks at the mark on roots only, so a kept object has to become one.
    if (o->parent_) o->setParent(nullptr, true);
    std::function<void(GameObject*)> k = [&](GameObject* g) {
        g->kept_ = true;
        for (auto* ch : g->children_) k(ch);
    };
    k(o);
}

// Frees o and its tree, children first, so a child's onDestroy can still reach its parent. After
// this, o is a dangling pointer. `fromRoots` is false when the caller rebuilds roots_ itself.
void World::removeObject(GameObject* o, bool fromRoots) {
    // Each child takes itself out of children_ as it goes, so the loop needs a copy of the list.
    for (auto* ch : std::vector<GameObject*>(o->children_)) removeObject(ch);
    for (auto& c : o->components_) {
        // onDestroy is paired with awake: a component that never woke goes without it.
        if (c->awoken_) c->onDestroy();
    }
    if (o->parent_)
        std::erase(o->parent_->children_, o);
    else if (fromRoots)
        std::erase(roots_, o);
    o->parent_ = nullptr;
    objects_.erase(o);
    touch();
}

// Roots survive if they are kept or belong to the scene `spared`; the others go at once with their
// trees, without waiting for the end of the frame.
void World::destroyAllButKept(int spared) {
    std::vector<GameObject*> keep, drop;
    for (auto* r : roots_) (r->kept_ || r->sceneHandle_ == spared ? keep : drop).push_back(r);
    for (auto* r : drop) {
        r->destroyRequested_ = true;
        removeObject(r, false);
    }
    roots_ = std::move(keep);
    touch();
}

void World::destroyNow(GameObject* o) {
    o->destroyRequested_ = true;
    removeObject(o);
}

void World::destroyMarked() {
    // The list is moved out first, so a destroy() called from an onDestroy joins a new list and is
    // carried out in the next step.
    auto list = std::move(toDestroy_);
    toDestroy_.clear();
    for (auto& r : list) {
        // It may already be gone with a parent destroyed earlier in this list, and a new object
        // made meanwhile (by an onDestroy) may have its address: a Ref tells.
        if (GameObject* o = r.get()) removeObject(o);
    }
}

// Searches depth first, a parent before its children, and stops at the first match. An inactive
// object hides its whole subtree.
static void findIn(GameObject* o, const std::string& name, GameObject*& out) {
    if (out || !o->activeSelf() || o->destroyRequested()) return;
    if (o->name == name) {
        out = o;
        return;
    }
    for (auto* ch : o->children()) findIn(ch, name, out);
}

GameObject* World::find(const std::string& name) const {
    GameObject* out = nullptr;
    for (auto* r : roots_) findIn(r, name, out);
    return out;
}

// For "Canvas/Panel/Title" the root must be named "Canvas", and findChild gets "Panel/Title". If
// that fails, the next root of the same name is tried. Unlike find(), it does not pass over
// inactive roots.
GameObject* World::findPath(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name != head || r->destroyRequested()) continue;
        if (slash == std::string::npos) return r;
        if (auto* f = r->findChild(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

std::vector<GameObject*> World::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf() || o->destroyRequested()) return;
        if (o->tag == tag) out.push_back(o);
        for (auto* ch : o->children()) walk(ch);
    };
    for (auto* r : roots_) walk(r);
    return out;
}

// Takes in inactive objects and those marked for destruction, which find() and findWithTag() leave
// out.
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        out.push_back(o);
        for (auto* ch : o->children()) walk(ch);
    };
    for (auto* r : roots_) walk(r);
    return out;
}

void World::appendActive(GameObject* o, std::vector<Component*>& out) const {
    if (!o->activeSelf() || o->destroyRequested()) return;
    for (auto& c : o->components()) out.push_back(c.get());
    for (auto* ch : o->children()) appendActive(ch, out);
}

// The list is rebuilt only when version_ has moved on. It goes by active objects, so disabled
// components are in it and callers must check for themselves. The reference shows new contents
// after a rebuild; copy it before running code that may change the tree.
const std::vector<Component*>& World::activeComponents() const {
    if (cachedVersion_ != version_) {
        active_.clear();
        for (auto* r : roots_) appendActive(r, active_);
        cachedVersion_ = version_;
    }
    return active_;
}

// ---- lifecycle ---------------------------------------------------------------------------

void World::objectActivated(GameObject* o) {
    if (loading_ || o->destroyRequested_) return;
    // Goes by index and reads the size anew each time, because an awake may add components and
    // move the vector's storage.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        Ref<Component> alive(c);
        if (!c->awoken_) {
            // Set before the call, so that an awake which activates its own object again does not
            // run twice.
            c->awoken_ = true;
            c->awake();
            // awake may have destroyed the component, and its object with it, so nothing here may
            // be touched any more.
            if (!alive) return;
        }
        if (c->enabled_ && !c->enableSent_) {
            c->enableSent_ = true;
            c->onEnable();
        }
        if (c->enabled_ && !c->started_) pendingStart_.push_back(c);
    }
}

// The same steps as objectActivated() for a single component. On an inactive object nothing
// happens yet; its activation will send them later.
void World::componentEnabled(Component* c) {
    GameObject* o = c->owner_;
    if (!o || loading_ || !o->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (!c->enableSent_) {
        c->enableSent_ = true;
        c->onEnable();
    }
    if (!c->started_) pendingStart_.push_back(c);
}

void World::flushStarts() {
    // Starting one component may show objects or enable others; keep going until none wait.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : list) {
            Component* c = r.get();
            // A component that is disabled or inactive by now is dropped from the queue; enabling
            // or activating it queues it again. Since one may be queued twice, started_ keeps
            // start() to a single run.
            if (!c || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy() || c->owner_->destroyRequested_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

// Lists a component once however many calls and routines it has, so that runScheduled() visits it
// once.
void World::scheduled(Component* c) {
    for (auto& r : scheduled_)
        if (r.get() == c) return;
    scheduled_.push_back(c);
}

void World::runScheduled() {
    // Due delayed calls, in the order they fall due.
    struct Due {
        Ref<Component> c;
        std::string method;
        double due;
        long long seq;
    };
    // The due calls are collected and taken off their components before any of them runs, as a
    // call may schedule new ones and change the lists being walked.
    std::vector<Due> due;
    std::erase_if(scheduled_, [](auto& r) { return !r; });
    for (auto& r : scheduled_) {
        Component* c = r.get();
        auto& inv = c->invokes_;
        for (auto it = inv.begin(); it != inv.end();) {
            // A call waits for a later frame than the one it records, even with no delay. The
            // small margin covers rounding: ten steps of 0.1 add up to slightly less than 1, and a
            // call due at 1 should not slip a frame.
            if (it->frame < frame_ && it->due <= time_ + 1e-6) {
                due.push_back({c, it->method, it->due, it->seq});
                it = inv.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Calls due at the same time run in the order of seq.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& d : due) {
        Component* c = d.c.get();
        // An earlier call in this batch may have destroyed the component or marked its object.
        if (!c || c->owner_->destroyRequested_) continue;
        if (auto* m = c->classInfo() ? c->classInfo()->method(d.method) : nullptr) m->call(c, {});
    }
    // Timed routines.
    auto list = scheduled_;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c) continue;
        for (std::size_t i = 0; i < c->routines_.size();) {
            Ref<Component> alive(c);
            bool more = c->routines_[i].resumeIfDue(time_, frame_);
            // The routine may have destroyed its own component, and routines_ with it.
            if (!alive) break;
            if (!more) {
                // The next routine moves into slot i, so i stays as it is.
                c->routines_.erase(c->routines_.begin() + long(i));
            } else {
                ++i;
            }
        }
    }
    // Removed only when no call or routine is left waiting, including those added during this run.
    std::erase_if(scheduled_, [](auto& r) { return !r || (r->invokes_.empty() && r->routines_.empty()); });
}

void World::atEndOfFrame(std::function<void()> f) { endOfFrame_.push_back(std::move(f)); }

// May be called from other threads: the lock guards the list, and the function itself runs in
// step().
void World::post(std::function<void()> f) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(f));
}

// ---- the frame ---------------------------------------------------------------------------

void World::step(double dt) {
    World* prev = g_current;
    // Code run in this step finds this world through World::current(), even if another was current
    // before; the last line puts that one back.
    g_current = this;
    ++frame_;
    dt_ = float(dt);
    clock_ += dt;
    // While the overlay holds the game's time (a full-screen advert), only posted work, the
    // overlay, its presses and the drawing go on.
    bool held = overlay_ && overlay_->holdsTime();
    // clock_ runs on while time is held, but time_ stands still, so delayed calls and routines do
    // not come due.
    if (!held) time_ += dt;

    // 1. scene load
    std::chrono::steady_clock::time_point loadBegan;
    // While time is held, a requested scene stays pending and is loaded in the first step after.
    bool loaded = !held && scenes_->hasPending();
    if (loaded) {
        loadBegan = std::chrono::steady_clock::now();
        scenes_->applyPending();
    }
    // 2. posted work
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Taking the whole list and letting go of the lock lets a posted function call post()
        // itself without a deadlock; what it adds runs in the next step.
        posted.swap(posted_);
    }
    for (auto& f : posted) f();
    if (overlay_) overlay_->frame(dt);
    // 3. start
    flushStarts();
    // 4. input
    runParts(WorldPart::Input, held);
    // Input may show objects or enable components; starting them now lets them have their first
    // update in this same frame.
    flushStarts();
    if (!held) {
        // 5. update
        for (auto* c : std::vector<Component*>(activeComponents())) {
            Ref<Component> alive(c);
            if (alive && c->enabled_ && c->started_ && !c->owner_->destroyRequested_) c->update();
        }
        // 6. delayed calls and routines
        runScheduled();
        // 7. tweens, animations, particles
        tweens_->advance(dt_);
        for (auto* c : activeComponents())
            if (c->kind() & (Component::AnimatorKind | Component::ParticleKind)) c->animate(dt_);
        // 8. triggers
        runParts(WorldPart::Triggers, held);
        // Starts what the updates, routines and triggers brought up, before it is drawn; its first
        // update comes in the next frame.
        flushStarts();
    }
    // 9. draw
    runParts(WorldPart::Draw, held);
    if (loaded && renderer_) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "scene shown %.1f ms after its load began",
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadBegan).count());
        Log::engine(buf);
    }
    // 10. end of frame
    auto eof = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& f : eof) f();
    // 11. destroy
    destroyMarked();
    runParts(WorldPart::Sounds, held);
    g_current = prev;
}

// Makes the copy a root, so its local values are also its world values. They are set after
// World::instantiate() has returned, so an awake that ran there saw the original's position and
// rotation.
GameObject* Objects::instantiate(GameObject* original, Vec3 position, Quat rotation) {
    GameObject* copy = World::current().instantiate(original, nullptr);
    if (copy) {
        copy->localPosition = position;
        copy->localRotation = rotation;
    }
    return copy;
}
