#include "stations/Cone_CubeActive.h"

#include "platform/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "stations/SlotPick.h"

void Cone_CubeActive::start() {
    showSprite(topbg.get(), top, Cone_Seelction::coneCube_value);
    showSprite(backbg.get(), back, Cone_Seelction::coneCube_value);
    showSprite(scopebg.get(), scope, MOuse_Down::scope_value1);
}

void Cone_CubeActive::describe(Describe<Cone_CubeActive>& d) {
    d.field("topbg", &Cone_CubeActive::topbg);
    d.field("backbg", &Cone_CubeActive::backbg);
    d.field("scopebg", &Cone_CubeActive::scopebg);
    d.field("top", &Cone_CubeActive::top);
    d.field("back", &Cone_CubeActive::back);
    d.field("scope", &Cone_CubeActive::scope);
}
REGISTER_COMPONENT(Cone_CubeActive);
