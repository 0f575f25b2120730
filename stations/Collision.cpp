/*
 * Registers a component whose described data is a single position.
 */
#include "stations/Collision.h"

#include "platform/scene/registry.h"

void Collision::describe(Describe<Collision>& d) { d.field("btnposition", &Collision::btnposition); }
REGISTER_COMPONENT(Collision);
