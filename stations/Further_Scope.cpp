/*
 * Fills three pictures once at start from static flavour numbers, which must be set before this
 * object starts.
 */
#include "stations/Further_Scope.h"

#include "platform/scene/registry.h"
#include "stations/Cup_Fill.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "stations/SlotPick.h"

void Further_Scope::start() {
    // Only scope1 is tested; when it is empty all three pictures stay as saved.
    if (scope1.empty()) return;
    // One flag serves all three pictures, so scooped and machine-poured numbers never mix in one
    // cup.
    bool scoops = MOuse_Down::isScope;
    showSprite(scopebg1.get(), scope1, scoops ? Scope_Adjustcup::cupcube1 : Cup_Fill::machine1);
    showSprite(scopebg2.get(), scope2, scoops ? Scope_Adjustcup::cupcube2 : Cup_Fill::machine2);
    showSprite(scopebg3.get(), scope3, scoops ? Scope_Adjustcup::cupcube3 : Cup_Fill::machine3);
}

void Further_Scope::describe(Describe<Further_Scope>& d) {
    d.field("scopebg1", &Further_Scope::scopebg1);
    d.field("scopebg2", &Further_Scope::scopebg2);
    d.field("scopebg3", &Further_Scope::scopebg3);
    d.field("scope1", &Further_Scope::scope1);
    d.field("scope2", &Further_Scope::scope2);
    d.field("scope3", &Further_Scope::scope3);
}
REGISTER_COMPONENT(Further_Scope);
