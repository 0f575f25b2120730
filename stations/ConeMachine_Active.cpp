#include "stations/ConeMachine_Active.h"

#include "platform/registry.h"
#include "stations/Cone_Seelction.h"
#include "stations/Layer_active.h"
#include "stations/SlotPick.h"

void ConeMachine_Active::start() {
    if (top.empty()) return;
    showSprite(topbg.get(), top, Cone_Seelction::coneCube_value);
    showSprite(backbg.get(), back, Cone_Seelction::coneCube_value);
    showSprite(scopebg.get(), scope, Layer_active::layer_value);
}

void ConeMachine_Active::describe(Describe<ConeMachine_Active>& d) {
    d.field("topbg", &ConeMachine_Active::topbg);
    d.field("backbg", &ConeMachine_Active::backbg);
    d.field("scopebg", &ConeMachine_Active::scopebg);
    d.field("top", &ConeMachine_Active::top);
    d.field("back", &ConeMachine_Active::back);
    d.field("scope", &ConeMachine_Active::scope);
}
REGISTER_COMPONENT(ConeMachine_Active);
