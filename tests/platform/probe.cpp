#include "probe.h"

#include "platform/camera.h"
#include "platform/registry.h"

std::vector<std::string> Probe::events;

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
}
REGISTER_COMPONENT(Probe);

void Follow::onDrag(const PointerEvent& e) {
    Vec3 w = Camera::mainCamera()->screenToWorld({e.screen.x, e.screen.y, 0});
    owner()->setPosition({w.x, w.y, owner()->position().z});
}
void Follow::describe(Describe<Follow>&) {}
REGISTER_COMPONENT(Follow);
