/*
 * Spreads successive landings over three spots by a running count, and stores each flavour in a
 * static of its own. Those statics outlast this object, which is how Further_Scope can show the
 * same scoops later.
 */
#include "stations/Scope_Adjustcup.h"

#include "platform/physics2d/collider2d.h"
#include "platform/scene/registry.h"
#include "stations/MOuse_Down.h"
#include "stations/ScoopLanding.h"
#include "stations/SlotPick.h"

int Scope_Adjustcup::scope_add = 0;
int Scope_Adjustcup::cupcube1 = 0;
int Scope_Adjustcup::cupcube2 = 0;
int Scope_Adjustcup::cupcube3 = 0;

// Only the count starts again; cupcube1 to cupcube3 keep the previous cup's flavours until new
// landings replace them one by one.
void Scope_Adjustcup::start() { scope_add = 0; }

void Scope_Adjustcup::onTriggerEnter(Collider2D* other) {
    if (!other || !scoopCanLand(other->gameObject(), newscope)) return;
    // Counted only after the landing test, so a refused entry uses up no spot.
    scope_add = scope_add + 1;
    showHand(false);
    const int flavour = MOuse_Down::scope_value1;
    switch (scope_add) {
    case 1:
        showSprite(oldscope.get(), newscope, flavour);
        landingBurst(this, hit.get(), oldscope.get());
        cupcube1 = flavour;
        break;
    case 2:
        landingBurst(this, hit.get(), oldscope1.get());
        showSprite(oldscope1.get(), newscope, flavour);
        cupcube2 = flavour;
        break;
    case 3:
        landingBurst(this, hit.get(), oldscope2.get());
        showSprite(oldscope2.get(), newscope, flavour);
        cupcube3 = flavour;
        if (nxtbtn) nxtbtn->setActive(true);
        // The count runs 1, 2, 3 and back to 0. A fourth landing therefore replaces cupcube1
        // alone, and the other two spots keep their flavours.
        scope_add = 0;
        break;
    default:
        break;
    }
}

void Scope_Adjustcup::describe(Describe<Scope_Adjustcup>& d) {
    d.field("newscope", &Scope_Adjustcup::newscope);
    d.field("oldscope", &Scope_Adjustcup::oldscope);
    d.field("oldscope1", &Scope_Adjustcup::oldscope1);
    d.field("oldscope2", &Scope_Adjustcup::oldscope2);
    d.field("nxtbtn", &Scope_Adjustcup::nxtbtn);
    d.field("hit", &Scope_Adjustcup::hit);
    d.slot("scope_add", &Scope_Adjustcup::scope_add);
    d.slot("cupcube1", &Scope_Adjustcup::cupcube1);
    d.slot("cupcube2", &Scope_Adjustcup::cupcube2);
    d.slot("cupcube3", &Scope_Adjustcup::cupcube3);
}
REGISTER_COMPONENT(Scope_Adjustcup);
