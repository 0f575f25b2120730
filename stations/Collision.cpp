/*
 * Lets the scene set btnposition under that name.
 */
#include "stations/Collision.h"

#include "platform/registry.h"

void Collision::describe(Describe<Collision>& d) { d.field("btnposition", &Collision::btnposition); }
REGISTER_COMPONENT(Collision);
