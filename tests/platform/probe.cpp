/*
 * Gives the test components their bodies and registers each one, so that a scene can name them and
 * bind to what their describe functions list. Probe records calls in one shared static list, so
 * entries from several objects stand in the order they happened, told apart by label. Nothing here
 * empties that list, so entries stay until a test clears it.
 */
#include "probe.h"

#include "platform/scene/camera.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "support/reused_address.h"

std::vector<std::string> Probe::events;
int Probe::counter = 0;

void Probe::go(std::string scene) { Scenes::load(scene); }

Routine Probe::steps(float w) {
    events.push_back("step0:" + label);
    co_await Wait(w);
    events.push_back("step1:" + label);
    co_await Wait(w);
    events.push_back("step2:" + label);
}

Routine Probe::chain(float w) {
    events.push_back("chain:" + label);
    co_await Wait(w);
    startRoutine(steps(w));  // a routine may start another
}

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label);
    d.method("ping", &Probe::ping);
    d.method("pick", &Probe::pick);
    d.method("steps", &Probe::steps);
    d.method("go", &Probe::go);
    d.method("hold", &Probe::hold);
    d.slot("counter", &Probe::counter);
}
REGISTER_COMPONENT(Probe);

void Uncopyable::describe(Describe<Uncopyable>&) {}
REGISTER_COMPONENT(Uncopyable);

void CopiedByHook::describe(Describe<CopiedByHook>& d) {
    d.copy([](const CopiedByHook& c) {
        auto made = std::make_unique<CopiedByHook>();
        *made->data = *c.data;
        return made;
    });
}
REGISTER_COMPONENT(CopiedByHook);

void Swallow::onTriggerEnter(Collider2D* other) { Objects::destroy(other->owner()); }
void Swallow::describe(Describe<Swallow>&) {}
REGISTER_COMPONENT(Swallow);

Ref<GameObject> Puffer::made;
const void* Puffer::madeAt = nullptr;
void Puffer::onDestroy() {
    // Has to come before the create: only memory handed back by then can be reused for the new
    // object, whose address madeAt keeps.
    handBackFreedMemory();
    GameObject* o = Objects::create("Puff");
    made = o;
    madeAt = o;
}
void Puffer::describe(Describe<Puffer>&) {}
REGISTER_COMPONENT(Puffer);

void Follow::onDrag(const PointerEvent& e) {
    Vec3 w = Camera::mainCamera()->screenToWorld({e.screen.x, e.screen.y, 0});
    owner()->setPosition({w.x, w.y, owner()->position().z});
}
void Follow::describe(Describe<Follow>&) {}
REGISTER_COMPONENT(Follow);
