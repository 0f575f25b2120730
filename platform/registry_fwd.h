/*
 * Lets headers hold or pass a CallArg pointer without its full definition.
 */
#pragma once
#include <memory>
struct MethodInfo;
struct CallArg;
using CallArgPtr = std::shared_ptr<CallArg>;
