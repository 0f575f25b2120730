// The chosen base variant (Cone_Seelction::coneCube_value), read by the scoop stations and
// their displays. The base choice component owns the slot; where that component is not part
// of the build, this stand-in declares the slot alone so the scoop stations still build and
// can be tested by themselves.
#pragma once
#if __has_include("stations/Cone_Seelction.h")
#include "stations/Cone_Seelction.h"
#else
class Cone_Seelction {
public:
    static int coneCube_value;
};
#endif
