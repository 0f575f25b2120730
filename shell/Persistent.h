// The single-instance step of the components that live for the whole run: the first one
// registers and is kept across scene loads; a copy that comes with a later load of its
// scene removes its own object.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/world.h"

template <class T>
bool keepSingleInstance(T* self, Ref<T>& slot) {
    if (slot) {
        Objects::destroy(self->gameObject());
        return false;
    }
    slot = self;
    Objects::keep(self->gameObject());
    return true;
}
