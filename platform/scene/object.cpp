/*
 * Keeps the object tree, its activation and its transforms. Only local transforms are stored;
 * world values are worked out by walking up the parents at each call. Changes to the tree, the
 * active flags or the component list are reported to the world through touch, and objects that
 * become active are passed to its objectActivated, parents before children.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

GameObject::GameObject(World& w, std::string n) : name(std::move(n)), world_(&w) {}

GameObject::~GameObject() { markDead(); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Comparing the state before and after means that a switch under a hidden parent changes the
    // flag and sends no life steps.
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    world_->touch();
    if (!wasActive && activeInHierarchy()) hierarchyActivated();
    if (wasActive && !activeInHierarchy()) hierarchyDeactivated();
}

void GameObject::hierarchyDeactivated() {
    // Components told they were enabled hear that they are off now, so that showing the
    // object again enables them again.
    for (auto& c : components_)
        if (c->enableSent_) {
            // Cleared before the call, so that a nested hide or disable from inside onDisable does
            // not send it twice.
            c->enableSent_ = false;
            c->onDisable();
        }
    // Walks a copy, because onDisable may change the child list. Children switched off themselves
    // were inactive already and are skipped with all below them.
    for (auto* ch : std::vector<GameObject*>(children_))
        if (ch->activeSelf_) ch->hierarchyDeactivated();
}

void GameObject::hierarchyActivated() {
    // Checked again at each level, since the steps run for a parent may have hidden this object or
    // asked for its destruction.
    if (!activeInHierarchy() || destroyRequested_) return;
    world_->objectActivated(this);
    for (auto* ch : std::vector<GameObject*>(children_))
        if (ch->activeSelf_) ch->hierarchyActivated();
}

void GameObject::setActiveSilently(bool on) {
    activeSelf_ = on;
    world_->touch();
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // The walk starts at p itself, so making an object its own parent is refused too.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) return;  // no cycles
    // Must be read before the links change, as it depends on the old parent.
    Vec3 worldPos = position();
    bool wasActive = activeInHierarchy();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        // An object without a parent is in the world's list of roots, and has to leave it before
        // it joins a child list.
        world_->detachRoot(this);
    }
    parent_ = p;
    world_->touch();
    if (p) {
        p->children_.push_back(this);
        sceneHandle_ = p->sceneHandle_;
    } else {
        world_->attachRoot(this);
    }
    // Only the position is held. Local rotation and scale stay as they were, so their world values
    // follow the new parent.
    if (worldPositionStays) setPosition(worldPos);
    if (!wasActive && activeInHierarchy()) hierarchyActivated();
}

GameObject* GameObject::findChild(const std::string& path) const {
    const GameObject* o = this;
    std::size_t start = 0;
    // Each turn goes one level down: "a/b" looks for a child a, then for b among the children of
    // a. The first match is taken with no turning back, so a second child a that does hold b is
    // not tried.
    while (o && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto* ch : o->children_)
            if (ch->name == part && !ch->destroyRequested_) {
                next = ch;
                break;
            }
        o = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
    // Names from the top down, joined once (not rebuilt at every level).
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const GameObject* o = this; o; o = o->parent_) {
        names.push_back(&o->name);
        // The extra 1 leaves room for the slash.
        length += o->name.size() + 1;
    }
    std::string p;
    p.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) p += '/';
        p += **it;
    }
    return p;
}

Vec3 GameObject::position() const {
    if (auto* rt = get<RectTransform>()) return rt->worldPosition();
    if (!parent_) return localPosition;
    Vec3 pp = parent_->position();
    if (parent_->get<RectTransform>()) return pp + localPosition;  // world object under a UI object
    // Scale comes before rotation: under an unrotated parent at x = 10 with scale 2, a local x of
    // 3 gives 10 + 6 = 16. setPosition undoes these steps in reverse order.
    Vec3 scaled = localPosition.mul(parent_->lossyScale());
    return pp + parent_->rotation().rotate(scaled);
}

void GameObject::setPosition(Vec3 world) {
    if (auto* rt = get<RectTransform>()) {
        rt->setWorldPosition(world);
        return;
    }
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 pp = parent_->position();
    if (parent_->get<RectTransform>()) {
        localPosition = world - pp;
        return;
    }
    Quat r = parent_->rotation();
    // The conjugate is the inverse only for a quaternion of unit length.
    Quat inv{r.w, -r.x, -r.y, -r.z};
    Vec3 d = inv.rotate(world - pp);
    Vec3 s = parent_->lossyScale();
    // On an axis with zero scale no local value can reach the target, so 0 is stored instead of
    // dividing by zero.
    localPosition = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    // Multiplied axis by axis without regard to rotation, so a turned child of an unevenly scaled
    // parent gets an approximation.
    for (const GameObject* o = parent_; o; o = o->parent_) s = s.mul(o->localScale);
    return s;
}

Quat GameObject::rotation() const {
    Quat q = localRotation;
    // Each ancestor goes on the left, so the rotation nearest the object is applied first.
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->localRotation * q;
    return q;
}

void GameObject::rotate(Vec3 e) {
    localRotation = localRotation * Quat::axisAngle({0, 0, 1}, e.z);
    localRotation = localRotation * Quat::axisAngle({1, 0, 0}, e.x);
    localRotation = localRotation * Quat::axisAngle({0, 1, 0}, e.y);
}

void GameObject::rotateLocal(Vec3 axis, float degrees) {
    // Normalizing stops rounding errors from building up over many small turns.
    localRotation = (localRotation * Quat::axisAngle(axis, degrees)).normalized();
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_->touch();
    // The owner and the list entry are set by now, so steps run from here can already find the
    // component. On an inactive object they wait for hierarchyActivated.
    if (activeInHierarchy() && world_->objectIsLive(this)) world_->objectActivated(this);
    return raw;
}

Component* GameObject::getByClassName(const std::string& className) const {
    for (auto& c : components_)
        if (c->className() == className) return c.get();
    return nullptr;
}
