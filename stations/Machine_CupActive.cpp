/*
 * Passes the chosen variant to showObject once, at start, so a variant chosen later is not picked
 * up.
 */
#include "stations/Machine_CupActive.h"

#include "platform/scene/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/SlotPick.h"

void Machine_CupActive::start() { showObject(cupmachine, Cone_Seelction::coneCube_value); }

void Machine_CupActive::describe(Describe<Machine_CupActive>& d) { d.field("cupmachine", &Machine_CupActive::cupmachine); }
REGISTER_COMPONENT(Machine_CupActive);
