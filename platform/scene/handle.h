// Handle: one object or component, told apart from every other of the run, also from one made
// later at the address a destroyed one had (the allocator hands freed memory out again, often
// at once and to the next thing of the same size). Keep a handle, not a pointer, wherever
// something is remembered by whose it is past the moment: the trigger contacts of the last
// frame, the owner of a sound channel. A handle only tells things apart and never reaches its
// target, so a stale one is harmless; to reach a target that may be gone, keep a Ref.
//
// It is the serial number that every object (World::createObject) and component (its
// constructor, a copy's too) takes from the one count of the run: never 0, never given twice,
// in any world.
#pragma once
#include <compare>
#include <cstddef>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Handle {
public:
    Handle() = default;  // nothing: equal only to another empty handle
    Handle(std::nullptr_t) {}  // the same (a one-shot sound's owner: nobody)
    explicit Handle(const GameObject* o) : serial_(o ? o->serial() : 0) {}
    explicit Handle(const Component* c) : serial_(c ? c->serial() : 0) {}
    explicit operator bool() const { return serial_ != 0; }
    unsigned long long serial() const { return serial_; }
    // In the order the targets were made.
    friend auto operator<=>(const Handle&, const Handle&) = default;

    // The next number of the run (from 1); safe on any thread.
    static unsigned long long next();

private:
    unsigned long long serial_ = 0;
};
