/*
 * Dresses the one-scoop cone at start from two static slots, one for the base and one for the
 * scoop.
 */
#include "stations/Cone_CubeActive.h"

#include "platform/scene/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"

void Cone_CubeActive::start() {
    showBase(Cone_Seelction::coneCube_value);
    showFilling(MOuse_Down::scope_value1);
}

void Cone_CubeActive::describe(Describe<Cone_CubeActive>& d) { describeCone(d); }
REGISTER_COMPONENT(Cone_CubeActive);
