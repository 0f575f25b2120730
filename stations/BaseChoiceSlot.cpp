/*
 * Defines the slot only where its owning component is absent, so it has one definition.
 */
#include "stations/BaseChoiceSlot.h"

#if !__has_include("stations/Cone_Seelction.h")
int Cone_Seelction::coneCube_value = 0;
#endif
