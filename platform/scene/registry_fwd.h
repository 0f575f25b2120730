#pragma once
#include <memory>
#include <string>

#include "platform/core/ref.h"

class Component;
struct MethodInfo;
struct CallArg;
using CallArgPtr = std::shared_ptr<CallArg>;

// One bound call of a button (or of any component that calls bound methods when pressed):
// a method of a component, with its argument. Read from a scene's list of
// {target, component, method, arg}; a copy of an object points its calls into the copy.
struct CallBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    std::string methodName;
    CallArgPtr arg;
};
