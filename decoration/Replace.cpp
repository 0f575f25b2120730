/*
 * Puts a chosen look on the shown treat and keeps track of which topping groups have been used.
 * Each of the five button handlers passes its own flag, targets and looks to topping, which sets
 * the flag, lets Active_Btn test for completion and then changes one target. The flags are static,
 * so without the clearing in start a second visit would begin with groups already counted.
 */
#include "decoration/Replace.h"

#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "shell/Feedback.h"
#include "stations/SlotPick.h"

bool Replace::isone = false;
bool Replace::istwo = false;
bool Replace::isthree = false;
bool Replace::isfoure = false;
bool Replace::isfive = false;

void Replace::start() { isone = istwo = isthree = isfoure = isfive = false; }

// The flag is a reference to one of the static members, so Active_Btn already sees the new value
// when it is called from here.
void Replace::topping(bool& flag, const std::vector<Ref<GameObject>>& targets, const std::vector<Sprite>& looks,
                      int a) {
    buttonSound();
    flag = true;
    Active_Btn();  // before the swap: the press counts even when no treat carries the group
    // Only the first six targets are looked at: one per product's treat.
    for (std::size_t i = 0; i < targets.size() && i < 6; ++i) {
        GameObject* t = targets[i].get();
        // Tests the whole parent chain, so a topping that is active itself but sits under a hidden
        // treat is passed over.
        if (!t || !t->activeInHierarchy()) continue;
        showSprite(t, looks, a);
        return;
    }
}

void Replace::Sptite1_fun(int a) { topping(isone, oldsprite1, sprite1, a); }
void Replace::Sptite2_fun(int a) { topping(istwo, oldsprite2, sprite2, a); }
void Replace::Sptite3_fun(int a) { topping(isthree, oldsprite3, sprite3, a); }
void Replace::Sptite4_fun(int a) { topping(isfoure, oldsprite4, sprite4, a); }
void Replace::Sptite5_fun(int a) { topping(isfive, oldsprite5, sprite5, a); }

void Replace::Active_Btn() {
    // After presses in groups 1 to 4 isfive is still false and nothing happens; the first press in
    // group 5 gets past this line.
    if (!isone || !istwo || !isthree || !isfoure || !isfive) return;
    if (restartbtn) restartbtn->setActive(true);
    if (selectionbtn) selectionbtn->setActive(true);
    // Looked up by name on each completed press. If the object or its effect is missing, only the
    // fireworks are skipped, as the buttons are already shown.
    GameObject* fw = Objects::find("fireworks");
    ParticleEffect* effect = fw ? fw->get<ParticleEffect>() : nullptr;
    if (effect) effect->play();
}

void Replace::describe(Describe<Replace>& d) {
    d.field("oldsprite1", &Replace::oldsprite1);
    d.field("sprite1", &Replace::sprite1);
    d.field("oldsprite2", &Replace::oldsprite2);
    d.field("sprite2", &Replace::sprite2);
    d.field("oldsprite3", &Replace::oldsprite3);
    d.field("sprite3", &Replace::sprite3);
    d.field("oldsprite4", &Replace::oldsprite4);
    d.field("sprite4", &Replace::sprite4);
    d.field("oldsprite5", &Replace::oldsprite5);
    d.field("sprite5", &Replace::sprite5);
    d.field("restartbtn", &Replace::restartbtn);
    d.field("selectionbtn", &Replace::selectionbtn);
    d.slot("isone", &Replace::isone);
    d.slot("istwo", &Replace::istwo);
    d.slot("isthree", &Replace::isthree);
    d.slot("isfoure", &Replace::isfoure);
    d.slot("isfive", &Replace::isfive);
    d.method("Sptite1_fun", &Replace::Sptite1_fun);
    d.method("Sptite2_fun", &Replace::Sptite2_fun);
    d.method("Sptite3_fun", &Replace::Sptite3_fun);
    d.method("Sptite4_fun", &Replace::Sptite4_fun);
    d.method("Sptite5_fun", &Replace::Sptite5_fun);
    d.method("Active_Btn", &Replace::Active_Btn);
}
REGISTER_COMPONENT(Replace);
