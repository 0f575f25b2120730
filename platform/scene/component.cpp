/*
 * Keeps a component's enabled state, delayed calls and routines, and finds its methods and fields
 * through the registry. Delayed calls and unfinished routines are stored here and announced to the
 * world through scheduled, if there is an owner.
 */
#include "platform/scene/component.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/scene/clock.h"
#include "platform/scene/handle.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

Component::Component() : serial_(Handle::next()) {}
Component::Component(const Component& o) : Referable(o), kind_(o.kind_), serial_(Handle::next()), enabled_(o.enabled_) {}

Component::~Component() {
    // Routines and pending calls die with the component (their frames are destroyed here).
    routines_.clear();
    invokes_.clear();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && on) owner_->world().componentEnabled(this);
    // onDisable answers an earlier enable, so it is sent just when enableSent_ is set. When the
    // whole object is hidden, GameObject::hierarchyDeactivated sends it and clears the flag
    // instead.
    if (owner_ && !on && enableSent_ && owner_->activeInHierarchy()) {
        enableSent_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

const ClassInfo* Component::classInfo() const { return Registry::find(std::type_index(typeid(*this))); }

std::string Component::className() const {
    if (auto* ci = classInfo()) return ci->name;
    return demangledName(typeid(*this));
}

static long long g_invokeSeq = 0;

void Component::invoke(const std::string& method, float delaySeconds) {
    auto* ci = classInfo();
    const MethodInfo* m = ci ? ci->method(method) : nullptr;
    // Methods that take an argument are refused, since a pending call stores the name and no
    // value.
    if (!m || m->arg != CallArg::Kind::None) {
        Log::error("engine: " + className() + " has no method \"" + method + "\" to call later");
        return;
    }
    // The sequence number rises across all components, so calls with the same due time still
    // differ.
    invokes_.push_back({method, Time::now() + delaySeconds, Time::frame(), ++g_invokeSeq});
    if (owner_) owner_->world().scheduled(this);
}

void Component::startRoutine(Routine r) {
    if (!r.valid()) return;
    auto& p = r.handle().promise();
    // The first step has already run; an error it left behind is thrown on to the caller here, and
    // the routine is not stored.
    if (p.error) {
        auto e = p.error;
        p.error = nullptr;
        std::rethrow_exception(e);
    }
    if (r.done()) return;  // ran to its end in its first step
    routines_.push_back(std::move(r));
    if (owner_) owner_->world().scheduled(this);
}

bool Component::startRoutine(const std::string& method, float arg) {
    auto* ci = classInfo();
    const MethodInfo* m = ci ? ci->method(method) : nullptr;
    if (!m || !m->routine) {
        Log::error("engine: " + className() + " has no routine \"" + method + "\"");
        return false;
    }
    CallArg a;
    a.kind = CallArg::Kind::Float;
    a.f = arg;
    m->call(this, a);
    // True means that the method was called, not that its routine is still running.
    return true;
}

int Component::routineCount() const { return int(routines_.size()); }

void Component::remapReferences(const std::vector<std::pair<GameObject*, GameObject*>>& pairs) {
    // A class without registry information has no field list, so nothing is remapped.
    if (auto* ci = classInfo())
        for (auto& f : ci->fields)
            if (f.remap) f.remap(this, pairs);
}
