/*
 * Dresses the cone once at start from two static slots, the base variant and the flavour.
 */
#include "stations/ConeMachine_Active.h"

#include "platform/scene/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/Layer_active.h"

void ConeMachine_Active::start() {
    // With no top sprites, the filling is left alone too.
    if (top.empty()) return;
    showBase(Cone_Seelction::coneCube_value);
    showFilling(Layer_active::layer_value);
}

void ConeMachine_Active::describe(Describe<ConeMachine_Active>& d) { describeCone(d); }
REGISTER_COMPONENT(ConeMachine_Active);
