/*
 * Shows one cup at start, picked from cupcube by the base variant kept in Cone_Seelction's static
 * slot.
 */
#include "stations/Cup_CubeActive.h"

#include "platform/scene/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/SlotPick.h"

void Cup_CubeActive::start() { showObject(cupcube, Cone_Seelction::coneCube_value); }

void Cup_CubeActive::describe(Describe<Cup_CubeActive>& d) { d.field("cupcube", &Cup_CubeActive::cupcube); }
REGISTER_COMPONENT(Cup_CubeActive);
